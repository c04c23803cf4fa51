#include <QThread>

#include <thread>

#include "SalesFixture.h"
#include "SchemaParams.h"
#include "sales/Deliveries.h"

namespace {

class DeliveriesTest : public SalesFixture {
  protected:
    std::string Stock(int product) { return Of("product", product, "CONCAT(instock,'/',insale)"); }
    std::string Line(int line) {
        return Of("items", line, "CONCAT_WS('/',itemdelivered,itemremain,volume)");
    }
    void TypeDelivered(int line, double delivered) {
        ASSERT_TRUE(Items().Locate(QStringLiteral("id"), line));
        ASSERT_TRUE(Items().Edit());
        Items().SetFloat(QStringLiteral("itemdelivered"), delivered);
        ASSERT_TRUE(Items().Post());
    }
};

// A partial delivery books what was typed, a full one the rest; booking again books nothing.
TEST_F(DeliveriesTest, PartialThenFull) {
    const int product = AddProduct("RØR", 10);
    const int order = OpenNewOrder();
    const int line = AddLine("orderid", order, "RØR", 100, 5);
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    TypeDelivered(line, 3);
    ASSERT_TRUE(BookDeliveries(false, QDate(2026, 3, 4)));
    EXPECT_EQ(Stock(product), "7/7");
    EXPECT_EQ(Line(line), "3/2/3");
    EXPECT_EQ(Of("product", product, "DATE(lastsale)"), "2026-03-04");
    bool booked = true;
    ASSERT_TRUE(BookDeliveries(false, {}, &booked));
    EXPECT_FALSE(booked);
    EXPECT_EQ(Stock(product), "7/7");
    ASSERT_TRUE(BookDeliveries(true, {}, &booked));
    EXPECT_TRUE(booked);
    EXPECT_EQ(Stock(product), "5/5");
    EXPECT_EQ(Line(line), "5/0/5");
    ASSERT_TRUE(BookDeliveries(true));
    EXPECT_EQ(Stock(product), "5/5");
}

// A credit line books its negative quantity once, back into stock; a code with quotes is
// quoted and reaches only its own product.
TEST_F(DeliveriesTest, CreditLineAndQuotedCode) {
    const std::string quoted = "it''s \\\\\" x";  // it's \" x
    const int product = AddProduct(quoted, 10);
    const int other = AddProduct("it", 10);
    const int order = OpenNewOrder();
    const int credit = AddLine("orderid", order, quoted, 100, -2);
    AddLine("orderid", order, quoted, 100, 1);
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    ASSERT_TRUE(BookDeliveries(true));
    ASSERT_TRUE(BookDeliveries(true));
    EXPECT_EQ(Stock(product), "11/11");
    EXPECT_EQ(Stock(other), "10/10");
    EXPECT_EQ(Line(credit), "-2/0/-2");
}

// Another workstation delivering the same product at the same moment: both bookings count.
TEST_F(DeliveriesTest, TwoConnectionsAtOnce) {
    if (testsupport::OnTestCluster())
        GTEST_SKIP()
            << "one server's row locks; on a cluster the nodes meet at commit (ClusterTest)";
    const int product = AddProduct("P", 100);
    const int order = OpenNewOrder();
    AddLine("orderid", order, "P", 1, 3);
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    Connection other;
    ASSERT_TRUE(other.Connect(Params()));
    Connection& mine = dm_.connection();
    ASSERT_TRUE(mine.Begin());
    ASSERT_TRUE(BookDeliveries(true));  // inside this connection's open transaction
    std::thread second([&] {
        EXPECT_TRUE(other.Exec(QStringLiteral(
            "UPDATE product SET instock=instock-2, insale=insale-2 WHERE productcode='P'")));
    });
    QThread::msleep(200);  // the other statement waits for this transaction's row lock
    ASSERT_TRUE(mine.Commit());
    second.join();
    EXPECT_EQ(Stock(product), "95/95");
}

// A connection lost in the middle of a delivery books nothing: neither stock nor lines.
TEST_F(DeliveriesTest, LostConnectionBooksNothing) {
    const int first = AddProduct("A", 10);
    const int second = AddProduct("B", 10);
    const int order = OpenNewOrder();
    const int lineA = AddLine("orderid", order, "A", 1, 2);
    const int lineB = AddLine("orderid", order, "B", 1, 3);
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    Connection killer;
    ASSERT_TRUE(killer.Connect(testsupport::SameServerAs(Params(), dm_.connection())));
    int posts = 0;
    const Subscription kill = Items().BeforePost().Add([&](Dataset&, Veto&) {
        if (++posts == 2) {
            EXPECT_TRUE(killer.Exec(QStringLiteral("KILL ") +
                                    QString::number(dm_.connection().ThreadId())));
        }
    });
    EXPECT_FALSE(BookDeliveries(true));
    EXPECT_EQ(Stock(first), "10/10");
    EXPECT_EQ(Stock(second), "10/10");
    EXPECT_EQ(Line(lineA), "0/2");
    EXPECT_EQ(Line(lineB), "0/3");
    ASSERT_EQ(prompter_->messageHeads().size(), 1u);
    EXPECT_EQ(prompter_->messageHeads()[0], QStringLiteral("FEIL: Leveringen ble ikke bokført"));
}

// A user who may not write the lines books nothing.
TEST_F(DeliveriesTest, NoWriteRightBooksNothing) {
    const int product = AddProduct("A", 10);
    const int order = OpenNewOrder();
    AddLine("orderid", order, "A", 1, 2);
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    SetRights(QStringLiteral("items=R;\r\norders=RW;\r\n"));
    ASSERT_TRUE(BookDeliveries(true));
    EXPECT_EQ(Stock(product), "10/10");
}

}  // namespace
