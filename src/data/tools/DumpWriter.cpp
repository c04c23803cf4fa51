// Tables, rows and views of the backup scripts.
#include "data/tools/DumpWriter.h"

#include <QIODevice>
#include <QRegularExpression>

#include "data/tools/BackupClosing.h"
#include "db/Connection.h"
#include "db/RowStream.h"

using namespace frame;
using namespace db;

namespace sqltools {

namespace {

// What the script does first: its own session, the previous values kept in variables.
// The format marker first: a script with it must end with its closing comment.
const QByteArray kScriptSession =
    QByteArray(kSessionStart) +
    "@varlokken_sql_mode = @@SESSION.sql_mode, @varlokken_time_zone = @@SESSION.time_zone,"
    " @varlokken_foreign_key_checks = @@SESSION.foreign_key_checks,"
    " @varlokken_unique_checks = @@SESSION.unique_checks;\n"
    "SET SESSION sql_mode = 'NO_AUTO_VALUE_ON_ZERO,STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION',"
    " SESSION time_zone = '+00:00', SESSION foreign_key_checks = 0, SESSION unique_checks = 0;\n";

// A blob as a hex literal (an empty one as ''), appended without a buffer of its own.
void AppendHex(QByteArray& out, const char* data, qsizetype size) {
    // An empty value becomes the empty string literal rather than a bare "0x".
    if (size == 0) {
        out += "''";
        return;
    }
    static const char digits[] = "0123456789abcdef";
    const qsizetype at = out.size();
    // Grows once by 2 bytes for "0x" plus two hex digits per byte, then fills in place; the bytes
    // 0x0a 0xff become "0x0aff".
    out.resize(at + 2 + size * 2);
    char* p = out.data() + at;
    *p++ = '0';
    *p++ = 'x';
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        *p++ = digits[b >> 4];
        *p++ = digits[b & 15];
    }
}

// Splits on commas, drops empty parts and compares each trimmed flag case-insensitively;
// "STRICT_TRANS_TABLES, no_backslash_escapes" becomes "STRICT_TRANS_TABLES".
QString WithoutFlag(const QString& sqlMode, const QString& flag) {
    QStringList kept;
    for (const QString& f : sqlMode.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (f.trimmed().compare(flag, Qt::CaseInsensitive) != 0) kept << f.trimmed();
    return kept.join(QLatin1Char(','));
}

}  // namespace

DumpWriter::DumpWriter(Connection& db, QIODevice& out) : db_(db), out_(out) {}

// A writer destroyed after Begin but before End still gets the session restored, and End also
// writes the session trailer unless an error was recorded.
DumpWriter::~DumpWriter() {
    if (sessionChanged_) End();
}

// "a`b" becomes "`a``b`".
QString DumpWriter::QuoteName(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

// Every byte passed here goes into the hash before it is written, so the SHA-256 in the closing
// comment covers the whole script up to that point.
bool DumpWriter::Put(const QByteArray& bytes) {
    hash_.Add(bytes);
    if (out_.write(bytes) == bytes.size()) return true;
    return Fail(QStringLiteral("kan ikke skrive filen: ") + out_.errorString());
}

// Only the first error is kept; the false return lets callers write `return Fail(...)`.
bool DumpWriter::Fail(const QString& error) {
    if (error_.isEmpty()) error_ = error;
    return false;
}

bool DumpWriter::Begin(const QString& comment) {
    // TIMESTAMP values are read in UTC, as the script writes them back; the values are
    // escaped with backslashes, as the script's SQL mode reads them.
    const QueryResult session =
        db_.Query(QStringLiteral("SELECT @@SESSION.sql_mode, @@SESSION.time_zone"));
    // The session values are read before anything is changed, so End can put them back.
    if (!session.ok()) return Fail(session.error().text);
    savedSqlMode_ = session.Text(0, 0);
    savedTimeZone_ = session.Text(0, 1);
    const QString mode = WithoutFlag(savedSqlMode_, QStringLiteral("NO_BACKSLASH_ESCAPES"));
    // The flag is set before the SET runs, so End and the destructor try to restore the saved
    // values even if this SET fails part-way.
    sessionChanged_ = true;
    if (!db_.Exec(QStringLiteral("SET SESSION time_zone = '+00:00', SESSION sql_mode = ") +
                  db_.Quote(mode)))
        return Fail(db_.LastError());
    // Each line of the comment gets "-- " in front, and a blank line follows the header.
    if (!comment.isEmpty()) {
        QString header;
        for (const QString& line : comment.split(QLatin1Char('\n')))
            header += QStringLiteral("-- ") + line + QLatin1Char('\n');
        if (!Put(header + QLatin1Char('\n'))) return false;
    }
    return Put(kScriptSession);
}

bool DumpWriter::End() {
    // The && skips the trailer after an earlier error, but the session below is restored in every
    // case; a failure in either part makes the result false.
    bool ok = error_.isEmpty() && Put(QByteArray("\n") + kSessionEnd);
    if (sessionChanged_) {
        sessionChanged_ = false;
        if (!db_.Exec(QStringLiteral("SET SESSION time_zone = ") + db_.Quote(savedTimeZone_) +
                      QStringLiteral(", SESSION sql_mode = ") + db_.Quote(savedSqlMode_)))
            ok = Fail(db_.LastError());
    }
    return ok;
}

bool DumpWriter::WriteDatabase(const QString& schema) {
    const QueryResult r = db_.Query(QStringLiteral("SHOW CREATE DATABASE ") + QuoteName(schema));
    if (!r.ok()) return Fail(r.error().text);
    // Column 1 of SHOW CREATE DATABASE holds the statement.
    QString create = r.Text(0, 1);
    static const QRegularExpression head(QStringLiteral("^CREATE DATABASE\\s+(IF NOT EXISTS\\s+)?"),
                                         QRegularExpression::CaseInsensitiveOption);
    create.replace(head, QStringLiteral("CREATE DATABASE IF NOT EXISTS "));
    return Put(QLatin1Char('\n') + create + QStringLiteral(";\nUSE ") + QuoteName(schema) +
               QStringLiteral(";\n"));
}

// The tableRows_ entry must exist before WriteRows, which counts into tableRows_.last(); tables_
// counts only tables whose rows were all written.
bool DumpWriter::WriteTable(const QString& table) {
    const QueryResult r = db_.Query(QStringLiteral("SHOW CREATE TABLE ") + QuoteName(table));
    if (!r.ok())
        return Fail(QStringLiteral("tabellen ") + table + QStringLiteral(": ") + r.error().text);
    const QString create = r.Text(0, 1);
    if (!Put(QStringLiteral("\n-- ") + table + QStringLiteral("\nDROP TABLE IF EXISTS ") +
             QuoteName(table) + QStringLiteral(";\n") + create + QStringLiteral(";\n")))
        return false;
    tableRows_.append({table, 0});
    if (!WriteRows(table)) return false;
    ++tables_;
    return true;
}

// An empty list means failure both when the query fails and when the table has no insertable
// columns, and Fail records the reason in either case.
QStringList DumpWriter::InsertableColumns(const QString& table) {
    // Generated columns are computed by the server again and cannot be given.
    const QueryResult r = db_.Query(
        QStringLiteral(
            "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
            " AND TABLE_NAME = ") +
        db_.Quote(table) +
        QStringLiteral(" AND EXTRA NOT LIKE '%GENERATED%' ORDER BY ORDINAL_POSITION"));
    QStringList columns;
    if (!r.ok()) {
        Fail(r.error().text);
        return columns;
    }
    for (int i = 0; i < r.RowCount(); ++i) columns << r.Text(i, 0);
    if (columns.isEmpty()) Fail(QStringLiteral("fant ingen kolonner i tabellen ") + table);
    return columns;
}

bool DumpWriter::WriteRows(const QString& table) {
    const QStringList columns = InsertableColumns(table);
    if (columns.isEmpty()) return false;
    QStringList quoted;
    for (const QString& c : columns) quoted << QuoteName(c);
    const QString list = quoted.join(QLatin1Char(','));
    // The SELECT below reads the same list in the same order, so the values of each row line up
    // with this column list.
    const QByteArray prefix = (QStringLiteral("INSERT INTO ") + QuoteName(table) +
                               QStringLiteral(" (") + list + QStringLiteral(") VALUES\n"))
                                  .toUtf8();

    RowStream rows(db_);
    if (!rows.Open(QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + QuoteName(table)))
        return Fail(QStringLiteral("tabellen ") + table + QStringLiteral(": ") + rows.Error());
    QByteArray statement;
    QByteArray row;
    // Both buffers keep their room from row to row and from statement to statement.
    while (rows.Next()) {
        row.resize(0);
        row += '(';
        for (int i = 0; i < rows.ColumnCount(); ++i) {
            if (i) row += ',';
            if (rows.IsNull(i)) {
                row += "NULL";
                continue;
            }
            const char* data = rows.Data(i);
            const auto size = static_cast<qsizetype>(rows.Size(i));
            // Numbers are copied as the server sent them, binary data becomes hex, and text is
            // quoted by the connection, which escapes it for the backslash-escaping mode set in
            // Begin.
            switch (rows.ColumnKind(i)) {
                case RowStream::Kind::Number:
                    row.append(data, size);
                    break;
                case RowStream::Kind::Binary:
                    AppendHex(row, data, size);
                    break;
                case RowStream::Kind::Text:
                    db_.AppendQuotedUtf8(row, data, size);
                    break;
            }
        }
        row += ')';
        // The 2 counts the ",\n" or ";\n" that will follow the row. With a limit of 1,024,000, a
        // statement of 1,023,990 bytes plus a 20-byte row gives 1,024,012, so the statement is
        // closed first. The isEmpty check lets a row larger than the limit still start a statement
        // of its own.
        if (!statement.isEmpty() && statement.size() + row.size() + 2 > kMaxStatementBytes) {
            statement += ";\n";
            if (!Put(statement)) return false;
            statement.resize(0);
        }
        if (statement.isEmpty())
            statement += prefix;
        else
            statement += ",\n";
        statement += row;
        ++rows_;
        ++tableRows_.last().rows;
    }
    // Next returns false both at the end and on an error, so Failed is checked to tell them apart.
    if (rows.Failed())
        return Fail(QStringLiteral("tabellen ") + table + QStringLiteral(": ") + rows.Error());
    // Writes the last, unfinished statement; a table without rows writes no INSERT.
    if (!statement.isEmpty()) return Put(statement + ";\n");
    return true;
}

bool DumpWriter::WriteView(const QString& view) {
    const QueryResult r = db_.Query(QStringLiteral("SHOW CREATE VIEW ") + QuoteName(view));
    if (!r.ok())
        return Fail(QStringLiteral("visningen ") + view + QStringLiteral(": ") + r.error().text);
    QString create = r.Text(0, 1);
    // The definer may not exist where the script runs; whoever restores it defines it.
    static const QRegularExpression definer(
        QStringLiteral("\\s+DEFINER=(`(?:[^`]|``)*`|\\S+)@(`(?:[^`]|``)*`|\\S+)"));
    create.replace(definer, QString());
    return Put(QStringLiteral("\n-- ") + view + QStringLiteral("\nDROP VIEW IF EXISTS ") +
               QuoteName(view) + QStringLiteral(";\n") + create + QStringLiteral(";\n"));
}

}  // namespace sqltools

namespace sqltools {

// The closing text goes straight to the device and not through Put, so it is not part of the hash
// it reports. Nothing is written after an earlier error.
bool DumpWriter::WriteClosing(const QString& schema, bool wholeDatabase) {
    if (!error_.isEmpty()) return false;
    BackupClosing closing;
    closing.schema = schema;
    closing.wholeDatabase = wholeDatabase;
    closing.tables = tableRows_;
    closing.sha256 = hash_.HexResult();
    const QByteArray text = closing.Text();
    if (out_.write(text) == text.size()) return true;
    return Fail(QStringLiteral("kan ikke skrive filen: ") + out_.errorString());
}

}  // namespace sqltools
