/*
 * Draws and gives back entry numbers through the shared counter row kEntryCounter. NextEntryNo
 * gives DrawCounterNumber a callback that reads the highest entryno, then narrows the drawn 64-bit
 * number to int. ReleaseEntryNo steps the counter back with one conditional UPDATE.
 */
#include "accounts/EntryNumbering.h"

#include "data/NumberCounter.h"
#include "data/schema/Tables.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace data;

namespace accounts {

Result<int> NextEntryNo(Connection& connection) {
    // The highest number by the index on entryno; numbers never run past an int.
    const auto highest = [&](qint64) -> Result<qint64> {
        const QueryResult r =
            connection.Query(QStringLiteral("SELECT IFNULL(MAX(entryno),0) FROM entries"));
        if (!r) return r.error();
        return r.Text(0, 0).toLongLong();
    };
    const Result<qint64> drawn = DrawCounterNumber(
        connection, kEntryCounter, highest, QStringLiteral("Kan ikke lage nytt posteringsnummer"));
    if (!drawn) return drawn.error();
    return static_cast<int>(*drawn);
}

Status ReleaseEntryNo(Connection& connection, int entryNo) {
    // 0 or below means no number was drawn, so nothing is released and success is returned.
    if (entryNo <= 0) return {};
    const QString n = QString::number(entryNo);
    // Example: with the counter at 57, releasing 57 while no entry holds it sets the counter to
    // 56. Releasing 56 matches no row, the statement succeeds, and 56 stays a gap.
    return connection.Exec(
        QStringLiteral("UPDATE ") + Connection::QuoteIdentifier(schema::kNumberingTable) +
        QStringLiteral(" SET lastnumber=lastnumber-1 WHERE doctable=") +
        connection.Quote(kEntryCounter) + QStringLiteral(" AND lastnumber=") + n +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM entries WHERE entryno=") + n +
        QStringLiteral(")"));
}

}  // namespace accounts
