/*
 * Restores a backup file into a target database, touching the target only after everything has
 * loaded. RestoreBackup runs CheckBackupFile, picks the target name, and has RestoreStage create a
 * load schema. It then streams the file with ForEachStatement: KindOf sorts each statement,
 * database statements are skipped, views run in the load schema and are also kept for later,
 * accounts are only kept, and the rest runs while inserted rows are counted per table and the
 * content bytes are hashed again. Only when digest and counts agree are the tables swapped in and
 * the kept statements replayed on the target.
 */
#include "data/tools/BackupRestore.h"

#include <QFileInfo>
#include <QHash>

#include <QRegularExpression>
#include <algorithm>

#include "data/tools/DumpScanner.h"
#include "data/tools/DumpWriter.h"
#include "data/tools/RestoreStage.h"
#include "data/tools/Sha256.h"
#include "data/tools/SqlScript.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace sqltools {

namespace {

// What a statement of a backup does, by its first words.
enum class Kind { Database, Use, View, Account, Insert, Other };

// Where the statement's SQL begins, after blanks and comments ("/*!" is SQL).
qsizetype SqlStart(const QByteArray& s) {
    qsizetype i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (c == '#' || (c == '-' && s.mid(i, 3) == "-- ")) {
            const qsizetype nl = s.indexOf('\n', i);
            if (nl < 0) return s.size();
            i = nl + 1;
        } else if (s.mid(i, 2) == "/*" && s.mid(i, 3) != "/*!") {
            const qsizetype end = s.indexOf("*/", i + 2);
            if (end < 0) return s.size();
            i = end + 2;
        } else {
            break;
        }
    }
    return i;
}

// head is already uppercased and begins at the SQL, so the prefix tests ignore case. The view
// pattern allows the optional OR REPLACE, ALGORITHM, DEFINER and SQL SECURITY clauses before VIEW.
Kind KindOf(const QByteArray& head) {
    static const QRegularExpression view(QStringLiteral(
        "^CREATE\\s+(OR\\s+REPLACE\\s+)?(ALGORITHM\\s*=\\s*\\w+\\s+)?(DEFINER\\s*=\\s*\\S+\\s+)?"
        "(SQL\\s+SECURITY\\s+\\w+\\s+)?VIEW\\s"));
    if (head.startsWith("INSERT INTO `")) return Kind::Insert;
    if (head.startsWith("CREATE DATABASE")) return Kind::Database;
    if (head.startsWith("USE ") || head.startsWith("USE`")) return Kind::Use;
    if (head.startsWith("CREATE USER") || head.startsWith("GRANT ")) return Kind::Account;
    if (head.startsWith("DROP VIEW") ||
        (head.startsWith("CREATE ") && view.match(QString::fromUtf8(head)).hasMatch()))
        return Kind::View;
    return Kind::Other;
}

// Statements of the file that are not run in the load database as they are.
struct Loaded {
    QByteArray createDatabase;    // the file's CREATE DATABASE, for a missing target
    QList<QByteArray> afterSwap;  // views and accounts, for the target
    // Keyed by the name read from each INSERT and compared with the check's counts once the load
    // ends.
    QHash<QString, qint64> rows;  // rows inserted per table
};

// The file's CREATE DATABASE for the target's name, or a plain one.
QString CreateTarget(const QByteArray& statement, const QString& target) {
    // Keeps whatever follows the file's database name, such as " CHARACTER SET utf8mb4", after the
    // quoted target name instead; a statement that does not match, including an empty one when the
    // file had no CREATE DATABASE, gives a plain utf8mb4 database.
    static const QRegularExpression head(
        QStringLiteral(
            "^\\s*CREATE\\s+DATABASE\\s+(IF\\s+NOT\\s+EXISTS\\s+)?(`(?:[^`]|``)*`|\\S+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString create = QString::fromUtf8(statement.mid(SqlStart(statement)));
    const QRegularExpressionMatch m = head.match(create);
    const QString name = DumpWriter::QuoteName(target);
    if (!m.hasMatch())
        return QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + name +
               QStringLiteral(" CHARACTER SET utf8mb4");
    return QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + name + create.mid(m.capturedEnd());
}

// Grants on the database the backup came from become grants on the target.
QByteArray ForTarget(const QByteArray& statement, const QString& source, const QString& target) {
    // Rewrites only " ON <name>." for the quoted source name and for its EscapedSchema form; any
    // other mention of the source stays. Nothing changes when the file names no database or the
    // names agree.
    if (source.isEmpty() || source == target) return statement;
    QByteArray s = statement;
    const QByteArray to = (QStringLiteral(" ON ") + DumpWriter::QuoteName(target) + '.').toUtf8();
    for (const QString& from : {source, DumpWriter::EscapedSchema(source)})
        s.replace((QStringLiteral(" ON ") + DumpWriter::QuoteName(from) + '.').toUtf8(), to);
    return s;
}

// Each failure message ends by saying that the target, or any database when no target is known, is
// unchanged.
QString Unchanged(const QString& why, const QString& target) {
    if (target.isEmpty()) return why + QStringLiteral(". Ingen database er endret.");
    return why + QStringLiteral(". Databasen %1 er ikke endret.").arg(target);
}

}  // namespace

RestoreReport RestoreBackup(const ConnectParams& server, const QString& path,
                            const RestoreOptions& options) {
    RestoreReport report;
    // The check reads the file fast; the load takes nearly all of the time.
    const qint64 size = QFileInfo(path).size();
    // Puts both phases on the file's size, counting the check as 1 part and the load as 19 of 20:
    // for a 100 MB file the finished check reports 5 MB, and the load then adds 19/20 of its
    // bytes, reaching 100 MB.
    const auto progress = [&](qint64 checked, qint64 loaded) {
        if (options.progress && size > 0) options.progress((checked + loaded * 19) / 20, size);
    };
    report.check = CheckBackupFile(path, [&](qint64 done, qint64) { progress(done, 0); });
    const BackupFileCheck& check = report.check;
    // An explicit target wins, then the database the file names, then fallbackTarget.
    report.target = !options.target.isEmpty() ? options.target
                    : !check.schema.isEmpty() ? check.schema
                                              : options.fallbackTarget;
    const QString target = report.target;
    const auto fail = [&](const QString& why) {
        report.error = Unchanged(why, target);
        return report;
    };
    // Only Whole and Older go on, and only if accept agrees; a damaged file's message gives its
    // path and problem.
    switch (check.verdict) {
        case BackupFileCheck::Verdict::Whole:
        case BackupFileCheck::Verdict::Older:
            if (options.accept && !options.accept(check)) {
                report.cancelled = true;
                return fail(QStringLiteral("Gjenopprettingen ble avbrutt"));
            }
            break;
        case BackupFileCheck::Verdict::Damaged:
            return fail(
                QStringLiteral("Sikkerhetskopien %1 er skadet: %2").arg(path, check.problem));
        case BackupFileCheck::Verdict::NotABackup:
        case BackupFileCheck::Verdict::Unreadable:
            return fail(path + QStringLiteral(": ") + check.problem);
    }

    ConnectParams params = server;
    // The admin session names no database, so it is not tied to the target or the stage.
    params.database.clear();
    Connection admin;
    if (!admin.Connect(params)) return fail(admin.LastError());
    // Test runs and real restores use different stage prefixes; leftovers are cleared before a new
    // stage is made.
    RestoreStage stage(admin, target,
                       options.testOnly ? QStringLiteral("vltest") : QStringLiteral("vlrestore"));
    if (auto cleared = stage.RemoveLeftovers(); !cleared) return fail(cleared.error().text);
    if (auto created = stage.Create(); !created) return fail(created.error().text);
    QString error;
    // From here on every failure drops the stage before reporting, so no load schema is left
    // behind.
    const auto abandon = [&](const QString& why) {
        stage.Drop();
        return fail(why);
    };
    params.database = stage.LoadSchema();
    Connection load;
    if (!load.Connect(params)) return abandon(load.LastError());

    // Every statement runs in the load database, except those that name a database and
    // those that belong to the target only (views and accounts, after the swap).
    Loaded loaded;
    Sha256 hash;
    qint64 read = 0;
    const ScriptReport script = ForEachStatement(
        path,
        [&](const QByteArray& statement, qint64 line) {
            const qsizetype start = SqlStart(statement);
            const QByteArray head = statement.mid(start, 300).toUpper();
            const Kind kind = KindOf(head);
            // The file's CREATE DATABASE is kept for the swap; neither it nor USE runs, since
            // either would take the session out of the load schema.
            if (kind == Kind::Database) loaded.createDatabase = statement;
            if (kind == Kind::Database || kind == Kind::Use) return true;
            // A view also runs in the load schema now, so one that fails stops the load; accounts
            // run only after the swap, both rewritten for the target's name.
            if (kind == Kind::View || kind == Kind::Account)
                loaded.afterSwap << ForTarget(statement, check.schema, target);
            if (kind == Kind::Account) return true;
            if (auto done = ExecScriptStatement(load, statement); !done) {
                error = QStringLiteral("linje %1: %2").arg(line).arg(done.error().text);
                return false;
            }
            // start + 13 is the offset just past the 13-byte prefix "INSERT INTO `"; each INSERT's
            // affected rows are added to that table.
            if (kind == Kind::Insert)
                loaded.rows[DumpScanner::BackquotedName(statement.constData(), statement.size(),
                                                        start + 13)] +=
                    static_cast<qint64>(load.AffectedRows());
            return true;
        },
        [&](const QByteArray& piece) {
            // Hashes only up to contentBytes, so the closing comment read in the same pass is left
            // out, while every piece still counts for progress.
            const qint64 hashed = std::min<qint64>(piece.size(), check.contentBytes - read);
            if (hashed > 0) hash.Add(piece.constData(), hashed);
            read += piece.size();
            progress(size, read);
        });
    if (!script.ok)
        return abandon(QStringLiteral("Innlesingen stoppet i %1, %2")
                           .arg(path, error.isEmpty() ? script.error : error));
    // Only a Whole file has a digest; a mismatch with the check's digest means the file changed
    // between the check and the load.
    if (check.verdict == BackupFileCheck::Verdict::Whole && hash.HexResult() != check.sha256)
        return abandon(QStringLiteral("Filen %1 ble endret mens den ble lest inn").arg(path));
    // Each table the check counted must have received exactly that many rows; a table missing from
    // loaded.rows reads as 0.
    for (const TableRows& t : check.tables)
        if (loaded.rows.value(t.table) != t.rows)
            return abandon(QStringLiteral("Tabellen %1 fikk %2 rader, men filen har %3")
                               .arg(t.table)
                               .arg(loaded.rows.value(t.table))
                               .arg(t.rows));
    const Result<QStringList> loadedTables = stage.LoadedTables();
    if (!loadedTables) return abandon(loadedTables.error().text);
    const QStringList& tables = *loadedTables;
    report.tables = static_cast<int>(tables.size());
    // The file's counts, which the loop above has just confirmed.
    report.rows = check.Rows();

    // A test run hands the load schema to inspect and then drops it; the target is never swapped.
    if (options.testOnly) {
        if (options.inspect) options.inspect(admin, stage.LoadSchema());
        stage.Drop();
        report.ok = true;
        return report;
    }
    // CreateTarget gives the statement that makes the target when it does not exist yet.
    if (auto swapped = stage.Swap(tables, CreateTarget(loaded.createDatabase, target)); !swapped)
        return abandon(QStringLiteral("Tabellene kunne ikke byttes inn: ") + swapped.error().text);

    // The tables are in. Views and accounts follow; what fails there is told, not undone.
    if (auto used = load.Exec(QStringLiteral("USE ") + DumpWriter::QuoteName(target)); !used)
        report.notes << used.error().text;
    else
        for (const QByteArray& statement : loaded.afterSwap)
            if (auto done = ExecScriptStatement(load, statement); !done)
                report.notes << QString::fromUtf8(statement.mid(SqlStart(statement), 80)) +
                                    QStringLiteral(": ") + done.error().text;
    // Reached even when notes list views or accounts that failed after the swap; the restore still
    // counts as done.
    stage.Drop();
    report.ok = true;
    return report;
}

}  // namespace sqltools
