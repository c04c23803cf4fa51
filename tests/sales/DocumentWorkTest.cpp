#include "SalesFixture.h"
#include "sales/DocumentWork.h"

namespace {

class DocumentWorkTest : public SalesFixture {
  protected:
    // A new order being inserted with a subject, and a new line of it being inserted.
    void TypeNewOrderAndLine(const QString& lineText) {
        Table& orders = dm_.OrderTable();
        ASSERT_TRUE(orders.Open());
        ASSERT_TRUE(orders.Append());
        orders.SetString(QStringLiteral("subject"), QStringLiteral("Nytt bad"));
        orders.SetString(QStringLiteral("status"), QStringLiteral("Ikke startet"));
        ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, 0));
        ASSERT_TRUE(Items().Append());
        Items().SetString(QStringLiteral("productcode"), QStringLiteral("FLIS"));
        Items().SetString(QStringLiteral("producttext"), lineText);
        Items().SetFloat(QStringLiteral("price"), 250);
        Items().SetFloat(QStringLiteral("itemcount"), 4);
    }
};

// The header being inserted is posted first, so the line carries its id; the totals follow.
TEST_F(DocumentWorkTest, NewHeaderThenLineThenTotals) {
    TypeNewOrderAndLine(QStringLiteral("Flis"));
    ASSERT_TRUE(SaveLine(DocumentKind::Order));
    const int order = std::stoi(Scalar(QStringLiteral("SELECT MAX(id) FROM orders")));
    EXPECT_EQ(dm_.OpenDocuments().orderId, order);
    EXPECT_EQ(Count("items", "orderid=" + std::to_string(order) + " AND sum=1000"), 1);
    EXPECT_EQ(Of("orders", order, "CONCAT_WS('/',subject,ordertotal,orderVAT)"),
              "Nytt bad/1000.00/250.00");
}

// A line the server refuses rolls the new header back too; both stay in editing with what
// was typed, and the server's reason is shown.
TEST_F(DocumentWorkTest, RefusedLineKeepsEverythingTyped) {
    const QString tooLong(129, QLatin1Char('x'));
    TypeNewOrderAndLine(tooLong);
    EXPECT_FALSE(SaveLine(DocumentKind::Order));
    EXPECT_EQ(Count("orders"), 0);
    EXPECT_EQ(Count("items"), 0);
    EXPECT_EQ(dm_.OpenDocuments().orderId, 0);
    EXPECT_EQ(dm_.OrderTable().State(), DatasetState::Insert);
    EXPECT_EQ(dm_.OrderTable().AsString(QStringLiteral("subject")), QStringLiteral("Nytt bad"));
    EXPECT_EQ(Items().State(), DatasetState::Insert);
    EXPECT_EQ(Items().AsString(QStringLiteral("producttext")), tooLong);
    EXPECT_EQ(Items().AsFloat(QStringLiteral("price")), 250);
    ASSERT_EQ(prompter_->messages().size(), 1u);
    EXPECT_TRUE(prompter_->messages()[0].contains(QStringLiteral("producttext")))
        << prompter_->messages()[0].toStdString();
    // Shortened, the same typed values save.
    Items().SetString(QStringLiteral("producttext"), QStringLiteral("Flis"));
    ASSERT_TRUE(SaveLine(DocumentKind::Order));
    EXPECT_EQ(Count("items", "orderid>0 AND producttext='Flis'"), 1);
}

// When the totals cannot be written, the line's change is rolled back and stays typed.
TEST_F(DocumentWorkTest, FailedTotalsRollBackTheLine) {
    const int order = OpenNewOrder();
    const int line = AddLine("orderid", order, "A", 10, 1, "sum", "10");
    Exec(
        QStringLiteral("CREATE TRIGGER no_totals BEFORE UPDATE ON orders FOR EACH ROW "
                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='Ordren er sperret'"));
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    ASSERT_TRUE(Items().Edit());
    Items().SetFloat(QStringLiteral("price"), 12);
    EXPECT_FALSE(SaveLine(DocumentKind::Order));
    EXPECT_EQ(Of("items", line, "CONCAT_WS('/',price,sum)"), "10/10");
    EXPECT_EQ(Items().State(), DatasetState::Edit);
    EXPECT_EQ(Items().AsInteger(QStringLiteral("id")), line);
    EXPECT_EQ(Items().AsFloat(QStringLiteral("price")), 12);
    ASSERT_EQ(prompter_->messages().size(), 1u);
    EXPECT_TRUE(prompter_->messages()[0].contains(QStringLiteral("Ordren er sperret")));
}

}  // namespace
