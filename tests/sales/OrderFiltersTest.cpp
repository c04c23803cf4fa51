// The order list's filters, each on the same orders; typed texts and initials are quoted.
#include <gtest/gtest.h>

#include "ModuleTest.h"
#include "sales/OrderFilters.h"
#include "sales/SalesModule.h"

using namespace sales;

namespace {

// Seven orders, one per status plus order 17 in "Balanse". The current user is 3, with initials
// OH. persons is a comma list of initials.
class OrderFiltersTest : public testsupport::ModuleTest {
  protected:
    OrderFiltersTest() {
        ctx_.logon().CurrentUserId = 3;
        ctx_.logon().CurrentInitials = "OH";
        Exec(
            "INSERT INTO orders (ordernumber, status, userid, persons, companyid, subject) VALUES "
            "('1', 'Ikke startet', 3, '', 5, 'Trapp til O''Brien'),"
            "('2', 'Pågående', 4, 'KN,OH', 6, 'Tak'),"
            "('3', 'Utsatt', 4, 'KN', 5, 'Kjøkken a\\\\b'),"
            "('4', 'Ferdig', 3, '', 6, 'Bad'),"
            "('5', 'Faktura', 4, 'OH', 5, 'Garasje'),"
            "('6', 'Kontant', 4, '', 6, 'Kontantsalg'),"
            "('17', 'Balanse', 4, '', 6, 'Utjevning')");
        EXPECT_TRUE(dm_.OpenTableWithRights(dm_.OrderTable(), false, false));
    }
    // The order numbers the list shows.
    QString Shown() {
        // Lists the ordernumber of each row the table holds, in its order, so the result shows
        // what the applied filter let through.
        Table& t = dm_.OrderTable();
        QStringList numbers;
        for (int row = 0; row < t.RecordCount(); ++row) numbers << t.TextAt(row, "ordernumber");
        return numbers.join(',');
    }
    SalesModule sales_{dm_};
};

// Worked case, MineInvolved gives "1,2,4,5": orders 1 and 4 have userid 3, and 2 and 5 name OH in
// persons. Order 3 names only KN. MineOpen drops the finished 4 and invoiced 5. Only All shows the
// Balanse order 17.
TEST_F(OrderFiltersTest, EachFilterShowsItsOrders) {
    const struct {
        OrderListFilter filter;
        const char* shown;
    } cases[] = {
        {OrderListFilter::Open, "1,2,3"},   {OrderListFilter::NotStarted, "1"},
        {OrderListFilter::InProgress, "2"}, {OrderListFilter::Postponed, "3"},
        {OrderListFilter::Finished, "4"},   {OrderListFilter::Invoiced, "5"},
        {OrderListFilter::Cash, "6"},       {OrderListFilter::MineInvolved, "1,2,4,5"},
        {OrderListFilter::MineOpen, "1,2"}, {OrderListFilter::All, "1,2,3,4,5,6,17"},
    };
    for (const auto& c : cases) {
        // The filter's SQL is printed if a case fails.
        SCOPED_TRACE(OrderListFilterSql(c.filter, dm_.connection(), ctx_.logon()).toStdString());
        ASSERT_TRUE(ApplyOrderListFilter(c.filter));
        EXPECT_EQ(c.shown, Shown());
        EXPECT_EQ(c.filter != OrderListFilter::All, dm_.OrderTable().Filtered());
    }
    // "Denne leverandøren": the company of the order the list stands on.
    ASSERT_TRUE(dm_.OrderTable().Locate("ordernumber", "2"));
    ASSERT_TRUE(ApplyOrderListFilter(OrderListFilter::Customer));
    EXPECT_EQ("2,4,6,17", Shown());
}

// Initials and search texts with quotes, backslashes and wildcards are the user's text, never
// SQL; "Mine involverte" also goes to the SQL window.
TEST_F(OrderFiltersTest, SearchTextsAndInitialsAreQuoted) {
    QStringList toSqlWindow;
    // Collects each SQL text sent to the SQL window.
    dm_.SetSqlWindowSink([&](const QString& sql) { toSqlWindow << sql; });
    const struct {
        const char* typed;
        const char* shown;
    } searches[] = {
        {"O'Brien", "1"}, {"a\\b", "3"}, {"1", "1,17"}, {"' OR '1'='1", ""}, {"Kj_kken", "3"},
    };
    // "1" finds order 1 and order 17 by substring. The injection text finds nothing. "a\b" finds
    // order 3's stored backslash. The underscore in "Kj_kken" still matches the ø of order 3's
    // "Kjøkken".
    for (const auto& s : searches) {
        SCOPED_TRACE(s.typed);
        prompter_->Input(s.typed);
        ASSERT_TRUE(SearchOrdersCommand());
        EXPECT_EQ(s.shown, Shown());
    }
    prompter_->Input("");
    EXPECT_FALSE(SearchOrdersCommand()) << "an empty text filters nothing";

    // Initials with a quote: order 3 names O'H and now joins the user's own 1 and 4. Order 2 and
    // 5's OH no longer match.
    ctx_.logon().CurrentInitials = "O'H";
    Exec("UPDATE orders SET persons = 'O''H' WHERE ordernumber = '3'");
    ASSERT_TRUE(ApplyOrderListFilter(OrderListFilter::MineInvolved));
    EXPECT_EQ("1,3,4", Shown());
    ASSERT_EQ(1, toSqlWindow.filter("persons like").size());
    // The quote reaches the SQL window escaped with a backslash inside the LIKE pattern.
    EXPECT_TRUE(toSqlWindow.last().contains("'%O\\'H%'")) << toSqlWindow.last().toStdString();
    // The sink captures a local list, so it is cleared before the test ends.
    dm_.SetSqlWindowSink({});
}

}  // namespace
