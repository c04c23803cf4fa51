// The statuses of an order and their side effects: the invoice made of an order, the credit
// order, and the previous status kept when the user says no.
#include <gtest/gtest.h>

#include <QDate>

#include "ModuleTest.h"
#include "sales/InvoiceDefaults.h"
#include "sales/OrderStatus.h"
#include "sales/SalesModule.h"

using namespace sales;

namespace {

// The constructor logs on as user 3, sets the default payment terms, and seeds two "Pågående"
// orders: 7 with full terms and three lines (3, -1 and 0 of an item), and 8 with empty terms and
// one line of 2; the invoice table already holds ordernumber '41', and the tests expect the next
// invoice to get '42'.
class OrderStatusTest : public testsupport::ModuleTest {
  protected:
    OrderStatusTest() {
        // The invoice's "user" column is expected to be 3 while the order's userid is 4, so the
        // invoice takes "user" from the logon and userid from the order.
        ctx_.logon().CurrentUserId = 3;
        // Order 8 has no payment terms, so this setting is what its invoice gets: "14 dager" and a
        // payment date 14 days on.
        ctx_.config().WriteKey("STANDARD", "FakturaDager", "14 dager");
        Exec(
            "INSERT INTO invoice (ordernumber) VALUES ('41');"
            "INSERT INTO orders (id, ordernumber, status, companyid, external_contact, userid, "
            "subject, deliveryaddress, payment, vatcode, currency, ordertotal, orderVAT, profit, "
            "projectid, pricelock, lockedprice, weight) VALUES "
            "(7, '12', 'Pågående', 5, 6, 4, 'Tak', 'Storgata 1\\r\\n0155 Oslo', '30 dager', 2, "
            "'EUR', 390, 46.80, 90, 8, 1, 400, 12.5),"
            "(8, '13', 'Pågående', 5, 0, 4, 'Annen', '', '', 0, 'NOK', 0, 0, 0, 0, 0, 0, 0);"
            "INSERT INTO items (orderid, price, itemcount, itemdelivered, cost, `sum`, sumcost, "
            "itemremain) VALUES (7, 100, 3, 1, 70, 300, 210, 2), (7, 90, -1, 0, 60, -90, -60, -1),"
            "(7, 10, 0, 0, 0, 0, 0, 0), (8, 5, 2, 0, 2, 10, 4, 2)");
        // The list shows the open orders, as it starts.
        EXPECT_TRUE(dm_.OpenTableWithRights(dm_.OrderTable(), false, false));
        // The status changes act on the order table's current row, so this makes order 7 the order
        // under test.
        EXPECT_TRUE(dm_.OrderTable().Locate("id", 7));
    }
    // Reads order 7 straight from the server, so it shows only what has been saved, not an
    // unposted edit.
    QString Order(const QString& column) {
        return ScalarText("SELECT " + column + " FROM orders WHERE id=7");
    }
    // Joins a column of an order's lines in id order; the tests read "NULL" when no line has a
    // value.
    QString Lines(const QString& column, const QString& order = "7") {
        return ScalarText("SELECT GROUP_CONCAT(" + column +
                          " ORDER BY id) FROM items WHERE "
                          "orderid=" +
                          order);
    }
    // Members are built before the constructor body runs, so the sales module exists on dm_ before
    // the rows are seeded and the table opened.
    SalesModule sales_{dm_};
};

// The unsaved subject must reach both the saved order and the invoice, so the pending edit is
// saved as part of the change.
TEST_F(OrderStatusTest, YesToCreateInvoiceMakesAnInvoiceOnTheOrdersLines) {
    ASSERT_TRUE(dm_.OrderTable().Edit());
    dm_.OrderTable().SetString("subject", "Tak og takrenner");  // typed, not yet saved
    prompter_->Yes();
    ASSERT_TRUE(ChangeOrderStatus("Faktura"));
    // Exactly one question is asked, and it is the invoice question.
    ASSERT_EQ(1u, prompter_->events().size());
    EXPECT_EQ("Opprette faktura?", prompter_->events()[0].text);

    EXPECT_EQ("Faktura", Order("status"));
    EXPECT_EQ("Tak og takrenner", Order("subject"));
    EXPECT_EQ(7, dm_.OrderTable().AsInteger("id")) << "the invoiced order stays shown";
    EXPECT_EQ("Faktura", dm_.OrderTable().AsString("status"));
    Table& invoices = dm_.InvoiceTable();
    // The invoice table's current row is the new invoice: the seeded '41' plus one.
    ASSERT_EQ("42", invoices.AsString("ordernumber")) << "the invoice table stands on it";
    const QString id = invoices.AsString("id");
    auto invoice = [&](const QString& column) {
        return ScalarText("SELECT " + column + " FROM invoice WHERE id=" + id);
    };
    // paymentdate is today plus 30 because order 7's terms are "30 dager"; lockedprice and weight
    // come back in the server's decimal format.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const struct {
        const char* column;
        QString value;
    } expected[] = {
        {"status", "Ikke fakturert"},
        {"orderdate", today},
        {"paymentdate", QDate::currentDate().addDays(30).toString("yyyy-MM-dd")},
        {"payment", "30 dager"},
        {"companyid", "5"},
        {"external_contact", "6"},
        {"userid", "4"},
        {"subject", "Tak og takrenner"},
        {"deliveryaddress", "Storgata 1\r\n0155 Oslo"},
        {"vatcode", "2"},
        {"currency", "EUR"},
        {"projectid", "8"},
        {"pricelock", "1"},
        {"lockedprice", "400.00"},
        {"weight", "12.500"},
        {"ordertotal", "390.00"},
        {"orderVAT", "46.80"},
        {"user", "3"},
    };
    // Each column is compared on its own, so a failure names the column.
    for (const auto& e : expected) EXPECT_EQ(e.value, invoice(e.column)) << e.column;
    EXPECT_EQ("NULL", invoice("deliverydate")) << "the order's own delivery date";
    // Every line of the order belongs to both; the other order's line to neither invoice.
    EXPECT_EQ("7,7,7", Lines("orderid"));
    // All three lines of order 7, including the one with count 0, carry the new invoice's id.
    EXPECT_EQ(id + "," + id + "," + id, Lines("invoiceid"));
    EXPECT_EQ("NULL", Lines("invoiceid", "8"));
}

// Order 8's empty terms fall back to the "14 dager" setting, giving today plus 14.
TEST_F(OrderStatusTest, AnOrderWithoutTermsLeavesTheInvoiceThoseOfTheSetting) {
    ASSERT_TRUE(dm_.OrderTable().Locate("id", 8));
    prompter_->Yes();
    ASSERT_TRUE(ChangeOrderStatus("Faktura"));
    const QString id = dm_.InvoiceTable().AsString("id");
    EXPECT_EQ("14 dager", ScalarText("SELECT payment FROM invoice WHERE id=" + id));
    EXPECT_EQ(QDate::currentDate().addDays(14).toString("yyyy-MM-dd"),
              ScalarText("SELECT paymentdate FROM invoice WHERE id=" + id));
}

// No, or closing the question, leaves the order as it was: no invoice, the previous status.
TEST_F(OrderStatusTest, NoToCreateInvoicePutsThePreviousStatusBack) {
    // Runs once with a No answer and once with the question closed; each round starts a fresh edit
    // and cancels it, so the next round begins from the saved row.
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "no");
        ASSERT_TRUE(dm_.OrderTable().Edit());
        // The status already stands in the edit before the call, so ChangeOrderStatus must itself
        // write "Pågående" back.
        dm_.OrderTable().SetString("status", "Faktura");  // the drop-down wrote it
        close ? prompter_->CloseYesNo() : prompter_->No();
        // A declined question still returns true; only a failure returns false.
        ASSERT_TRUE(ChangeOrderStatus("Faktura"));
        EXPECT_EQ("Pågående", dm_.OrderTable().AsString("status"));
        dm_.OrderTable().Cancel();
    }
    // Only the seeded invoice row exists.
    EXPECT_EQ("1", ScalarText("SELECT COUNT(*) FROM invoice"));
    EXPECT_EQ("Pågående", Order("status"));
    EXPECT_EQ("NULL", Lines("DISTINCT invoiceid"));
}

// A failure half-way keeps nothing: no invoice, no invoice id on the lines, the status as it
// was, and the server's reason shown.
TEST_F(OrderStatusTest, AFailedInvoiceLeavesNothingBehind) {
    // The trigger makes every update of items fail with its message, so the step that puts the
    // invoice id on the lines fails after the invoice is begun.
    Exec(
        "CREATE TRIGGER locked BEFORE UPDATE ON items FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Linjene er sperret'");
    prompter_->Yes();
    EXPECT_FALSE(ChangeOrderStatus("Faktura"));
    ASSERT_EQ(1u, prompter_->messages().size());
    EXPECT_TRUE(prompter_->messages()[0].contains("Linjene er sperret"));
    EXPECT_EQ("1", ScalarText("SELECT COUNT(*) FROM invoice"));
    EXPECT_EQ("Pågående", Order("status"));
    EXPECT_EQ(7, dm_.OrderTable().AsInteger("id")) << "the list stands on the order again";
    EXPECT_EQ("Pågående", dm_.OrderTable().AsString("status"));
    EXPECT_EQ("NULL", Lines("DISTINCT invoiceid"));
    // No transaction is left open after the failure.
    EXPECT_FALSE(dm_.connection().InTransaction());
    // With the trigger gone the same change succeeds and still gets '42'.
    Exec("DROP TRIGGER locked");
    prompter_->Yes();
    ASSERT_TRUE(ChangeOrderStatus("Faktura"));
    EXPECT_EQ("42", dm_.InvoiceTable().AsString("ordernumber")) << "the number was not used up";
}

// Order 7's lines are 3, -1 and 0; only the positive count is negated.
TEST_F(OrderStatusTest, ACreditOrderNegatesThePositiveQuantitiesOnce) {
    // Answering No leaves the lines and the status as they were.
    prompter_->No();
    ASSERT_TRUE(ChangeOrderStatus("Kreditordre"));
    EXPECT_EQ("Pågående", dm_.OrderTable().AsString("status"));
    EXPECT_EQ("3,-1,0", Lines("itemcount"));

    // With Yes, itemcount 3 becomes -3, and itemremain is itemcount minus itemdelivered: -3 - 1 =
    // -4; the -1 line stays -1.
    prompter_->Yes();
    ASSERT_TRUE(ChangeOrderStatus("Kreditordre"));
    EXPECT_EQ("Gjør ordren om til kreditordre?", prompter_->events().back().text);
    EXPECT_EQ("Kreditordre", dm_.OrderTable().AsString("status"));
    EXPECT_EQ("-3,-1,0", Lines("itemcount"));
    EXPECT_EQ("-300,-90,0", Lines("`sum`"));
    EXPECT_EQ("-210,-60,0", Lines("sumcost"));
    EXPECT_EQ("-4,-1,0", Lines("itemremain"));
    EXPECT_EQ("2", Lines("itemcount", "8")) << "another order's line";
    // No positive count is left, so a second conversion finds nothing to negate.
    ASSERT_TRUE(MakeCreditOrder());
    EXPECT_EQ("-3,-1,0", Lines("itemcount")) << "converting again changes nothing";

    // Another status picked in the same edit gives the lines back, as cancelling it does.
    ASSERT_TRUE(ChangeOrderStatus("Utsatt"));
    // The lines are restored: itemcount 3 again and itemremain 3 - 1 = 2.
    EXPECT_EQ("3,-1,0", Lines("itemcount"));
    EXPECT_EQ("2,-1,0", Lines("itemremain"));
    prompter_->Yes();
    ASSERT_TRUE(ChangeOrderStatus("Kreditordre"));
    // Cancelling the edit after a second conversion restores the lines and the status as well.
    dm_.OrderTable().Cancel();
    EXPECT_EQ("3,-1,0", Lines("itemcount"));
    EXPECT_EQ("Pågående", dm_.OrderTable().AsString("status"));
}

// The statuses other than invoice and credit order ask nothing.
TEST_F(OrderStatusTest, OtherStatusesAreSetInTheEditAndFinishedIsSaved) {
    EXPECT_EQ(10, OrderStatuses().size());
    EXPECT_EQ("Venter på kontroll", OrderStatuses()[4]);
    // The picked status stays in the open edit and is not saved yet.
    ASSERT_TRUE(ChangeOrderStatus("Utsatt"));
    EXPECT_EQ(DatasetState::Edit, dm_.OrderTable().State());
    EXPECT_EQ("Pågående", Order("status")) << "saved with the next save";
    // SetOrderFinished saves "Ferdig" at once.
    ASSERT_TRUE(SetOrderFinished());
    EXPECT_EQ("Ferdig", Order("status"));
    EXPECT_TRUE(prompter_->events().empty());
}

// Cases: 1 March + 120 days is 29 June; "Fri måned og 30 dager" from 1 March is 31 March + 30 = 30
// April; from the leap day, end of February is the same day, +30 = 30 March; terms that do not
// begin with a number followed by "dager", such as "Kontant", "", "1", or "1000 dager", return the
// date itself.
TEST(DueDate, TheNumberTheTermsBeginWithInDaysOrFromTheEndOfTheMonth) {
    const QDate march1(2026, 3, 1);
    const QDate leapDay(2028, 2, 29);
    const QDate newYearsEve(2026, 12, 31);
    const struct {
        QDate date;
        const char* terms;
        QDate due;
    } cases[] = {
        {march1, "14 dager", QDate(2026, 3, 15)},
        {march1, "7 dager", QDate(2026, 3, 8)},
        {march1, "30 dager", QDate(2026, 3, 31)},
        {march1, "120 dager", QDate(2026, 6, 29)},
        {march1, "1000 dager", march1},
        {march1, "Kontant", march1},
        {march1, "Omgående", march1},
        {march1, "Fri måned og 30 dager", QDate(2026, 4, 30)},
        {march1, "Fri måned", QDate(2026, 3, 31)},
        {march1, "", march1},
        {march1, "1", march1},
        {leapDay, "1 dager", QDate(2028, 3, 1)},
        {leapDay, "Fri måned og 30 dager", QDate(2028, 3, 30)},
        {QDate(2028, 2, 1), "Fri måned og 10 dager", QDate(2028, 3, 10)},
        {newYearsEve, "14 dager", QDate(2027, 1, 14)},
        {newYearsEve, "Fri måned og 30 dager", QDate(2027, 1, 30)},
    };
    // A failure prints the terms and the start date.
    for (const auto& c : cases)
        EXPECT_EQ(c.due, DueDate(c.date, c.terms))
            << c.terms << " " << c.date.toString().toStdString();
}

}  // namespace
