#pragma once

#include <QString>

#include "db/Decimal.h"
#include "frame/Result.h"

namespace db {
class Table;
}

namespace sales {

// The order status summary ("Ordrestatus") over the orders the list shows.
struct OrderSummary {
    int count = 0;
    db::Decimal total;         // the orders' ordertotal, without VAT
    db::Decimal totalWithVat;  // ordertotal + orderVAT
    db::Decimal profit;

    // "Sum " + count + " ordrer:"
    QString CountText() const;
    // The profit as a percentage of the total without VAT, two decimals.
    db::Decimal ProfitPercent() const;
};

// `profit` as a percentage of `total` rounded to `places`; 0 when the total is not above 0 (the
// order window shows one decimal, the summary two).
db::Decimal ProfitPercent(const db::Decimal& profit, const db::Decimal& total, int places);

// Sums the orders `orders` shows (its filter) on the server, exactly.
frame::Result<OrderSummary> SummarizeOrders(db::Table& orders);

}  // namespace sales
