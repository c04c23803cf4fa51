/*
 * Tests the bulk commands on a document's lines: same discount, rounding up, zero prices, delete
 * all, refresh from products, add work, cut and merge. Every command first needs an open document;
 * without one, each command succeeds without touching a line or asking anything. With a document
 * open, each command changes only that document's lines, even when the grid shows another's, and
 * updates its totals. Merging joins alike lines into the last of them and sets the grid order.
 */
#include <functional>

#include "SalesFixture.h"
#include "sales/LineBulk.h"
#include "sales/LineClipboard.h"
#include "sales/MergeLines.h"

namespace {

class LineBulkTest : public SalesFixture {
  protected:
    // Returns one string per items row, ordered by id, with the given columns joined by '/'. Each
    // row is read with its own OFFSET query.
    QStringList Lines(const std::string& columns) {
        QStringList out;
        const int n = Count("items");
        for (int i = 0; i < n; ++i)
            out << QString::fromStdString(db_.Scalar("SELECT CONCAT_WS('/'," + columns +
                                                     ") FROM items ORDER BY id LIMIT 1 OFFSET " +
                                                     std::to_string(i)));
        return out;
    }
};

// Without an open document every bulk command leaves every line alone and asks nothing,
// even when the query still shows lines.
TEST_F(LineBulkTest, NothingWithoutOpenDocument) {
    const int order = OpenNewOrder();
    AddLine("orderid", order, "A", 99.5, 2, "discount", "10");
    AddLine("orderid", order, "A", 10, 1);
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    // Clearing the open document ids leaves the grid's query showing lines with no document open.
    dm_.OpenDocuments() = OpenDocumentIds{};
    // MergeLines takes an argument, so it is wrapped in a lambda to fit the Status() signature.
    const std::pair<const char*, std::function<Status()>> commands[] = {
        {"SetSameDiscount", SetSameDiscount},
        {"RoundPricesUp", RoundPricesUp},
        {"ZeroPrices", ZeroPrices},
        {"DeleteAllLines", DeleteAllLines},
        {"UpdateAllLinesFromProducts", UpdateAllLinesFromProducts},
        {"AddWorkToAllLines", AddWorkToAllLines},
        {"CutLines", CutLines},
        {"MergeLines", [] { return MergeLines(false); }},
    };
    const QStringList before = Lines("productcode,price,itemcount,discount");
    for (const auto& [name, command] : commands) {
        EXPECT_TRUE(command()) << name;
        EXPECT_EQ(Lines("productcode,price,itemcount,discount"), before) << name;
    }
    EXPECT_TRUE(prompter_->events().empty());
}

// Each command works on the open document's own lines only, with its totals.
TEST_F(LineBulkTest, CommandsOnTheOpenDocument) {
    const int order = OpenNewOrder();
    // Line X belongs to another order, and the grid below shows that order's lines. The commands
    // must still act only on the open order.
    const int other = AddLine("orderid", order + 1, "X", 99.5, 1);
    AddLine("orderid", order, "A", 99.01, 1, "discount", "12.5");
    AddLine("orderid", order, "B", -99.01, 1);
    AddLine("orderid", order, "C", 100, 1);
    AddLine("orderid", order, "D", 100.0000000001, 1);
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order + 1));  // another's lines shown
    prompter_->Yes();
    ASSERT_TRUE(RoundPricesUp());
    EXPECT_EQ(Lines("productcode,price"),
              QStringList({"X/99.5", "A/100", "B/-99", "C/100", "D/100"}));
    // 87.5 is A's 99.01 rounded up to 100, less its 12.5% discount. X keeps 99.5 because it is not
    // the open order's line.
    EXPECT_EQ(Of("orders", order, "ordertotal"), "188.50");  // 87.5 - 99 + 100 + 100

    // The current line's discount is the one copied, and the question shows it with a decimal
    // comma. The 4 lines are A to D; X keeps discount 0.
    ASSERT_TRUE(Items().Locate(QStringLiteral("productcode"), QStringLiteral("A")));
    prompter_->Yes();
    ASSERT_TRUE(SetSameDiscount());
    EXPECT_EQ(prompter_->events().back().text,
              QStringLiteral("Sett 12,50% rabatt på alle varelinjer?"));
    EXPECT_EQ(Count("items", "discount=12.5"), 4);

    // No leaves every price as it was; Yes zeroes the four lines and brings the total to 0.00.
    prompter_->No();
    ASSERT_TRUE(ZeroPrices());
    EXPECT_EQ(Count("items", "price=0"), 0);
    prompter_->Yes();
    ASSERT_TRUE(ZeroPrices());
    EXPECT_EQ(Count("items", "price=0"), 4);
    EXPECT_EQ(Of("orders", order, "ordertotal"), "0.00");

    // Each line becomes its code and quantity, with lines separated by CRLF.
    EXPECT_EQ(TillText(), QStringLiteral("A 1\r\nB 1\r\nC 1\r\nD 1"));
    ASSERT_TRUE(DeleteAllLines());
    // Only the other order's line X remains, with its price unchanged.
    EXPECT_EQ(Count("items"), 1);
    EXPECT_EQ(Of("items", other, "price"), "99.5");
}

struct MergeCase {
    bool withinSection;
    QStringList expected;  // productcode/mark/itemcount/volume/itemdelivered by id
};

// Alike lines become the last of them with the quantities added; within sections, lines of
// different marks stay apart.
TEST_F(LineBulkTest, MergeWithinAndWithoutSections) {
    // With sections, the two mark-1 A lines (counts 2 and 1) merge into the last one with count 3.
    // That line takes volume, delivered and po_inorder 2 from the first, while mark 2's A stays
    // apart. Without sections, all three A lines merge into count 2 + 3 + 1 = 6.
    const MergeCase cases[] = {
        {true, {"A/2/3/0/0/0", "B/1/1/0/0/0", "A/1/3/1/1/2"}},
        {false, {"B/1/1/0/0/0", "A/1/6/1/1/2"}},
    };
    for (const MergeCase& c : cases) {
        // Each case starts from an empty items table, so the id order in the expected lists holds.
        Exec(QStringLiteral("DELETE FROM items"));
        const int order = OpenNewOrder();
        // What a purchase order booked for a line stays with the merged line.
        AddLine("orderid", order, "A", 10, 2, "mark,volume,itemdelivered,po_inorder", "'1',1,1,2");
        AddLine("orderid", order, "A", 10, 3, "mark,volume,itemdelivered", "'2',0,0");
        AddLine("orderid", order, "B", 10, 1, "mark,volume,itemdelivered", "'1',0,0");
        AddLine("orderid", order, "A", 12, 1, "mark,volume,itemdelivered", "'1',0,0");
        ASSERT_TRUE(MergeLines(c.withinSection));
        EXPECT_EQ(Lines("productcode,mark,itemcount,IFNULL(volume,0),itemdelivered,po_inorder"),
                  c.expected)
            << c.withinSection;
        EXPECT_EQ(sales_.lines().itemsOrder, c.withinSection ? QStringLiteral("mark,productcode")
                                                             : QStringLiteral("productcode"));
    }
    EXPECT_TRUE(prompter_->events().empty());
}

}  // namespace
