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
// and one above the last number drawn, whichever is higher, drawn by writing the document
// table's counter row (data/NumberCounter.h). Only the numbers that may be above the counter
// are looked at (by a plain comparison per row first: longer than its digits, or as long and
// above it as text), and those among them that are not whole numbers are passed over with a
// warning in the log. A number imported or typed higher than the counter is counted on from,
// a lower one does not pull the counter back.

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
