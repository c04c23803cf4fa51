#pragma once

#include <QString>

#include "db/Decimal.h"

namespace products {

// The product price formula and the rules around it, without any dataset: the save rules
// and the bulk recalculation in SQL both follow these.

// Prices are worked out in decimals, to six places: the product columns are doubles, read
// once as decimals rounded to six places (AsDecimal(kPricePlaces)) and written back as text.
constexpr int kPricePlaces = 6;

// Real cost per unit: cost less the vendor discount (in percent), plus freight and other
// direct cost.
db::Decimal RealCost(const db::Decimal& cost, const db::Decimal& discount,
                     const db::Decimal& freight, const db::Decimal& directCost);

// The price before rounding: real cost plus the mark-ups when there is any mark-up,
// otherwise the cost itself (before discount, freight and direct cost).
db::Decimal CalculatedPrice(const db::Decimal& cost, const db::Decimal& realCost,
                            const db::Decimal& addSum, const db::Decimal& addPercent);

// Krone rounding: off, the price stays; on, a price with a fractional part goes up to the
// next whole krone (the ceiling: 50.5 to 51, -50.5 to -50); with `toFour`, a price that is
// not a multiple of 4 becomes (integer part div 4 + 1) * 4. "Fractional" is judged after
// rounding to six decimals.
db::Decimal RoundPrice(const db::Decimal& price, bool krone, bool toFour);

// The VAT rate in percent of a product VAT code: 0 = 25, 1 = 15, 2 = 12, 3 = 8, 4 = 0; any
// other code gives 0 (no VAT added).
db::Decimal ProductVatRate(long long vatCode);
// The price with VAT, to six places.
db::Decimal PriceInclVat(const db::Decimal& price, long long vatCode);

// The capital letter repair of "Fiks stor ÆØÅ": the first "Ø", "Å" and "Æ" become lower case
// after a lower-case a-z, or after an upper-case A-Z when a lower-case a-z follows; repeated
// until a pass changes nothing.
QString FixCapitalNordicLetters(const QString& text);

}  // namespace products
