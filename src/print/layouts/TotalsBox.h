#pragma once

#include <map>

#include "db/Decimal.h"

namespace layouts {

// The totals at the foot of the last page: either the sales totals ("Total", "Mva",
// "Inkl. mva") with the VAT of each rate above them, or, with cost prices, the cost, the sales
// price and the profit.
struct TotalsBox {
    bool costPrices = false;
    bool purchaseOrder = false;  // titled "Total:"
    db::Decimal total;           // without VAT, the reminder fees included
    db::Decimal vat;
    // With cost prices.
    db::Decimal cost;
    db::Decimal sales;
    db::Decimal profit;
    // The VAT of each rate in percent: its base and its amount.
    std::map<int, std::pair<db::Decimal, db::Decimal>> vatByRate;

    // The rows the box takes up from the bottom of the page.
    int Rows() const;
    // Prints the box at the bottom of the page.
    void Print() const;
};

}  // namespace layouts
