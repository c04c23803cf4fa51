// The line table: long texts, the product code's prefix, no lines at all, many lines, the
// lines a packing list takes, and the window's line list left as it was.
#include "LayoutFixture.h"

namespace {

using LinesTest = LayoutFixture;

// "ord01 ord02 ..." of `count` words.
QString Words(int count) {
    QStringList words;
    // Numbers are zero-padded to two digits, so the words run ord01, ord02 and so on.
    for (int i = 1; i <= count; ++i)
        words << QStringLiteral("ord%1").arg(i, 2, 10, QLatin1Char('0'));
    return words.join(QLatin1Char(' '));
}

// Every word of `text` printed, in order, and no text covering another.
void ExpectAllWords(const std::vector<RecordedPage>& pages, const QString& text) {
    const QString printed = LayoutFixture::Texts(pages).join(QLatin1Char(' '));
    qsizetype at = 0;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        // Each search starts where the previous word was found, so the words must appear in this
        // order across all texts joined by spaces.
        at = printed.indexOf(word, at);
        EXPECT_GE(at, 0) << word;
        // Stops at the first missing word, so one gap gives one failure rather than one for every
        // later word.
        if (at < 0) return;
    }
}

TEST_F(LinesTest, LongTextsWrapAndNeverOverprint) {
    // 128 characters with no space give the wrapping nothing to break at; the check below joins
    // the texts with no separator, so the word may be split over several items.
    const QString longWord(128, QLatin1Char('X'));
    const QString details = Words(83);  // 500 characters
    // The note's words read not01, not02 and so on, so none of them can be matched by a word of
    // the details.
    const QString note = QString(details).replace(QStringLiteral("ord"), QStringLiteral("not"));
    // The product's internal text holds the details, which printDetails is expected to print with
    // the line.
    AddProduct("P1", 10, "internaltext", "'" + details.toStdString() + "'");
    for (const QString& text : {Words(21), longWord}) {
        const int id = NewDocument(DocumentKind::Order, "status,object_text",
                                   "'Pågående','" + note.toStdString() + "'");
        Line(DocumentKind::Order, id, "P1", 1234.5, 3, "A", "discount", "10");
        // Replaces the "Vare P1" text that Line stored with this round's text.
        Exec(
            QStringLiteral("UPDATE items SET producttext='%1' WHERE orderid=%2").arg(text).arg(id));
        Reshow(DocumentKind::Order, id);
        LayoutOptions().printDetails = true;
        const auto& pages = Run(OrderLayout);
        ExpectNoOverprint(pages);
        if (text == longWord) {
            EXPECT_TRUE(Texts(pages).join(QString()).contains(longWord));
        } else {
            ExpectAllWords(pages, text);
        }
        ExpectAllWords(pages, details);
        ExpectAllWords(pages, note);
        EXPECT_NE(Find(pages, QStringLiteral("10")), nullptr);  // the discount
    }
}

TEST_F(LinesTest, PickListLeavesRoomToWriteAndNeverOverprints) {
    const int id = NewDocument(DocumentKind::Order, "status", "'Pågående'");
    Line(DocumentKind::Order, id, "P1", 10, 4);
    Exec(QStringLiteral("UPDATE items SET producttext='%1'").arg(Words(21)));
    Reshow(DocumentKind::Order, id);
    LayoutOptions().deliveryTitle = QStringLiteral("PLUKKLISTE");
    const auto& pages = Run(DeliveryLayout);
    // The pick list gives the line two blank fields of underscores to write in.
    EXPECT_EQ(RowOf(pages, QStringLiteral("P1")).count(QStringLiteral("__________")), 2);
    ExpectAllWords(pages, Words(21));
    ExpectNoOverprint(pages);
}

TEST_F(LinesTest, PurchaseOrderCodesWithOrWithoutPrefix) {
    const struct {
        bool removePrefix;
        const char* shown;
        const char* hidden;
    } cases[] = {{true, "123", "ABC.123"}, {false, "ABC.123", "123"}};
    for (const auto& c : cases) {
        const int id = NewDocument(DocumentKind::PurchaseOrder, "status", "'Ikke bestilt'");
        Line(DocumentKind::PurchaseOrder, id, "ABC.123", 10, 1, "", "cost", "8");
        Reshow(DocumentKind::PurchaseOrder, id);
        // Set again in each round, because a print clears removePrefix, as the end of the loop
        // checks.
        LayoutOptions().removePrefix = c.removePrefix;
        LayoutOptions().showPrices = true;
        const auto& pages = Run(PurchaseOrderLayout);
        EXPECT_NE(Find(pages, QString::fromLatin1(c.shown)), nullptr) << c.removePrefix;
        EXPECT_EQ(Find(pages, QString::fromLatin1(c.hidden)), nullptr) << c.removePrefix;
        // The vendor sees cost prices.
        EXPECT_EQ(RowOf(pages, QString::fromLatin1(c.shown)),
                  (QStringList{c.shown, "Vare ABC.123", "8.00", "1", "8.00"}));
        // The cost of 8.00 plus 25 % VAT of 2.00 gives 10.00.
        EXPECT_EQ(RowBelow(pages, QStringLiteral("Total:")),
                  (QStringList{"8.00", "2.00", "10.00"}));
        // This run is on a 2480 by 3508 canvas at 300 rather than the preview's, and unlike the
        // preview run above it is expected to clear removePrefix.
        Engine().Run(CanvasSpec{QSize(2480, 3508), 300, true});
        EXPECT_FALSE(LayoutOptions().removePrefix) << "used up by a print";
    }
}

TEST_F(LinesTest, DocumentWithoutLines) {
    NewDocument(DocumentKind::Order, "status", "'Pågående'");
    const auto& pages = Run(OrderLayout);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(Find(pages, QStringLiteral("Varetekst")), nullptr);
    // With no lines the totals box still prints, all zero.
    EXPECT_EQ(RowBelow(pages, QStringLiteral("Total")), (QStringList{"0.00", "0.00", "0.00"}));
    ExpectNoOverprint(pages);
}

TEST_F(LinesTest, ManyLinesRunOverPagesWithTheirTitles) {
    const int id =
        NewDocument(DocumentKind::Order, "status,object_text", "'Pågående','Takk for ordren'");
    // 70 lines from P000 to P069 at 10 each, the first 35 marked A and the rest B, give 700.00,
    // 175.00 VAT and 875.00, on more than one page.
    for (int i = 0; i < 70; ++i)
        Line(DocumentKind::Order, id,
             QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')).toStdString(), 10, 1,
             i < 35 ? "A" : "B");
    Reshow(DocumentKind::Order, id);
    const auto& pages = Run(OrderLayout);
    ASSERT_GE(pages.size(), 2u);
    // The column titles repeat on each page.
    for (const RecordedPage& page : pages)
        EXPECT_NE(page.FindText(QStringLiteral("Varetekst")), nullptr);
    EXPECT_TRUE(Texts(pages).contains(QStringLiteral("P069")));
    // The object text comes after the lines, so it is on the last page.
    EXPECT_TRUE(pages.back().Texts().contains(QStringLiteral("Takk for ordren")));
    EXPECT_EQ(RowBelow(pages, QStringLiteral("Inkl. mva")),
              (QStringList{"700.00", "175.00", "875.00"}));
    ExpectNoOverprint(pages);
}

TEST_F(LinesTest, LineListStaysAsTheWindowHadIt) {
    const int id = NewDocument(DocumentKind::Order, "status", "'Pågående'");
    Line(DocumentKind::Order, id, "P2", 10, 1, "B");
    const int second = Line(DocumentKind::Order, id, "P1", 10, 1, "A");
    Reshow(DocumentKind::Order, id);
    // Puts the list's cursor on P1's line; the run must leave the query, the sort order and the
    // current row as they were.
    ASSERT_TRUE(Items().Locate(QStringLiteral("id"), second));
    const QString sql = Items().Sql();
    const QString order = Sales().lines().itemsOrder;
    Run(OrderLayout);
    EXPECT_EQ(Items().Sql(), sql);
    EXPECT_EQ(Sales().lines().itemsOrder, order);
    EXPECT_EQ(Items().AsInteger(QStringLiteral("id")), second);
}

struct DeliveryCase {
    const char* name;
    int type;  // "OrderDeliveryPrintType"
    bool skipNoPrice;
    QStringList printed, leftOut;
};
void PrintTo(const DeliveryCase& c, std::ostream* out) { *out << c.name; }

class DeliveryLinesTest : public LayoutFixture,
                          public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(DeliveryLinesTest, LinesByTheChoice) {
    const DeliveryCase& c = GetParam();
    const int id = NewDocument(DocumentKind::Order, "status", "'Pågående'");
    Line(DocumentKind::Order, id, "P1", 10, 1, "A");
    const int current = Line(DocumentKind::Order, id, "P2", 10, 1, "B");
    // P3 has price 0, which skipNoPrice leaves out.
    Line(DocumentKind::Order, id, "P3", 0, 1, "B");
    Line(DocumentKind::Order, id, "P4", 10, 1, "C");
    Reshow(DocumentKind::Order, id);
    ASSERT_TRUE(Items().Locate(QStringLiteral("id"), current));
    Set("OrderDeliveryPrintType", QString::number(c.type));
    LayoutOptions().skipNoPrice = c.skipNoPrice;
    const auto& pages = Run(DeliveryLayout);
    for (const QString& code : c.printed) EXPECT_NE(Find(pages, code), nullptr) << code;
    for (const QString& code : c.leftOut) EXPECT_EQ(Find(pages, code), nullptr) << code;
    // Code, text, then "Levert", "Ordre" and "Rest" (no unit).
    EXPECT_EQ(RowOf(pages, QStringLiteral("P2")), (QStringList{"P2", "Vare P2", "0", "1", "1"}));
}

// The current line is P2 with mark "B": type 0 prints all lines, type 1 the lines of that mark (P2
// and P3), and type 2 the current line only.
const DeliveryCase kDeliveries[] = {
    {"All", 0, false, {"P1", "P2", "P3", "P4"}, {}},
    {"Section", 1, false, {"P2", "P3"}, {"P1", "P4"}},
    {"Current", 2, false, {"P2"}, {"P1", "P3", "P4"}},
    {"SkipNoPrice", 0, true, {"P1", "P2", "P4"}, {"P3"}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, DeliveryLinesTest, ::testing::ValuesIn(kDeliveries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
