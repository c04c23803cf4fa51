#include <QThread>

#include <thread>
#include <vector>

#include "SalesFixture.h"
#include "sales/PurchaseOrderStatus.h"
#include "sales/PurchaseStock.h"

namespace {

class PurchaseOrderStatusTest : public SalesFixture {
  protected:
    // A product with 10 in stock and 3 on order from other purchase orders, and a purchase
    // order with one line of 5 of it, shown as its window shows it.
    void SetUp() override {
        product_ = AddProduct("RØR", 10, "inorder", "3");
        po_ = Insert("po", "status,ordernumber", "'Ikke bestilt','1'");
        line_ = AddLine("poid", po_, "RØR", 100, 5);
        Open(DocumentKind::PurchaseOrder, po_);
    }
    std::string Stock() { return Of("product", product_, "CONCAT(inorder,'/',instock)"); }
    std::string Line() { return Of("items", line_, "CONCAT(itemdelivered,'/',itemremain)"); }
    Table& Po() { return dm_.POTable(); }

    int product_ = 0, po_ = 0, line_ = 0;
};

// One status picked, with the answer to "Oppdatere varelager?" ('y', 'n', '-' when it must not
// be asked, 's' set by the list's "Sett status"), the quantity typed into "Mottatt" before it
// (below 0: none), and the product's inorder/instock afterwards.
struct Step {
    const char* status;
    char answer;
    double received;
    const char* stock;
};

struct StockCase {
    const char* name;
    std::vector<Step> steps;
    const char* line;  // itemdelivered/itemremain at the end
};

// Each step books the difference to what the purchase order booked before; inorder that other
// purchase orders booked is never touched.
TEST_F(PurchaseOrderStatusTest, StockFollowsTheTransitions) {
    const StockCase cases[] = {
        {"ordered then all received",
         {{"Bestilt", 'y', -1, "8/10"}, {"Alt mottatt", 'y', -1, "3/15"}},
         "5/0"},
        {"ordered twice books once",
         {{"Bestilt", 'y', -1, "8/10"},
          {"Ordrebekreftet", '-', -1, "8/10"},
          {"Bestilt", '-', -1, "8/10"}},
         "0/5"},
        {"part then all books the rest",
         {{"Bestilt", 'y', -1, "8/10"},
          {"Delvis mottatt", 'y', 2, "6/12"},
          {"Delvis mottatt", '-', 2, "6/12"},
          {"Alt mottatt", 'y', -1, "3/15"},
          {"Alt mottatt", '-', -1, "3/15"}},
         "5/0"},
        {"all received answered no marks the lines only",
         {{"Alt mottatt", 'n', -1, "3/10"}},
         "5/0"},
        {"all received without ordering leaves others' inorder",
         {{"Alt mottatt", 'y', -1, "3/15"}},
         "5/0"},
        {"ordered answered no, then received",
         {{"Bestilt", 'n', -1, "3/10"}, {"Alt mottatt", 'y', -1, "3/15"}},
         "5/0"},
        {"cancelled gives back what is on order",
         {{"Bestilt", 'y', -1, "8/10"},
          {"Delvis mottatt", 'y', 2, "6/12"},
          {"Kansellert", '-', -1, "3/12"},
          {"Kansellert", '-', -1, "3/12"}},
         "2/3"},
        {"ordered again after cancelling",
         {{"Bestilt", 'y', -1, "8/10"},
          {"Kansellert", '-', -1, "3/10"},
          {"Bestilt", 'y', -1, "8/10"}},
         "0/5"},
        {"the list's status books nothing",
         {{"Bestilt", 's', -1, "3/10"}, {"Alt mottatt", 'y', -1, "3/15"}},
         "5/0"},
        {"part received answered no", {{"Delvis mottatt", 'n', 4, "3/10"}}, "4/1"},
    };
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("UPDATE product SET inorder=3, instock=10"));
        Exec(
            QStringLiteral("UPDATE items SET itemdelivered=0, itemremain=5, po_inorder=0, "
                           "po_instock=0"));
        Exec(QStringLiteral("UPDATE po SET status='Ikke bestilt'"));
        ASSERT_TRUE(Po().Refresh());
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.status);
            if (s.received >= 0) {
                Exec(QStringLiteral("UPDATE items SET itemdelivered=%1, itemremain=5-%1")
                         .arg(s.received));
            }
            if (s.answer == 'y') prompter_->Yes();
            if (s.answer == 'n') prompter_->No();
            const QString status = QString::fromUtf8(s.status);
            if (s.answer == 's') {
                ASSERT_TRUE(SetPurchaseOrderStatus(status));
            } else {
                // As the window does: the picked status stands in the edit.
                ASSERT_TRUE(Po().Edit());
                Po().SetString(QStringLiteral("status"), status);
                ASSERT_TRUE(ChangePurchaseOrderStatus(status));
                if (Po().IsEditing()) {
                    ASSERT_TRUE(Po().Post());  // the next save
                }
            }
            EXPECT_EQ(prompter_->pending(), 0u);
            EXPECT_EQ(Stock(), s.stock);
            EXPECT_EQ(Of("po", po_, "status"), s.status);
        }
        EXPECT_EQ(Line(), c.line);
    }
    EXPECT_TRUE(prompter_->messages().empty());
}

// Lines whose code matches no product, and text lines, book nothing and are asked nothing
// about; a booked product's lastorder and empty firstsale become today.
TEST_F(PurchaseOrderStatusTest, OnlyProductsFoundAreBooked) {
    Exec(QStringLiteral("UPDATE items SET productcode='FINNES IKKE'"));
    AddLine("poid", po_, "", 0, 2);
    ASSERT_TRUE(Po().Edit());
    Po().SetString(QStringLiteral("status"), QStringLiteral("Bestilt"));
    ASSERT_TRUE(ChangePurchaseOrderStatus(QStringLiteral("Bestilt")));  // not asked
    EXPECT_EQ(Stock(), "3/10");
    const std::string quoted = "it''s";
    const int other = AddProduct(quoted, 0);
    AddLine("poid", po_, quoted, 100, 4);
    prompter_->Yes();
    ASSERT_TRUE(ChangePurchaseOrderStatus(QStringLiteral("Alt mottatt")));
    EXPECT_EQ(Of("product", other,
                 "CONCAT(instock,' ',DATE(lastorder)=CURDATE(),' ',"
                 "DATE(firstsale)=CURDATE())"),
              "4 1 1");
    EXPECT_EQ(Stock(), "3/10");
    EXPECT_EQ(Count("items", "itemremain=0"), 3);
}

// A write that fails part-way books nothing: the stock, the lines and the status stay, and the
// reason is shown.
TEST_F(PurchaseOrderStatusTest, AFailureBooksNothing) {
    Exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON items FOR EACH ROW "
                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='nekter'"));
    ASSERT_TRUE(Po().Edit());
    Po().SetString(QStringLiteral("status"), QStringLiteral("Alt mottatt"));
    prompter_->Yes();
    EXPECT_FALSE(ChangePurchaseOrderStatus(QStringLiteral("Alt mottatt")));
    EXPECT_EQ(Stock(), "3/10");
    EXPECT_EQ(Line(), "0/5");
    EXPECT_EQ(Of("po", po_, "status"), "Ikke bestilt");
    EXPECT_EQ(Po().AsString(QStringLiteral("status")), QStringLiteral("Ikke bestilt"));
    ASSERT_EQ(prompter_->messageHeads().size(), 1u);
    EXPECT_EQ(prompter_->messageHeads()[0], QStringLiteral("FEIL: Lageret ble ikke oppdatert"));
}

// Two workstations receiving the same purchase order at once: the second waits for the first
// and then finds nothing left to book.
TEST_F(PurchaseOrderStatusTest, TwoConnectionsReceiveOnce) {
    if (testsupport::OnTestCluster())
        GTEST_SKIP()
            << "one server's row locks; on a cluster the nodes meet at commit (ClusterTest)";
    Connection first, second;
    ASSERT_TRUE(first.Connect(Params()));
    ASSERT_TRUE(second.Connect(Params()));
    ASSERT_TRUE(first.Begin());
    ASSERT_TRUE(
        BookPurchaseStock(first, po_, PurchaseStockStep::FullReceipt, QDate::currentDate()));
    bool secondDone = false;
    std::thread other([&] {
        EXPECT_TRUE(second.Begin());
        EXPECT_TRUE(
            BookPurchaseStock(second, po_, PurchaseStockStep::FullReceipt, QDate::currentDate()));
        EXPECT_TRUE(second.Commit());
        secondDone = true;
    });
    QThread::msleep(200);  // the second waits for the lines this transaction holds
    EXPECT_FALSE(secondDone);
    ASSERT_TRUE(first.Commit());
    other.join();
    EXPECT_EQ(Stock(), "3/15");
    EXPECT_EQ(Of("items", line_, "CONCAT(po_inorder,'/',po_instock)"), "0/5");
}

}  // namespace
