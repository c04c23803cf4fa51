// The order status summary over the orders the list shows.
#include <gtest/gtest.h>

#include "ModuleTest.h"
#include "sales/DocumentSummary.h"
#include "sales/OrderFilters.h"

using namespace sales;

namespace {

class OrderSummaryTest : public testsupport::ModuleTest {};

TEST_F(OrderSummaryTest, SumsTheOrdersShownExactly) {
    // Only three rows pass the open-orders filter (count 3), so the 'Ferdig' row's 500/125/100
    // stays out of every sum, and the row of NULLs counts as an order but adds nothing.
    Exec(
        "INSERT INTO orders (status, ordertotal, orderVAT, profit) VALUES "
        "('Pågående', 1234567.89, 308641.97, 234567.89), ('Utsatt', 0.11, 0.03, -0.01),"
        "('Ferdig', 500, 125, 100), ('Pågående', NULL, NULL, NULL)");
    ASSERT_TRUE(SetOrderListFilter(dm_.OrderTable(), OpenOrdersCondition()));
    const frame::Result<OrderSummary> s = SummarizeOrders(dm_.OrderTable());
    ASSERT_TRUE(s) << s.error().Message().toStdString();
    EXPECT_EQ("Sum 3 ordrer:", s->CountText());
    // 1234567.89 + 0.11 = 1234568.00, exact to the cent.
    EXPECT_EQ("1234568.00", s->total.ToString());
    // Total plus VAT: 1234568.00 + 308641.97 + 0.03 = 1543210.00.
    EXPECT_EQ("1543210.00", s->totalWithVat.ToString());
    // 234567.89 - 0.01: the 'Utsatt' row's negative profit is subtracted.
    EXPECT_EQ("234567.88", s->profit.ToString());
    // 234567.88 / 1234568.00 is 18.99999... %, rounded to two decimals.
    EXPECT_EQ("19.00", s->ProfitPercent().ToString());
}

TEST_F(OrderSummaryTest, AnEmptyListShowsNoOrdersAndZeroes) {
    ASSERT_TRUE(SetOrderListFilter(dm_.OrderTable(), "status='Faktura'"));
    const frame::Result<OrderSummary> s = SummarizeOrders(dm_.OrderTable());
    ASSERT_TRUE(s);
    EXPECT_EQ("Sum 0 ordrer:", s->CountText());
    // With no rows shown, each sum is zero, written with a decimal comma.
    for (const db::Decimal& amount : {s->total, s->totalWithVat, s->profit})
        EXPECT_EQ("0,00", amount.NorwegianText());
    EXPECT_EQ("0.00", s->ProfitPercent().ToString());
}

// The last argument is the number of decimals: 400 of 1000 gives 40.0, 1 of 3 gives 33.33.
TEST(ProfitPercent, IsZeroWhenTheTotalIsNotAboveZero) {
    using db::Decimal;
    EXPECT_EQ("40.0",
              ProfitPercent(Decimal::FromText(u"400"), Decimal::FromText(u"1000"), 1).ToString());
    EXPECT_EQ("33.33",
              ProfitPercent(Decimal::FromText(u"1"), Decimal::FromText(u"3"), 2).ToString());
    // A total of zero or below gives zero, whatever the profit.
    EXPECT_EQ("0.0",
              ProfitPercent(Decimal::FromText(u"-50"), Decimal::FromText(u"0"), 1).ToString());
    EXPECT_EQ("0.00",
              ProfitPercent(Decimal::FromText(u"5"), Decimal::FromText(u"-10"), 2).ToString());
}

}  // namespace
