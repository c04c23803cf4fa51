/*
 * Tests the sales line rules: a new line takes the open document's id and the line defaults, and
 * its post computes sum, cost, remaining quantity and VAT values. A line delete asks for
 * confirmation unless ConfirmDeleteSuspended is in scope. A document id of 0 shows no lines, and
 * the grid looks up document and project numbers. A query that fails closes without any message.
 */
#include <QDate>

#include "SalesFixture.h"
#include "sales/DocumentWork.h"

namespace {

class ItemRulesTest : public SalesFixture {};

// A new line joins the open document and takes the line defaults; its post computes the sums
// and the calculated fields follow.
TEST_F(ItemRulesTest, NewLineDefaultsSumsAndVat) {
    const int order = OpenNewOrder();
    // These defaults must be set before Append, because the new line takes them when it is
    // created.
    sales_.lines().defaultVatCode = 0;
    sales_.lines().takeOutProjectId = 4;
    ASSERT_TRUE(Items().Append());
    Items().SetString(QStringLiteral("productcode"), QStringLiteral("A"));
    Items().SetFloat(QStringLiteral("price"), 100);
    Items().SetFloat(QStringLiteral("discount"), 10);
    Items().SetFloat(QStringLiteral("itemcount"), 3);
    Items().SetFloat(QStringLiteral("cost"), 50);
    Items().SetString(QStringLiteral("mark"), QStringLiteral("Kjøkken"));
    ASSERT_TRUE(Items().Post());
    const int id = static_cast<int>(Items().AsInteger(QStringLiteral("id")));
    EXPECT_EQ(Of("items", id, "orderid"), std::to_string(order));
    EXPECT_EQ(Of("items", id, "CONCAT(poid,offerid,invoiceid,assetid,usertag)"), "00000");
    // The 4 is takeOutProjectId and the final 0 is the default VAT code set above.
    EXPECT_EQ(Of("items", id, "CONCAT(projectid,user,usergroup,rwx_all,VATcode)"), "47300");
    EXPECT_EQ(Of("items", id, "DATE(date)"),
              QDate::currentDate().toString(Qt::ISODate).toStdString());
    // Sum is 100 less 10% = 90, times 3 = 270. Cost is 50 x 3 = 150 with no discount. Nothing is
    // delivered, so remain equals the count of 3.
    EXPECT_EQ(Of("items", id, "CONCAT(sum,'/',sumcost,'/',itemremain)"), "270/150/3");
    // priceVAT uses the undiscounted price: 100 x 1.25 = 125. sumVAT is 270 x 1.25 = 337.5.
    EXPECT_EQ(Items().AsDecimal(QStringLiteral("priceVAT")), Decimal::FromInteger(125));
    EXPECT_EQ(Items().AsDecimal(QStringLiteral("sumVAT")), Decimal::FromText(u"337.5"));
    EXPECT_EQ(sales_.lines().lastMark, QStringLiteral("Kjøkken"));
}

// "Slette denne varelinjen?" guards a delete while ConfirmDelete is on.
TEST_F(ItemRulesTest, DeleteAsksWhileConfirmDeleteIsOn) {
    const int order = OpenNewOrder();
    AddLine("orderid", order, "A", 1, 1);
    AddLine("orderid", order, "B", 1, 1);
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    // The answers are queued in order: the first delete gets No and is refused, the second gets
    // Yes. The third delete runs while confirmation is suspended, so it asks nothing and only two
    // questions are recorded.
    prompter_->No().Yes();
    EXPECT_FALSE(Items().Delete());
    EXPECT_TRUE(Items().Delete());
    {
        const ConfirmDeleteSuspended quiet;
        EXPECT_TRUE(Items().Delete());
    }
    EXPECT_EQ(Count("items"), 0);
    ASSERT_EQ(prompter_->events().size(), 2u);
    EXPECT_EQ(prompter_->events()[0].text, QStringLiteral("Slette denne varelinjen?"));
    EXPECT_FALSE(prompter_->events()[0].defaultYes);
}

// An empty document id lists no lines, never every line of every document.
TEST_F(ItemRulesTest, EmptyDocumentIdListsNoLines) {
    // One line belongs to order 0, one has no document column set, and one belongs to order 3.
    AddLine("orderid", 0, "A", 1, 1);
    Insert("items", "productcode", "'B'");
    AddLine("orderid", 3, "C", 1, 1);
    ASSERT_TRUE(Items().Open());  // as the sales rules leave it
    EXPECT_TRUE(Items().IsEmpty());
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, 0));
    EXPECT_EQ(sales_.lines().itemsCondition, QStringLiteral("id<1"));
    EXPECT_TRUE(Items().IsEmpty());
    // Order 3's line has an orderid, not an offerid, so the offer view of id 3 stays empty.
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Offer, 3));
    EXPECT_TRUE(Items().IsEmpty());
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, 3));
    EXPECT_EQ(Items().RecordCount(), 1);
    EXPECT_EQ(DocumentIdColumn(DocumentKind::PurchaseOrder), QStringLiteral("poid"));
}

// The grid's look-ups: the numbers of the documents, project and subproject of a line.
TEST_F(ItemRulesTest, LookupsOfNumbers) {
    const int order = Insert("orders", "ordernumber,status", "'1001','Pågående'");
    const int invoice = Insert("invoice", "ordernumber", "'7001'");
    const int project = Insert("project", "projectnumber", "'P-7'");
    AddLine("orderid", order, "A", 1, 1, "invoiceid,projectid",
            std::to_string(invoice) + "," + std::to_string(project));
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    EXPECT_EQ(Items().AsString(QStringLiteral("ordernumber")), QStringLiteral("1001"));
    EXPECT_EQ(Items().AsString(QStringLiteral("invoicenumber")), QStringLiteral("7001"));
    EXPECT_EQ(Items().AsString(QStringLiteral("projectnumber")), QStringLiteral("P-7"));
    EXPECT_TRUE(Items().AsString(QStringLiteral("offernumber")).isEmpty());
}

// A failing statement leaves the query closed without a message.
TEST_F(ItemRulesTest, FailingQueryIsClosedQuietly) {
    // An order column that does not exist makes the requery statement fail.
    sales_.lines().itemsOrder = QStringLiteral("nosuchcolumn");
    EXPECT_FALSE(RequeryItems());
    EXPECT_FALSE(Items().IsActive());
    EXPECT_TRUE(prompter_->events().empty());
}

}  // namespace
