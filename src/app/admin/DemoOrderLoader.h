#pragma once

#include <QMap>
#include <QString>
#include <functional>

#include "frame/Result.h"

namespace db {
class Connection;
}

namespace admin {

// Inserts a row unless `condition` finds one in `table`; the row's id (found or new).
using EnsureRow =
    std::function<frame::Result<int>(const QString& table, const QString& condition,
                                     const QMap<QString, QString>& values, bool* inserted)>;

// The demo orders (DemoOrders()) with their lines, on a connection whose transaction the
// caller holds, after the demo companies and products. An order is known by its customer and
// text: one already there is left alone. Each new order is numbered as the program numbers
// orders; its lines take the product's text, price and real cost; the delivered part of a
// line is booked out of the product's stock; the order's totals, VAT and profit are those of
// its lines. False when a statement failed (the reason returned).
frame::Status LoadDemoOrders(db::Connection& db, const EnsureRow& ensure);

}  // namespace admin
