/*
 * Fills every base table of the connected schema with three rows of awkward values, multiplies the
 * line items, and reads back a per-table fingerprint, so a schema can be compared before a backup
 * and after its restore. FillSampleRows reads each table's columns from information_schema and
 * asks ValueFor for one SQL literal per column and row. SchemaState pairs the CHECKSUM TABLE value
 * and row count with SHOW CREATE TABLE for each table and view. DropEverything empties the schema,
 * so a restore can start from nothing. The tests call them in that order: fill, take the state,
 * back up, drop, restore, and take the state again.
 */
#include <QRegularExpression>

#include "SampleRows.h"
#include "TestDatabase.h"

#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace sampletest {

namespace {

// The result is the UTF-8 bytes of the short emoji text followed by `repeat` runs of all 256 byte
// values 0..255. A repeat of 0 gives the text alone; a repeat of 4 adds 1024 bytes.
QByteArray EveryByte(int repeat) {
    QByteArray bytes = QString::fromUtf8("\xF0\x9F\x98\x80 emoji ").toUtf8();
    for (int r = 0; r < repeat; ++r)
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

// A MySQL hex literal such as 0x00ff; an empty array gives the empty string literal instead of a
// bare 0x.
QString Hex(const QByteArray& bytes) {
    return bytes.isEmpty() ? QStringLiteral("''") : "0x" + QString::fromLatin1(bytes.toHex());
}

// A value for a column of this type in row `row` (0: id 0 and zero dates, 1: NULLs, 2: awkward).
QString ValueFor(Connection& db, const QString& type, qint64 maxChars, bool nullable, int row) {
    // Non-nullable columns in row 1 fall through to the per-type values below.
    if (row == 1 && nullable) return QStringLiteral("NULL");
    // Every type ending in "int" gets row*37+5, which is 5, 42 and 79 for rows 0, 1 and 2; all
    // three fit even a signed tinyint.
    if (type.endsWith(QLatin1String("int"))) return QString::number(row * 37 - 5 + 10);
    if (type == QLatin1String("decimal"))
        return row == 2 ? QStringLiteral("1234567.89") : QStringLiteral("-0.5");
    if (type == QLatin1String("float") || type == QLatin1String("double"))
        return QStringLiteral("0.1");
    // Row 0 stores the zero date. The other rows store a leap day, which exists only in leap
    // years.
    if (type == QLatin1String("date"))
        return row == 0 ? QStringLiteral("'0000-00-00'") : QStringLiteral("'2024-02-29'");
    if (type == QLatin1String("datetime") || type == QLatin1String("timestamp"))
        return row == 0 ? QStringLiteral("'0000-00-00 00:00:00'")
                        : QStringLiteral("'2021-06-15 12:34:56'");
    // A tinyblob gets the emoji text plus 200 NULs. Other blobs get the text plus 1024 bytes. A
    // longblob in row 2 instead gets 12*1024 runs of 256 bytes, which is 3,145,728 bytes.
    if (type.endsWith(QLatin1String("blob"))) {
        QByteArray bytes = EveryByte(type == QLatin1String("tinyblob") ? 0 : 4);
        if (type == QLatin1String("tinyblob")) bytes += QByteArray(200, '\0');
        if (type == QLatin1String("longblob") && row == 2) bytes = EveryByte(12 * 1024);  // 3 MB
        // The bytes are cut to the column's maximum length, so a tinyblob keeps only its first 255
        // bytes. A length of 0 leaves nothing, and the value becomes ''.
        return Hex(bytes.left(static_cast<qsizetype>(qMin<qint64>(maxChars, bytes.size()))));
    }
    // Every type not matched above (char, varchar and the text kinds among them) lands here. Row 0
    // starts with "0", row 1 with "1", row 2 with "2".
    QString text = QString::number(row) + NastyText();  // unique keys need differing texts
    // The row 2 mediumtext gets 2*1024*1024 = 2,097,152 extra characters, and the row 2 text gets
    // 60000.
    if (type == QLatin1String("mediumtext") && row == 2)
        text += QString(2 * 1024 * 1024, QLatin1Char('y'));
    if (type == QLatin1String("text") && row == 2) text += QString(60000, QLatin1Char('t'));
    // The cut counts characters. A varchar(20) keeps "2" plus the first 19 characters of NastyText
    // in row 2. A length of 0 leaves the text whole.
    if (maxChars > 0 && text.size() > maxChars) text = text.left(static_cast<qsizetype>(maxChars));
    return db.Quote(text);
}

}  // namespace

// The NUL is appended as a QChar because fromUtf8 on a C string literal would stop at it. The line
// break and the comment marks of all three SQL styles after a semicolon test statement splitting
// on the way back.
QString NastyText() {
    return QString::fromUtf8(
               "æøå ÆØÅ 'sitat' \"dobbel\" back\\slash\\ ;-- ikke kommentar /* nei */ # nei\n") +
           QChar(0) + QStringLiteral("\r\tslutt");
}

bool FillSampleRows(Connection& db, QString* error) {
    // NO_AUTO_VALUE_ON_ZERO stores an explicit 0 in an AUTO_INCREMENT column as 0 instead of
    // taking the next value; without it row 0's id 0 could not be written. Appending keeps the
    // session's other modes.
    if (!db.Exec("SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_AUTO_VALUE_ON_ZERO')")) {
        *error = db.LastError();
        return false;
    }
    // Only base tables are filled; views are left out here, though SchemaState and DropEverything
    // include them.
    const QueryResult tables = db.Query(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
        "TABLE_TYPE = 'BASE TABLE'");
    for (int t = 0; t < tables.RowCount(); ++t) {
        const QString table = tables.Text(t, 0);
        // The columns come in definition order as name, data type, maximum character length and
        // nullable flag. toLongLong gives 0 for a length that is empty or no number.
        const QueryResult cols = db.Query(
            "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, IS_NULLABLE FROM "
            "information_schema.COLUMNS "
            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " +
            db.Quote(table) + " ORDER BY ORDINAL_POSITION");
        for (int row = 0; row < 3; ++row) {
            QStringList names;
            QStringList values;
            for (int c = 0; c < cols.RowCount(); ++c) {
                const QString name = cols.Text(c, 0);
                // Only row 0 names the id column and writes 0; rows 1 and 2 leave it out, so the
                // server assigns the id.
                if (name == QLatin1String("id")) {
                    if (row != 0) continue;
                    names << "`id`";
                    values << "0";
                    continue;
                }
                names << Connection::QuoteIdentifier(name);
                values << ValueFor(db, cols.Text(c, 1), cols.Text(c, 2).toLongLong(),
                                   cols.Text(c, 3) == "YES", row);
            }
            // One INSERT is sent per row. The first refusal ends the whole fill with the table
            // name in front of the server's message, and the rows already inserted stay.
            if (!db.Exec("INSERT INTO " + Connection::QuoteIdentifier(table) + " (" +
                         names.join(',') + ") VALUES (" + values.join(',') + ")")) {
                *error = table + ": " + db.LastError();
                return false;
            }
        }
    }
    // Line items enough for several INSERT statements of the backup.
    const QueryResult cols = db.Query(
        "SELECT GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '`') ORDER BY ORDINAL_POSITION) FROM "
        "information_schema.COLUMNS "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'items' AND COLUMN_NAME <> 'id'");
    // MAX(id) is read once, before any copying, and is the row 2 insert made above.
    const QString large =
        db.Query("SELECT MAX(id) FROM items").Scalar();  // the row with the large texts
    // Each pass copies every item row but the large one, and the copies get new ids that also
    // count as small. Starting from three fresh rows, the two small rows double eleven times to
    // 4096, plus the large row makes 4097.
    for (int i = 0; i < 11; ++i) {
        if (!db.Exec("INSERT INTO items (" + cols.Scalar() + ") SELECT " + cols.Scalar() +
                     " FROM items WHERE id <> " + large)) {
            *error = "items: " + db.LastError();
            return false;
        }
    }
    return true;
}

// Unlike FillSampleRows, views are included. The map is keyed by table name, so two states compare
// equal only when they hold the same tables with equal fingerprints.
std::map<QString, TableState> SchemaState(Connection& db) {
    std::map<QString, TableState> state;
    const QueryResult tables = db.Query(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()");
    for (int t = 0; t < tables.RowCount(); ++t) {
        const QString table = tables.Text(t, 0);
        const QString quoted = Connection::QuoteIdentifier(table);
        TableState s;
        // Text(0, 1) is the second column of each one-row result: the checksum here, the CREATE
        // statement below.
        s.checksum = db.Query("CHECKSUM TABLE " + quoted).Text(0, 1) + ' ' +
                     db.Query("SELECT COUNT(*) FROM " + quoted).Scalar();
        s.create = db.Query("SHOW CREATE TABLE " + quoted).Text(0, 1);
        // Each node of a cluster keeps its own next AUTO_INCREMENT value.
        if (testsupport::OnTestCluster())
            s.create.remove(QRegularExpression(QStringLiteral(" AUTO_INCREMENT=\\d+")));
        state[table] = s;
    }
    return state;
}

// Views get DROP VIEW and everything else gets DROP TABLE. The tables are dropped in the order
// information_schema lists them. The first refusal stops the loop and leaves the rest in place.
bool DropEverything(Connection& db, QString* error) {
    const QueryResult r = db.Query(
        "SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
        "DATABASE()");
    for (int i = 0; i < r.RowCount(); ++i) {
        const QString what = r.Text(i, 1) == "VIEW" ? "VIEW " : "TABLE ";
        if (!db.Exec("DROP " + what + Connection::QuoteIdentifier(r.Text(i, 0)))) {
            *error = db.LastError();
            return false;
        }
    }
    return true;
}

}  // namespace sampletest
