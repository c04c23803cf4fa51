#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

#include "frame/Result.h"

namespace db {
class Connection;
}

namespace data {

// A counter row of the table `numbering`, one per kind of number (document tables, entries).
//
// A new number is one above the highest number already used (as `highestAbove` finds it) and
// one above the last number drawn, whichever is higher. Drawing a number is a write to the
// counter row:
//
//   START TRANSACTION;
//   SELECT the last number drawn C;                              -- a plain read, no locks
//   SELECT the highest number H in use above C;                  -- highestAbove(C)
//   INSERT INTO numbering VALUES (key, H + 1)
//     ON DUPLICATE KEY UPDATE lastnumber = GREATEST(lastnumber, H) + 1;
//   SELECT lastnumber ...;                                       -- the number drawn
//   COMMIT;
//
// On one server the second workstation's write waits for the first one's commit and then
// counts on from the number the first one drew. In a Galera cluster a row lock (and GET_LOCK)
// holds on one node only, but two nodes writing the same row cannot both commit: the later
// commit fails with error 1213 (deadlock), and the draw is run again, then seeing the other
// node's number. So two workstations never get the same number, wherever they are connected.
// A draw that fails is not retried beyond a few times; a number drawn and not used leaves a
// gap.

// The highest number in use that may be above the counter `counter` (0 when none).
using HighestInUse = std::function<frame::Result<qint64>(qint64 counter)>;

// Draws the next number of counter `key` on `connection`. Inside a transaction the connection
// already holds, the draw becomes part of it (the counter row stays locked until the caller
// commits, and the caller's commit reports a conflict); otherwise it runs in a transaction of
// its own, retried on a deadlock or a cluster conflict. `what` is the context of a failure.
frame::Result<qint64> DrawCounterNumber(db::Connection& connection, const QString& key,
                                        const HighestInUse& highestAbove, const QString& what);

// Runs `work` (statements on `connection`) in a transaction of its own, again after a
// deadlock or a cluster conflict, a few times at most; a failure is rolled back. Before each
// new run `again` (when given) sets back what the rolled-back run changed in memory, such as
// datasets edited by `work`. Inside a transaction the connection already holds, `work` runs
// once as part of it.
frame::Status InRetriedTransaction(db::Connection& connection,
                                   const std::function<frame::Status()>& work,
                                   const std::function<void()>& again = {});

}  // namespace data
