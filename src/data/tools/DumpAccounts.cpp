// The user accounts of the backup scripts: who holds grants on the schema.
#include <QRegularExpression>

#include "data/tools/DumpWriter.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace sqltools {

namespace {

// "'name'@'host'" as information_schema writes a grantee.
bool SplitGrantee(const QString& grantee, QString* user, QString* host) {
    // The last "'@'" is taken, so the host part can never contain it. For "'bob'@'%'" the index is
    // 4, the user is mid(1, 3) = "bob" and the host is mid(7, 1) = "%".
    const qsizetype at = grantee.lastIndexOf(QLatin1String("'@'"));
    // `at < 1` rejects both "not found" (-1) and a match at the very first character.
    if (!grantee.startsWith(QLatin1Char('\'')) || !grantee.endsWith(QLatin1Char('\'')) || at < 1)
        return false;
    *user = grantee.mid(1, at - 1);
    *host = grantee.mid(at + 3, grantee.size() - at - 4);
    return true;
}

}  // namespace

// Backslashes are doubled first, so the backslashes added before '_' and '%' are not doubled
// again; "a_b" becomes "a\_b".
QString DumpWriter::EscapedSchema(const QString& schema) {
    QString s = schema;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('_'), QLatin1String("\\_"));
    s.replace(QLatin1Char('%'), QLatin1String("\\%"));
    return s;
}

// Grants may be stored under the plain or the escaped schema name, so both names are searched.
// UNION drops grantees that appear in both privilege tables, and ORDER BY 1 makes the account
// order stable from one backup to the next.
bool DumpWriter::WriteAccounts(const QString& schema) {
    const QString escaped = EscapedSchema(schema);
    const QString schemas = db_.Quote(schema) + QLatin1Char(',') + db_.Quote(escaped);
    const QueryResult grantees = db_.Query(
        QStringLiteral(
            "SELECT GRANTEE FROM information_schema.SCHEMA_PRIVILEGES WHERE TABLE_SCHEMA IN (") +
        schemas +
        QStringLiteral(") UNION SELECT GRANTEE FROM information_schema.TABLE_PRIVILEGES WHERE "
                       "TABLE_SCHEMA IN (") +
        schemas + QStringLiteral(") ORDER BY 1"));
    // The heading is written before the result is checked, so the script names the schema even
    // when the list cannot be read.
    if (!Put(QStringLiteral("\n-- Brukerkontoer med rettigheter på databasen ") + schema +
             QLatin1Char('\n')))
        return false;
    // An unreadable grantee list does not abort the backup. It is logged and written as a comment,
    // and simplified() folds the message onto the single comment line.
    if (!grantees.ok()) {
        skippedAccounts_ << grantees.error().text;
        return Put(QStringLiteral("-- (kunne ikke leses: ") + grantees.error().text.simplified() +
                   QStringLiteral(")\n"));
    }
    // Grant lines on this schema: "... ON `schema`.* TO ..." or "... ON `schema`.`table` TO ...".
    const QStringList onSchema{QStringLiteral(" ON ") + QuoteName(schema) + QLatin1Char('.'),
                               QStringLiteral(" ON ") + QuoteName(escaped) + QLatin1Char('.')};
    // The CREATE USER head is rewritten, so restoring onto a server where the account already
    // exists does not stop the script.
    static const QRegularExpression createHead(
        QStringLiteral("^CREATE USER\\s+(IF NOT EXISTS\\s+)?"),
        QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < grantees.RowCount(); ++i) {
        const QString grantee = grantees.Text(i, 0);
        QString user;
        QString host;
        // A grantee that is not in the quoted 'user'@'host' form is skipped without going into
        // either list.
        if (!SplitGrantee(grantee, &user, &host)) continue;
        const QString account = db_.Quote(user) + QLatin1Char('@') + db_.Quote(host);
        const QueryResult create = db_.Query(QStringLiteral("SHOW CREATE USER ") + account);
        // SHOW GRANTS runs only when SHOW CREATE USER worked; otherwise that failure is carried in
        // `grants`, so one check below covers both queries.
        const QueryResult grants =
            create.ok() ? db_.Query(QStringLiteral("SHOW GRANTS FOR ") + account) : create;
        // A single unreadable account is logged and commented, and the loop moves on; only a
        // failed write ends the method.
        if (!grants.ok()) {
            skippedAccounts_ << grantee;
            if (!Put(QStringLiteral("-- ") + grantee + QStringLiteral(" (kunne ikke leses: ") +
                     grants.error().text.simplified() + QStringLiteral(")\n")))
                return false;
            continue;
        }
        QString statements =
            create.Text(0, 0).replace(createHead, QStringLiteral("CREATE USER IF NOT EXISTS ")) +
            QStringLiteral(";\n");
        // Keeps only the grant lines whose text names this schema, in either spelling, so global
        // grants ("ON *.*") and grants on other schemas are dropped. The break stops a line that
        // matches both spellings from being added twice.
        for (int g = 0; g < grants.RowCount(); ++g) {
            const QString line = grants.Text(g, 0);
            for (const QString& on : onSchema) {
                if (line.contains(on)) {
                    statements += line + QStringLiteral(";\n");
                    break;
                }
            }
        }
        // The account is listed only after its statements were written.
        if (!Put(statements)) return false;
        accounts_ << grantee;
    }
    return true;
}

}  // namespace sqltools
