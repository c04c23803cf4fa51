/*
 * Writes and reads the comment lines that end a backup script. Text joins fixed line prefixes with
 * percent-encoded names and row counts. Parse finds the last whole copy of the first line in a
 * file's tail, checks each later line's prefix, decodes names and counts, and accepts only a
 * digest of 64 lowercase hex digits.
 */
#include "data/tools/BackupClosing.h"

#include <QByteArrayList>

namespace sqltools {

namespace {

const QByteArray kFirstLine = "-- Varlokken SQL: sikkerhetskopien er hel";
const QByteArray kDatabase = "-- database: ";
const QByteArray kContent = "-- innhold: ";
const QByteArray kTable = "-- tabell: ";
const QByteArray kSha = "-- SHA-256: ";
const QByteArray kWhole = "hele databasen";
const QByteArray kOneTable = QStringLiteral("én tabell").toUtf8();

// A name as one word on a comment line: "%", blanks and control characters as %XX.
QByteArray EncodeName(const QString& name) {
    // Works on the UTF-8 bytes, so bytes above 0x7f pass through unchanged; only bytes up to
    // space, '%' and DEL are escaped, e.g. "my table" becomes "my%20table" and a tab becomes
    // "%09", which keeps every table line at exactly two words for Parse.
    QByteArray out;
    for (const char c : name.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || c == '%' || u == 0x7f)
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

// Undoes EncodeName; fromPercentEncoding decodes any %XX in the word, not only the ones EncodeName
// writes.
QString DecodeName(const QByteArray& word) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(word));
}

// Exactly 64 lowercase hex digits, the length of a SHA-256 digest as hex; uppercase digits are
// rejected.
bool IsHexDigest(const QByteArray& hex) {
    if (hex.size() != 64) return false;
    for (const char c : hex)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

qint64 RowsOf(const QList<TableRows>& tables) {
    qint64 rows = 0;
    for (const TableRows& t : tables) rows += t.rows;
    return rows;
}

QByteArray BackupClosing::Text() const {
    // Three fixed lines, one line per table in list order, then the digest line; sha256 is
    // appended as stored.
    QByteArray text = kFirstLine + '\n' + kDatabase + EncodeName(schema) + '\n' + kContent +
                      (wholeDatabase ? kWhole : kOneTable) + '\n';
    for (const TableRows& t : tables)
        text += kTable + EncodeName(t.table) + ' ' + QByteArray::number(t.rows) + '\n';
    return text + kSha + sha256 + '\n';
}

std::optional<BackupClosing> BackupClosing::Parse(const QByteArray& tail, qsizetype* start) {
    // The tail must end with a line feed; that final one is cut off before the split so the last
    // entry is the digest line, not an empty one.
    if (!tail.endsWith('\n')) return std::nullopt;
    // (Qt 6.4's lastIndexOf fails on a needle longer than the text.)
    const QByteArray line = '\n' + kFirstLine + '\n';
    // The needle has line feeds on both sides so the first line matches only as a whole line, and
    // the last copy wins, so an earlier one inside table data is passed over; ++at then skips the
    // leading line feed.
    qsizetype at = tail.size() >= line.size() ? tail.lastIndexOf(line) : -1;
    if (at >= 0)
        ++at;
    else if (tail.startsWith(kFirstLine + '\n'))
        at = 0;
    else
        return std::nullopt;
    // For a closing with two tables this gives six entries: first line, database, content, two
    // table lines, digest.
    const QByteArrayList lines = tail.mid(at, tail.size() - at - 1).split('\n');
    // The first line, database, content, the tables, the digest.
    if (lines.size() < 4 || !lines[1].startsWith(kDatabase) || !lines[2].startsWith(kContent) ||
        !lines.last().startsWith(kSha))
        return std::nullopt;
    BackupClosing closing;
    closing.schema = DecodeName(lines[1].mid(kDatabase.size()));
    const QByteArray content = lines[2].mid(kContent.size());
    if (content != kWhole && content != kOneTable) return std::nullopt;
    closing.wholeDatabase = content == kWhole;
    // Every line between content and digest must be a table line; one unknown line fails the whole
    // parse rather than being skipped.
    for (qsizetype i = 3; i + 1 < lines.size(); ++i) {
        const QByteArrayList words = lines[i].mid(kTable.size()).split(' ');
        bool number = false;
        const qint64 rows = words.size() == 2 ? words[1].toLongLong(&number) : 0;
        // A name with an unescaped space would give three words and fail here; rows < 0 rejects a
        // count such as "-5".
        if (!lines[i].startsWith(kTable) || !number || rows < 0) return std::nullopt;
        closing.tables.append({DecodeName(words[0]), rows});
    }
    closing.sha256 = lines.last().mid(kSha.size());
    if (!IsHexDigest(closing.sha256)) return std::nullopt;
    *start = at;
    return closing;
}

}  // namespace sqltools
