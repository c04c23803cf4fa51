/*
 * Checks the pure arithmetic of sales lines without a database. It covers line sum, cost and
 * remaining quantity with two-place rounding, VAT by code, rounding prices up to whole numbers,
 * half-even rounding of till quantities, and number text without trailing zeros.
 */
#include <gtest/gtest.h>

#include <QString>

#include "QStringPrint.h"
#include "sales/LineAmounts.h"
#include "sales/VatRates.h"

using namespace db;
using namespace sales;

namespace {

// Builds a Decimal from Latin-1 text, so expected values are exact and never pass through a
// double.
Decimal D(const char* text) { return Decimal::FromText(QString::fromLatin1(text)); }

// Inputs and expected results of one line, all written as decimal text.
struct SumsCase {
    const char *price, *discount, *count, *cost, *delivered;
    const char *sum, *sumcost, *remain;
};

// Sums are rounded to two places half away from zero; the discount never touches the cost.
TEST(LineAmountsTest, LineSums) {
    // 90 x 0.0001 = 0.009 rounds to 0.01, while a cost of 0.0033 rounds to 0. 19.99 less 12.5% =
    // 17.49125, x3 = 52.47375 gives 52.47; the cost 0.999 gives 1, and remain is 3 - 1 = 2. 0.005
    // and -0.005 both round away from zero.
    const SumsCase cases[] = {
        {"100", "10", "3", "50", "0", "270", "150", "3"},
        {"100", "10", "0", "50", "0", "0", "0", "0"},
        {"100", "10", "-2", "50", "0", "-180", "-100", "-2"},
        {"90", "0", "0.0001", "33", "0", "0.01", "0", "0.0001"},
        {"19.99", "12.5", "3", "0.333", "1", "52.47", "1", "2"},
        {"0.005", "0", "1", "-0.005", "0", "0.01", "-0.01", "1"},
    };
    for (const SumsCase& c : cases) {
        const LineSums s =
            ComputeLineSums(D(c.price), D(c.discount), D(c.count), D(c.cost), D(c.delivered));
        EXPECT_EQ(s.sum, D(c.sum))
            << c.price << " " << c.count << " " << s.sum.ToString().toStdString();
        EXPECT_EQ(s.sumcost, D(c.sumcost)) << c.cost << " " << s.sumcost.ToString().toStdString();
        EXPECT_EQ(s.remain, D(c.remain)) << c.count;
    }
}

TEST(LineAmountsTest, VatOfCodes) {
    EXPECT_EQ(PriceWithVat(D("100"), 0), D("125"));  // the discount does not enter
    EXPECT_EQ(SumWithVat(D("270"), 0), D("337.5"));
    // Code 1 is 15%, code 3 is 8%, and code 4 has no VAT.
    EXPECT_EQ(SumWithVat(D("10.01"), 1), D("11.51"));  // 11.5115
    EXPECT_EQ(SumWithVat(D("100"), 3), D("108"));
    EXPECT_EQ(SumWithVat(D("100"), 4), D("100"));
    EXPECT_EQ(SumWithVat(D("100"), 9), D("100"));  // unknown code: no VAT
    EXPECT_EQ(VatRate(2), D("12"));
    EXPECT_EQ(VatRate(-1), D("0"));
}

TEST(LineAmountsTest, RoundingUp) {
    // Rounding goes toward positive infinity, so -99.01 becomes -99 and -0.5 becomes 0. Fractions
    // as small as 0.0000001 or 0.0000000001 are dropped rather than rounded up.
    const std::pair<Decimal, const char*> cases[] = {
        {D("99.01"), "100"}, {D("-99.01"), "-99"},
        {D("100"), "100"},   {Decimal::FromDouble(100.0000000001, 10), "100"},
        {D("-0.5"), "0"},    {D("0.0000001"), "0"},
    };
    for (const auto& [price, up] : cases)
        EXPECT_EQ(RoundPriceUp(price), D(up)) << price.ToString().toStdString();
}

TEST(LineAmountsTest, TillQuantitiesAndPlainText) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; negatives mirror this.
    const std::pair<const char*, const char*> cases[] = {
        {"2.5", "2"}, {"3.5", "4"}, {"-2.5", "-2"}, {"2.4", "2"}, {"2.6", "3"}, {"-3.5", "-4"},
    };
    for (const auto& [q, whole] : cases) EXPECT_EQ(WholeHalfEven(D(q)), D(whole)) << q;
    // Trailing zeros and a bare decimal separator are dropped, and the separator may be a comma.
    EXPECT_EQ(PlainNumberText(D("12.500000")), QStringLiteral("12.5"));
    EXPECT_EQ(PlainNumberText(D("0.000100"), QLatin1Char(',')), QStringLiteral("0,0001"));
    EXPECT_EQ(PlainNumberText(D("-3.00")), QStringLiteral("-3"));
}

}  // namespace
