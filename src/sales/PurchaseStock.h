#pragma once

#include <QDate>
#include <QString>

#include "frame/Result.h"

namespace db {
class Connection;
}

namespace sales {

// What a purchase order's status does to the stock of its lines' products. Every line
// remembers what the purchase order has booked for it (items.po_inorder, po_instock); a step
// books only the difference between what its status asks for and what was booked, with
// relative updates of the product, so that picking a status twice books once and a receipt
// after a partial one books the rest:
//   Order        ("Bestilt")        inorder holds itemcount less what was received;
//   PartReceipt  ("Delvis mottatt") instock holds the line's received quantity (itemdelivered);
//   FullReceipt  ("Alt mottatt")    instock holds itemcount;
//   Release      ("Kansellert")     inorder holds nothing of the line; received goods stay.
// A receipt takes what it brings in out of inorder as far as the line has booked it there, so
// a receipt without an order never drives inorder below what others booked. A line whose code
// matches no product books nothing and remembers nothing.
enum class PurchaseStockStep { None, Order, PartReceipt, FullReceipt, Release };

// The step a status picked in the purchase order window runs; None for the others.
PurchaseStockStep StockStepOf(const QString& status);

// Whether `step` on purchase order `poId` would move any product's inorder or instock.
frame::Result<bool> PurchaseStockPending(db::Connection& connection, qint64 poId,
                                         PurchaseStockStep step);

// Books `step` for purchase order `poId` in the transaction the connection holds. The lines
// are locked first, so that a second workstation booking the same purchase order waits and
// then books only what is left. Booking steps set the product's lastorder to `date`, and its
// firstsale when it has none.
frame::Status BookPurchaseStock(db::Connection& connection, qint64 poId, PurchaseStockStep step,
                                const QDate& date);

// Every line of purchase order `poId` is received in full: itemdelivered := itemcount,
// itemremain := 0. No stock moves.
frame::Status MarkPurchaseLinesReceived(db::Connection& connection, qint64 poId);

}  // namespace sales
