#include "data/NumberCounter.h"

#include <chrono>
#include <thread>

#include "data/schema/Tables.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace data {

namespace {

// A deadlock, and what a cluster node answers when another node's commit of the same row came
// first.
constexpr unsigned kDeadlock = 1213;
constexpr int kAttempts = 6;

// The draw's statements, in the transaction the connection holds. The counter is read first
// (a plain read), so that only the numbers above it are looked for; a counter raised meanwhile
// by another workstation is only higher, and the write below counts on from it.
Result<qint64> DrawInTransaction(Connection& connection, const QString& name,
                                 const HighestInUse& highestAbove) {
    const QString key = connection.Quote(name);
    const QString counter = Connection::QuoteIdentifier(schema::kNumberingTable);
    const QString read = QStringLiteral("SELECT lastnumber FROM ") + counter +
                         QStringLiteral(" WHERE doctable=") + key;
    const QueryResult last = connection.Query(read);
    if (!last) return last.error();
    const Result<qint64> highest = highestAbove(last.IsEmpty() ? 0 : last.Text(0, 0).toLongLong());
    if (!highest) return highest;
    const QString h = QString::number(*highest);
    if (Status written = connection.Exec(
            QStringLiteral("INSERT INTO ") + counter +
            QStringLiteral(" (doctable, lastnumber) VALUES (") + key + QLatin1Char(',') + h +
            QStringLiteral("+1) ON DUPLICATE KEY UPDATE lastnumber=GREATEST(lastnumber,") + h +
            QStringLiteral(")+1"));
        !written)
        return written.error();
    const QueryResult drawn = connection.Query(read);
    if (!drawn) return drawn.error();
    if (drawn.IsEmpty())
        return Error{QStringLiteral("Telleren for ") + name + QStringLiteral(" mangler"), 0,
                     QString()};
    return drawn.Text(0, 0).toLongLong();
}

}  // namespace

Status InRetriedTransaction(Connection& connection, const std::function<Status()>& work,
                            const std::function<void()>& again) {
    if (connection.InTransaction()) return work();
    Error last;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt * attempt));
            if (again) again();
        }
        if (Status begun = connection.Begin(); !begun) return begun;
        Status done = work();
        Status committed = done ? connection.Commit() : done;
        if (committed) return committed;
        if (connection.InTransaction()) static_cast<void>(connection.Rollback());
        last = committed.error();
        if (last.number != kDeadlock) break;
    }
    return last;
}

Result<qint64> DrawCounterNumber(Connection& connection, const QString& key,
                                 const HighestInUse& highestAbove, const QString& what) {
    qint64 number = 0;
    const Status drawn = InRetriedTransaction(connection, [&]() -> Status {
        Result<qint64> r = DrawInTransaction(connection, key, highestAbove);
        if (!r) return r.error();
        number = *r;
        return {};
    });
    if (!drawn) return drawn.error().In(what);
    return number;
}

}  // namespace data
