#pragma once

#include <QString>
#include <QtGlobal>

#include "crm/DocumentCompany.h"
#include "frame/Result.h"

namespace db {
class Connection;
}

namespace sales {

// Document numbers: orders, offers, invoices and purchase orders each count on their own.
//
// A new number is one above the highest whole number in the document table's `ordernumber`
// and one above the last number drawn, whichever is higher. The last number drawn is kept in
// the counter row of the document table in the table `numbering`; only the numbers that may be
// above it are looked at (by a plain comparison per row first: longer than its digits, or as
// long and above it as text), and those among them that are not whole numbers are passed
// over with a warning in the log. Drawing a number is a write to the counter row:
//
//   START TRANSACTION;
//   SELECT the last number drawn C;                              -- a plain read, no locks
//   SELECT the highest whole number H above C of the table;      -- a plain read, no locks
//   INSERT INTO numbering VALUES (table, H + 1)
//     ON DUPLICATE KEY UPDATE lastnumber = GREATEST(lastnumber, H) + 1;
//   SELECT lastnumber ...;                                       -- the number drawn
//   COMMIT;
//
// On one server the second workstation's write waits for the first one's commit and then
// counts on from the number the first one drew. In a Galera cluster a row lock (and GET_LOCK)
// holds on one node only, but two nodes writing the same row cannot both commit: the later
// commit fails with error 1213 (deadlock), and the draw is run again, then seeing the other
// node's number. So two workstations never get the same number, wherever they are connected;
// a number imported or typed higher than the counter is counted on from, a lower one does not
// pull the counter back. A draw that fails is not retried beyond a few times; a number drawn
// and not used leaves a gap.

// The document table whose counter `kind` uses: "orders", "po", "offer", "invoice".
QString NumberingKey(crm::DocumentKind kind);

// Draws the next number of `kind` on `connection`. Inside a transaction the connection already
// holds, the draw becomes part of it (the counter row stays locked until the caller commits,
// and the caller's commit reports a conflict); otherwise it runs in a transaction of its own,
// retried on a deadlock or a cluster conflict.
frame::Result<qint64> DrawDocumentNumber(db::Connection& connection, crm::DocumentKind kind);
// The same on the current data module's connection.
frame::Result<qint64> DrawDocumentNumber(crm::DocumentKind kind);

}  // namespace sales
