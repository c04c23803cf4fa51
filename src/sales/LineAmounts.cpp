/*
 * Decimal arithmetic for item lines, with no dataset involved: line sums, amounts with VAT added,
 * rounding of prices and till quantities, and short number text. Callers pass values already read
 * to kLineInputPlaces, and sums come back at kAmountPlaces.
 */
#include "sales/LineAmounts.h"

#include "sales/VatRates.h"

using namespace db;

namespace sales {

namespace {
// Intermediate results keep more places than any input, so only the final rounding counts.
constexpr int kWorkPlaces = 10;
}  // namespace

LineSums ComputeLineSums(const Decimal& price, const Decimal& discount, const Decimal& itemcount,
                         const Decimal& cost, const Decimal& itemdelivered) {
    // The net price stays at kWorkPlaces and only the products are rounded. Price 1.15, discount
    // 10 and count 3 give 1.035 * 3 = 3.105, stored as 3.11; rounding the net first would give
    // 1.04 * 3 = 3.12.
    const Decimal net = price - Decimal::Percent(price, discount, kWorkPlaces);
    return LineSums{Decimal::Multiply(net, itemcount, kAmountPlaces),
                    Decimal::Multiply(itemcount, cost, kAmountPlaces), itemcount - itemdelivered};
}

Decimal PriceWithVat(const Decimal& price, int vatCode) {
    return (price + Decimal::Percent(price, VatRate(vatCode), kWorkPlaces)).Round(kAmountPlaces);
}

Decimal SumWithVat(const Decimal& sum, int vatCode) { return PriceWithVat(sum, vatCode); }

Decimal RoundPriceUp(const Decimal& price) {
    return price.Round(kLineInputPlaces).Round(0, Rounding::Ceiling);
}

Decimal WholeHalfEven(const Decimal& quantity) {
    const Decimal whole = quantity.Round(0, Rounding::TowardZero);
    const Decimal rest = quantity - whole;
    const Decimal half = Decimal::FromUnits(quantity.IsNegative() ? -5 : 5, 1);
    // Anything but a half rounds the ordinary way. At a half, whole is the value cut toward zero:
    // -3.5 gives whole -3, which is odd, so -1 is added to reach -4.
    if (rest != half) return quantity.Round(0);
    // Exactly half way: the even neighbour.
    if (whole.Units() % 2 == 0) return whole;
    return whole + Decimal::FromInteger(quantity.IsNegative() ? -1 : 1);
}

QString PlainNumberText(const Decimal& value, QChar point) {
    QString text = value.ToString();
    // Zeros are trimmed only after a point, so 100 keeps its zeros, 12.500 becomes 12.5 and 3.000
    // becomes 3.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), point);
}

}  // namespace sales
