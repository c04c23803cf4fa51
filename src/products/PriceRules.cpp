/*
 * Works out the product price formula in Decimal. RealCost takes the discount off the cost and
 * adds freight and direct cost. CalculatedPrice adds the mark-ups to the real cost, or keeps the
 * plain cost when there is no mark-up. RoundPrice applies krone rounding, and PriceInclVat adds
 * the rate of a VAT code. FixCapitalNordicLetters repeats a one-letter repair until nothing
 * changes.
 */
#include "products/PriceRules.h"

using namespace db;

namespace products {

Decimal RealCost(const Decimal& cost, const Decimal& discount, const Decimal& freight,
                 const Decimal& directCost) {
    // Cost 100, discount 10, freight 5 and direct cost 2 give 100 - 10 + 5 + 2 = 97.
    return (cost - Decimal::Percent(cost, discount, kPricePlaces) + freight + directCost)
        .Round(kPricePlaces);
}

Decimal CalculatedPrice(const Decimal& cost, const Decimal& realCost, const Decimal& addSum,
                        const Decimal& addPercent) {
    // With no mark-up the result is the cost, not the real cost, so the discount and freight are
    // not applied.
    if (addSum.IsZero() && addPercent.IsZero()) return cost.Round(kPricePlaces);
    return (realCost + addSum + Decimal::Percent(realCost, addPercent, kPricePlaces))
        .Round(kPricePlaces);
}

Decimal RoundPrice(const Decimal& price, bool krone, bool toFour) {
    if (!krone) return price;
    const Decimal p = price.Round(kPricePlaces);
    if (!toFour) return p.Round(0, Rounding::Ceiling);
    const Decimal four = Decimal::FromInteger(4);
    // A whole quotient means p is a multiple of 4. For p = 50.5 the quotient is 12.625, whole is
    // 50 and fours is 12, so the result is 13 * 4 = 52; p = 48 stays 48.
    const Decimal quarter = Decimal::Divide(p, four, kPricePlaces + 2);  // exact
    if (quarter == quarter.Round(0, Rounding::TowardZero)) return p;
    const Decimal whole = p.Round(0, Rounding::TowardZero);
    const Decimal fours = Decimal::Divide(whole, four, 2).Round(0, Rounding::TowardZero);
    return Decimal::Multiply(fours + Decimal::FromInteger(1), four, 0);
}

Decimal ProductVatRate(long long vatCode) {
    static constexpr int rates[] = {25, 15, 12, 8, 0};
    // Codes outside 0 to 4 give a default Decimal rather than indexing past the table.
    if (vatCode < 0 || vatCode > 4) return Decimal();
    return Decimal::FromInteger(rates[vatCode]);
}

Decimal PriceInclVat(const Decimal& price, long long vatCode) {
    return price + Decimal::Percent(price, ProductVatRate(vatCode), kPricePlaces);
}

namespace {

bool LowerAz(QChar c) { return c >= u'a' && c <= u'z'; }
bool UpperAz(QChar c) { return c >= u'A' && c <= u'Z'; }

// Lowers the first `upper` when its neighbours ask for it; true when it did.
bool LowerFirst(QString& text, QChar upper, QChar lower) {
    const qsizetype at = text.indexOf(upper);
    // A letter that is missing or at position 0 has no neighbour before it, so nothing is changed.
    if (at <= 0) return false;
    const QChar before = text.at(at - 1);
    const bool after = at + 1 < text.size() && LowerAz(text.at(at + 1));
    if (LowerAz(before) || (UpperAz(before) && after)) {
        text[at] = lower;
        return true;
    }
    return false;
}

}  // namespace

QString FixCapitalNordicLetters(const QString& text) {
    QString out = text;
    bool changed = true;
    // LowerFirst only looks at the first occurrence of each letter, so the passes repeat. For
    // "aØbØ", the first pass lowers the Ø at 1 and the next pass lowers the one at 3. Each change
    // removes one capital, so the loop ends.
    while (changed) {
        changed = false;
        changed |= LowerFirst(out, QChar(0x00D8), QChar(0x00F8));  // Ø ø
        changed |= LowerFirst(out, QChar(0x00C5), QChar(0x00E5));  // Å å
        changed |= LowerFirst(out, QChar(0x00C6), QChar(0x00E6));  // Æ æ
    }
    return out;
}

}  // namespace products
