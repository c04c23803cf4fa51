// Delivering an order, duplicating it and turning it into a credit order, on the line items'
// own rules.
#include <QDate>

#include "SalesFixture.h"
#include "sales/DocumentTotals.h"
#include "sales/OrderCopy.h"
#include "sales/OrderDelivery.h"
#include "sales/OrderStatus.h"

namespace {

class OrderDeliveryTest : public SalesFixture {
  protected:
    OrderDeliveryTest() {
        AddProduct("SKRUE", 10);
        order_ = OpenNewOrder("ordernumber,status,deliverydate", "'5','Pågående','2026-01-05'");
        line_ = AddLine("orderid", order_, "SKRUE", 100, 3);
    }
    std::string Today() const { return QDate::currentDate().toString("yyyy-MM-dd").toStdString(); }
    int order_ = 0;
    int line_ = 0;
};

// Closing the window of an order nobody delivered keeps the typed delivery date; "Lever ordre"
// sets today whatever it books; closing after a delivery was typed books it and sets today.
TEST_F(OrderDeliveryTest, TheDeliveryDateIsTodayUnlessAClosingRunBookedNothing) {
    ASSERT_TRUE(DeliverOrder(false, true));
    EXPECT_EQ("2026-01-05", Of("orders", order_, "deliverydate"));
    EXPECT_EQ(10, Number("product", 1, "instock"));

    ASSERT_TRUE(DeliverOrder(false, false));
    EXPECT_EQ(Today(), Of("orders", order_, "deliverydate"));
    EXPECT_EQ(Today(), dm_.OrderTable().AsDate("deliverydate").toString("yyyy-MM-dd").toStdString())
        << "the order is read again";

    Exec(
        "UPDATE orders SET deliverydate='2026-01-05'; UPDATE items SET itemdelivered=2, "
        "itemremain=1");
    ASSERT_TRUE(DeliverOrder(false, true));
    EXPECT_EQ(8, Number("product", 1, "instock"));
    EXPECT_EQ(Today(), Of("orders", order_, "deliverydate"));

    prompter_->Yes();
    ASSERT_TRUE(DeliverWholeOrderCommand());
    EXPECT_EQ("Levere alt i ordren?", prompter_->events().back().text);
    EXPECT_EQ(7, Number("product", 1, "instock"));
    EXPECT_EQ(7, Number("product", 1, "insale"));
}

TEST_F(OrderDeliveryTest, WithoutTheRightToWriteOrdersTheDateStays) {
    SetRights("orders=R;\r\nitems=RW;\r\nproduct=RW;\r\n");
    Exec("UPDATE items SET itemdelivered=3, itemremain=0");
    ASSERT_TRUE(DeliverOrder(false, false));
    EXPECT_EQ(7, Number("product", 1, "instock"));
    EXPECT_EQ("2026-01-05", Of("orders", order_, "deliverydate"));
}

// The copy has its own number and status, the twenty columns of the old one and its lines.
TEST_F(OrderDeliveryTest, DuplicateGivesANewOrderWithTheSameHeaderAndLines) {
    Exec(
        "UPDATE orders SET companyid=4, subject='Tak; takrenner', deliveryaddress='Storgata "
        "1\\r\\n0155 Oslo', weight=2.5, currency='EUR' WHERE id=" +
        QString::number(order_));
    AddLine("orderid", order_, "", 50, 2, "producttext,mark", "'Arbeid; montering','B'");
    ASSERT_TRUE(dm_.OrderTable().Refresh());
    ASSERT_TRUE(DuplicateOrder());
    const int copy = static_cast<int>(dm_.OrderTable().AsInteger("id"));
    ASSERT_NE(order_, copy);
    EXPECT_EQ(copy, dm_.OpenDocuments().orderId);
    EXPECT_EQ("6", Of("orders", copy, "ordernumber"));
    EXPECT_EQ("Ikke startet", Of("orders", copy, "status"));
    // A text without a value is copied as an empty text.
    for (const QString& column : OrderCopyColumns()) {
        const std::string c = "IFNULL(" + column.toStdString() + ",'')";
        EXPECT_EQ(Of("orders", order_, c), Of("orders", copy, c)) << column.toStdString();
    }
    EXPECT_EQ(2, Count("items", "orderid=" + std::to_string(copy)));
    EXPECT_EQ(1, Count("items", "productcode='SKRUE' AND orderid=" + std::to_string(copy)));
    EXPECT_EQ("Arbeid; montering", db_.Scalar("SELECT producttext FROM items WHERE mark='B' AND "
                                              "orderid=" +
                                              std::to_string(copy)));
    EXPECT_EQ("400.00", Of("orders", copy, "ordertotal"));
    EXPECT_EQ(2, Count("items", "orderid=" + std::to_string(order_)));
}

TEST_F(OrderDeliveryTest, ACreditOrdersTotalsFollowItsLines) {
    AddLine("orderid", order_, "SKRUE", 90, -1);
    ASSERT_TRUE(UpdateDocumentTotals(DocumentKind::Order));
    EXPECT_EQ("210.00", Of("orders", order_, "ordertotal"));
    prompter_->Yes();
    ASSERT_TRUE(ChangeOrderStatus("Kreditordre"));
    EXPECT_EQ("-3,-1", db_.Scalar("SELECT GROUP_CONCAT(itemcount ORDER BY id) FROM items"));
    EXPECT_EQ("210.00", Of("orders", order_, "ordertotal")) << "not yet saved";
    ASSERT_TRUE(dm_.OrderTable().Post());
    ASSERT_TRUE(UpdateDocumentTotals(DocumentKind::Order));  // as the window's save does
    EXPECT_EQ("-390.00", Of("orders", order_, "ordertotal"));
}

}  // namespace
