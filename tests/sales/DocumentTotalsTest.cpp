#include "SalesFixture.h"
#include "sales/DocumentTotals.h"
#include "sales/DocumentWork.h"

namespace {

class DocumentTotalsTest : public SalesFixture {
  protected:
    std::string Totals(const std::string& table, int id) {
        return Of(table, id, "CONCAT_WS('/',ordertotal,ordercost,orderVAT,profit,weight)");
    }
};

// Totals from the lines, VAT worked out per rate; lines take the document's project,
// subproject, asset, job and company, and a line whose stored sums are wrong is put right.
TEST_F(DocumentTotalsTest, OrderTotalsWithVatPerRate) {
    const int order = OpenNewOrder("status,projectid,systemid,assetid,jobid,companyid",
                                   "'Pågående',11,12,13,14,15");
    const int a =
        AddLine("orderid", order, "A", 100, 3, "discount,cost,weight,sum", "10,50,0.5,999");
    AddLine("orderid", order, "B", 33.33, 1, "VATcode,cost", "1,20");
    AddLine("orderid", order, "C", 10.01, 1, "VATcode", "1");
    AddLine("orderid", order + 1, "X", 1000, 1);  // another order's line
    // The query shows another document's lines: the totals still come from this one's own.
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order + 1));
    ASSERT_TRUE(UpdateDocumentTotals(DocumentKind::Order));
    // 270 at 25 % = 67.50; 43.34 at 15 % = 6.501 -> 6.50.
    EXPECT_EQ(Totals("orders", order), "313.34/170.00/74.00/143.34/1.500");
    EXPECT_EQ(Of("items", a, "CONCAT_WS('/',sum,projectid,subprojectid,assetid,jobid,customerid)"),
              "270/11/12/13/14/15");
    EXPECT_EQ(Items().RecordCount(), 3);
    EXPECT_EQ(sales_.lines().itemsCondition, QStringLiteral("orderid=") + QString::number(order));
    const DocumentTotals shown = ComputeTotals(DocumentKind::Order, Items(), dm_.OrderTable());
    EXPECT_EQ(shown.vatByRate.at(25), Decimal::FromText(u"67.50"));
    EXPECT_EQ(shown.vatByRate.at(15), Decimal::FromText(u"6.50"));
}

// A purchase order's VAT comes from the lines' cost sums.
TEST_F(DocumentTotalsTest, PurchaseOrderVatFromCosts) {
    const int po = Insert("po", "status", "'Bestilt'");
    AddLine("poid", po, "A", 100, 2, "cost", "40");
    Open(DocumentKind::PurchaseOrder, po);
    ASSERT_TRUE(UpdateDocumentTotals(DocumentKind::PurchaseOrder));
    EXPECT_EQ(Totals("po", po), "200.00/80.00/20.00/120.00/0.000");
}

// A fixed price decides profit and VAT whatever the lines hold; ordertotal is still theirs.
// When the last line goes the totals become 0, the fixed price still applying.
TEST_F(DocumentTotalsTest, PriceLockAndLastLineDeleted) {
    const int order = OpenNewOrder("status,pricelock,lockedprice,vatcode", "'Pågående',1,1000,0");
    AddLine("orderid", order, "A", 700, 1, "cost", "600");
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    ASSERT_TRUE(UpdateDocumentTotals(DocumentKind::Order));
    EXPECT_EQ(Totals("orders", order), "700.00/600.00/250.00/400.00/0.000");
    prompter_->Yes();
    ASSERT_TRUE(DeleteLine(DocumentKind::Order));
    EXPECT_EQ(Totals("orders", order), "0.00/0.00/250.00/1000.00/0.000");
    ASSERT_TRUE(dm_.OrderTable().Edit());
    dm_.OrderTable().SetInteger(QStringLiteral("pricelock"), 0);
    ASSERT_TRUE(dm_.OrderTable().Post());
    ASSERT_TRUE(UpdateDocumentTotals(DocumentKind::Order));
    EXPECT_EQ(Totals("orders", order), "0.00/0.00/0.00/0.00/0.000");
}

// Only a line whose values are wrong is written again (the server stamps every change).
TEST_F(DocumentTotalsTest, OnlyWrongLinesAreWritten) {
    const int order = OpenNewOrder();
    int first = 0;
    for (int i = 0; i < 20; ++i) {
        const int id = AddLine("orderid", order, "A", 10, 1);
        if (!first) first = id;
    }
    ASSERT_TRUE(UpdateDocumentTotals(DocumentKind::Order));
    Exec(QStringLiteral("UPDATE items SET updated='2000-01-01'"));
    Exec(QStringLiteral("UPDATE items SET sum=1,updated='2000-01-01' WHERE id=%1").arg(first));
    ASSERT_TRUE(UpdateDocumentTotals(DocumentKind::Order));
    EXPECT_EQ(Count("items", "updated='2000-01-01'"), 19);
    EXPECT_EQ(Of("items", first, "sum"), "10");
    EXPECT_EQ(Of("orders", order, "ordertotal"), "200.00");
}

// A line still being typed is saved by the totals, not dropped when the lines are read again.
TEST_F(DocumentTotalsTest, LineBeingTypedIsSaved) {
    const int order = OpenNewOrder();
    const int line = AddLine("orderid", order, "A", 10, 2);
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    ASSERT_TRUE(Items().Edit());
    Items().SetFloat(QStringLiteral("price"), 20);
    ASSERT_TRUE(UpdateOpenDocumentTotals());
    EXPECT_EQ(Of("items", line, "sum"), "40");
    EXPECT_EQ(Of("orders", order, "ordertotal"), "40.00");
    EXPECT_EQ(Items().AsInteger(QStringLiteral("id")), line);
}

}  // namespace
