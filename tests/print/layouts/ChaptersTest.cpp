// Chapters of the order and the offer: headings where a mark begins, sums where it ends.
#include "LayoutFixture.h"

namespace {

struct ChapterCase {
    const char* name;
    DocumentKind kind;
    bool skipNoPrice;
    bool alwaysChapterHeading;
    QStringList headings;  // printed
    QStringList missing;   // not printed
    std::vector<QStringList> sumRows;
};
void PrintTo(const ChapterCase& c, std::ostream* out) { *out << c.name; }

class ChaptersTest : public LayoutFixture, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(ChaptersTest, HeadingsAndSumsFollowTheMarks) {
    const ChapterCase& c = GetParam();
    const int id = NewDocument(c.kind, "status", "'Pågående'");
    Line(c.kind, id, "P1", 100, 1, "A");
    Line(c.kind, id, "P2", 50, 1, "a");
    Line(c.kind, id, "P3", 0, 2, "B");  // a chapter without a sum
    Reshow(c.kind, id);
    LayoutOptions().skipNoPrice = c.skipNoPrice;
    LayoutOptions().alwaysChapterHeading = c.alwaysChapterHeading;
    const auto& pages = Run(c.kind == DocumentKind::Order ? OrderLayout : OfferLayout);
    const QStringList texts = Texts(pages);
    for (const QString& h : c.headings) EXPECT_TRUE(texts.contains(h)) << h;
    for (const QString& h : c.missing) EXPECT_FALSE(texts.contains(h)) << h;
    for (const QStringList& row : c.sumRows) EXPECT_TRUE(HasRow(pages, row)) << row.join('|');
    // The chapter of sum 0 ends without a sum row.
    EXPECT_FALSE(HasRow(pages, {QStringLiteral("B"), QStringLiteral("0.00")}));
    // The options of one print are off again once printed; the preview keeps them.
    EXPECT_EQ(LayoutOptions().alwaysChapterHeading, c.alwaysChapterHeading);
    Engine().Run(CanvasSpec{QSize(2480, 3508), 300, true});
    EXPECT_FALSE(LayoutOptions().alwaysChapterHeading);
}

const ChapterCase kCases[] = {
    {"OrderIgnoresCase",
     DocumentKind::Order,
     false,
     false,
     {"A:", "B:"},
     {"a:"},
     {{"A", "150.00"}}},
    {"OfferKeepsCase",
     DocumentKind::Offer,
     false,
     false,
     {"A:", "a:", "B:"},
     {},
     {{"A", "100.00"}, {"a", "50.00"}}},
    {"SkipNoPriceHidesHeadings", DocumentKind::Order, true, false, {}, {"A:", "B:", "Vare P3"}, {}},
    {"AlwaysChapterHeading", DocumentKind::Order, true, true, {"A:", "B:"}, {"Vare P3"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, ChaptersTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
