#pragma once

#include <QString>

#include "db/Decimal.h"

namespace sales {

// A line's amounts, computed without any dataset.

// Line inputs (price, quantity, discount, cost) are read to six places: the columns are
// doubles, and 0.0001 pieces must stay 0.0001.
constexpr int kLineInputPlaces = 6;
// Amounts a line or a document stores: two places, half away from zero.
constexpr int kAmountPlaces = 2;

struct LineSums {
    db::Decimal sum;      // (price - price * discount / 100) * itemcount, to 2 places
    db::Decimal sumcost;  // itemcount * cost, to 2 places
    db::Decimal remain;   // itemcount - itemdelivered
};

LineSums ComputeLineSums(const db::Decimal& price, const db::Decimal& discount,
                         const db::Decimal& itemcount, const db::Decimal& cost,
                         const db::Decimal& itemdelivered);

// The amount with the VAT of its code added, to 2 places (the discount never enters).
db::Decimal PriceWithVat(const db::Decimal& price, int vatCode);
db::Decimal SumWithVat(const db::Decimal& sum, int vatCode);

// "Rund av utpriser": the price rounded to six places (dropping the noise of a double), then
// up to the next whole number: 99.01 -> 100, -99.01 -> -99, 100.0000000001 -> 100.
db::Decimal RoundPriceUp(const db::Decimal& price);

// A quantity as a whole number for the till, halves to even: 2.5 -> 2, 3.5 -> 4.
db::Decimal WholeHalfEven(const db::Decimal& quantity);

// The shortest plain text of a number: "12.5", "-3", "0.0001"; with `point` as the decimal
// sign.
QString PlainNumberText(const db::Decimal& value, QChar point = QLatin1Char('.'));

}  // namespace sales
