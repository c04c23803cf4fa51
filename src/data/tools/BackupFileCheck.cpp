/*
 * Decides whether a file is one of these backup scripts and whether it is whole. OpeningOf
 * classifies the first 64 KiB by its session statement and BackupClosing::Parse looks for a
 * closing comment in the last kTail bytes. CheckBackupFile then reads the content bytes once,
 * feeding each chunk both to a Sha256 and to a DumpScanner that counts rows per table. The verdict
 * follows from the opening and closing found, then the digest, then Differences between counted
 * and recorded rows, checked in that order.
 */
#include "data/tools/BackupFileCheck.h"

#include <QFile>

#include <algorithm>

#include "data/tools/DumpScanner.h"
#include "data/tools/Sha256.h"

namespace sqltools {

namespace {

// Read size for the single pass, so memory stays bounded for a file of any size.
constexpr qint64 kChunk = 1024 * 1024;
constexpr qint64 kTail = 1024 * 1024;  // holds the closing comment of thousands of tables

enum class Opening { Current, Older, Other };

// The opening session statement after any header comment lines.
Opening OpeningOf(const QByteArray& head) {
    // Skips blank lines and "-- " lines of a header; a comment line with no line feed within head
    // means the header runs past the bytes read, so the opening counts as Other.
    qsizetype at = 0;
    for (;;) {
        if (at < head.size() && head[at] == '\n') {
            ++at;
        } else if (head.mid(at, 3) == "-- ") {
            const qsizetype nl = head.indexOf('\n', at);
            if (nl < 0) return Opening::Other;
            at = nl + 1;
        } else {
            break;
        }
    }
    // 200 bytes is longer than either session prefix; Current is tested first.
    const QByteArray rest = head.mid(at, 200);
    if (rest.startsWith(kSessionStart)) return Opening::Current;
    if (rest.startsWith(kOlderSessionStart)) return Opening::Older;
    return Opening::Other;
}

// Keeps whatever the check already holds (bytes, tables, schema), so a failed check still reports
// it.
BackupFileCheck Fail(BackupFileCheck check, BackupFileCheck::Verdict verdict,
                     const QString& problem) {
    check.verdict = verdict;
    check.problem = problem;
    return check;
}

// Returns only the first mismatch, in closing order: a listed table that was not counted, then a
// differing count. Tables counted but not listed show up only as a size difference, e.g. 25
// counted against 24 listed. Empty means all agree.
QString Differences(const QList<TableRows>& counted, const QList<TableRows>& closing) {
    for (const TableRows& c : closing) {
        const auto found = std::find_if(counted.begin(), counted.end(),
                                        [&](const TableRows& t) { return t.table == c.table; });
        if (found == counted.end())
            return QStringLiteral("tabellen %1 står i avslutningen, men ikke i filen").arg(c.table);
        if (found->rows != c.rows)
            return QStringLiteral("tabellen %1 har %2 rader i filen, men %3 i avslutningen")
                .arg(c.table)
                .arg(found->rows)
                .arg(c.rows);
    }
    if (counted.size() != closing.size())
        return QStringLiteral("filen har %1 tabeller, men avslutningen nevner %2")
            .arg(counted.size())
            .arg(closing.size());
    return {};
}

}  // namespace

// For Whole or Older it builds one line such as "... fra databasen x: 1 tabell, 0 rader", leaving
// out the database phrase when schema is empty; any other verdict gives problem alone.
QString BackupFileCheck::Summary() const {
    QString what;
    switch (verdict) {
        case Verdict::Whole:
            what = QStringLiteral("hel sikkerhetskopi");
            break;
        case Verdict::Older:
            what = QStringLiteral("sikkerhetskopi fra en eldre versjon, uten kontrollsum");
            break;
        default:
            return problem;
    }
    if (!schema.isEmpty())
        what +=
            (wholeDatabase ? QStringLiteral(" av databasen ") : QStringLiteral(" fra databasen ")) +
            schema;
    return what +
           QStringLiteral(": %1 %2, %3 rader")
               .arg(tables.size())
               .arg(tables.size() == 1 ? QStringLiteral("tabell") : QStringLiteral("tabeller"))
               .arg(Rows());
}

// Either a known opening in the first 64 KiB or a parsable closing at the end is enough, so a file
// with only one of the two still goes to the restore, where CheckBackupFile reports it as damaged.
bool LooksLikeBackup(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    if (OpeningOf(file.read(64 * 1024)) != Opening::Other) return true;
    qsizetype at = 0;
    // For a file smaller than kTail the seek goes to 0 and the whole file is the tail.
    return file.seek(std::max<qint64>(0, file.size() - kTail)) &&
           BackupClosing::Parse(file.read(kTail), &at).has_value();
}

BackupFileCheck CheckBackupFile(const QString& path, const ByteProgress& progress) {
    using Verdict = BackupFileCheck::Verdict;
    BackupFileCheck check;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(
            check, Verdict::Unreadable,
            QStringLiteral("kan ikke lese ") + path + QStringLiteral(": ") + file.errorString());
    check.bytes = file.size();
    const Opening opening = OpeningOf(file.read(64 * 1024));
    // For a 3 MiB file the tail starts at 2 MiB; for a file under 1 MiB it starts at 0.
    const qint64 tailAt = std::max<qint64>(0, check.bytes - kTail);
    // A failed seek gives an empty tail, which Parse rejects, so the file is treated as having no
    // closing.
    const QByteArray tail = file.seek(tailAt) ? file.read(kTail) : QByteArray();
    qsizetype closingAt = -1;
    const std::optional<BackupClosing> closing = BackupClosing::Parse(tail, &closingAt);

    if (!closing && opening == Opening::Other)
        return Fail(check, Verdict::NotABackup,
                    QStringLiteral("filen er ikke en sikkerhetskopi fra Varlokken SQL"));
    // A damaged file is still read through: it tells which database it came from.
    QString damage;
    // A Current opening is written together with a closing, so its absence means the file was cut;
    // a closing under any other opening means the start was changed.
    if (!closing && opening == Opening::Current)
        damage = QStringLiteral("avslutningen med kontrollsummen mangler: filen er avkuttet");
    else if (closing && opening != Opening::Current)
        damage = QStringLiteral("begynnelsen av filen er endret");
    // The closing's offset in the whole file: e.g. a tail starting at 2,000,000 with the closing
    // 900,000 bytes into it gives 2,900,000 content bytes.
    check.contentBytes = closing ? tailAt + closingAt : check.bytes;

    // One pass: the digest and the rows.
    Sha256 hash;
    DumpScanner scanner;
    if (!file.seek(0))
        return Fail(check, Verdict::Unreadable, QStringLiteral("kan ikke lese ") + path);
    // Never reads past contentBytes, so the closing itself is neither hashed nor scanned; an empty
    // read before that point is a read error or a file that shrank.
    for (qint64 done = 0; done < check.contentBytes;) {
        const QByteArray chunk = file.read(std::min(kChunk, check.contentBytes - done));
        if (chunk.isEmpty())
            return Fail(check, Verdict::Unreadable,
                        QStringLiteral("kan ikke lese ") + path + QStringLiteral(": ") +
                            file.errorString());
        // Without a closing there is no digest to compare, so hashing is skipped.
        if (closing) hash.Add(chunk);
        scanner.Feed(chunk.constData(), chunk.size());
        done += chunk.size();
        if (progress) progress(done, check.contentBytes);
    }
    scanner.Finish();
    check.tables = scanner.Tables();
    check.schema = scanner.Schema();
    check.wholeDatabase = scanner.CreatesDatabase();
    // Damage is reported only after the scan, so the result still names the tables and database
    // read from the file.
    if (!damage.isEmpty()) return Fail(check, Verdict::Damaged, damage);

    if (!closing) {
        // A file without a closing is judged only by ending with kSessionEnd; nothing else about
        // it is verified.
        if (!tail.endsWith(kSessionEnd))
            return Fail(check, Verdict::Damaged,
                        QStringLiteral("filen er avkuttet: den slutter ikke med sikkerhetskopiens "
                                       "siste setning"));
        check.verdict = Verdict::Older;
        return check;
    }
    // The closing's database and scope replace what the scanner found.
    check.schema = closing->schema;
    check.wholeDatabase = closing->wholeDatabase;
    check.sha256 = closing->sha256;
    // The digest is compared before the row counts, so a changed file reports the checksum rather
    // than which table differs.
    if (hash.HexResult() != closing->sha256)
        return Fail(check, Verdict::Damaged,
                    QStringLiteral("kontrollsummen (SHA-256) stemmer ikke: filen er endret etter "
                                   "at den ble skrevet"));
    const QString differences = Differences(check.tables, closing->tables);
    if (!differences.isEmpty()) return Fail(check, Verdict::Damaged, differences);
    check.verdict = Verdict::Whole;
    return check;
}

}  // namespace sqltools
