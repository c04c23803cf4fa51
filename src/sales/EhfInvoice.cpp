/*
 * Works out the totals of an EHF invoice and checks modulus 11 numbers. ComputeTotals adds the
 * line amounts per tax category and the fixed-price adjustment into one map. From each category's
 * base it rounds the VAT once and derives the document totals from these. The map is ordered by
 * EhfTaxCategory's operator<, which gives the order of the subtotals.
 */
#include "sales/EhfInvoice.h"

#include <map>

#include "sales/LineAmounts.h"

using namespace db;

namespace sales {

bool EhfTaxCategory::operator<(const EhfTaxCategory& other) const {
    // Ordering by id, then percent: two categories equal in both share one map entry.
    if (id != other.id) return id < other.id;
    return percent < other.percent;
}

void EhfInvoice::ComputeTotals() {
    std::map<EhfTaxCategory, Decimal> taxable;
    lineTotal = Decimal();
    for (const EhfLine& line : lines) {
        lineTotal += line.amount;
        taxable[line.category] += line.amount;
    }
    allowanceTotal = Decimal();
    chargeTotal = Decimal();
    // A negative adjustment is an allowance shown as a positive amount. Its signed value still
    // lowers the taxable base.
    if (!priceAdjustment.IsZero()) {
        if (priceAdjustment.IsNegative())
            allowanceTotal = -priceAdjustment;
        else
            chargeTotal = priceAdjustment;
        taxable[adjustmentCategory] += priceAdjustment;
    }
    subtotals.clear();
    tax = Decimal();
    for (const auto& [category, base] : taxable) {
        // Each category's VAT is rounded once from its whole base: 200.00 at 25 % gives 50.00.
        const Decimal vat = Decimal::Percent(base, category.percent, kAmountPlaces);
        subtotals.push_back({category, base.Round(kAmountPlaces), vat});
        tax += vat;
    }
    taxExclusive = lineTotal - allowanceTotal + chargeTotal;
    taxInclusive = taxExclusive + tax;
}

bool HasMod11CheckDigit(const QString& digits) {
    if (digits.size() < 2) return false;
    // Non-digits and all-zero numbers are rejected.
    if (DigitsOf(digits) != digits || digits.count(QLatin1Char('0')) == digits.size()) return false;
    int sum = 0;
    int weight = 2;
    // Weights 2 to 7 repeat leftwards from the digit before the check digit. In "19", 1 × 2 = 2,
    // and (11 − 2) % 11 = 9 matches the last digit.
    for (qsizetype i = digits.size() - 2; i >= 0; --i) {
        sum += digits[i].digitValue() * weight;
        weight = weight == 7 ? 2 : weight + 1;
    }
    // A remainder of 0 gives check digit 0. A remainder of 1 gives 10, which no digit matches, so
    // the number is rejected.
    const int check = (11 - sum % 11) % 11;
    return check < 10 && digits.back().digitValue() == check;
}

QString DigitsOf(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    return digits;
}

}  // namespace sales
