// The product list's filters on a real server: the quick search with hostile texts, the
// command filters, a failing filter, the purchase proposal and the favourite toggle.
#include "ProductFixture.h"
#include "products/ProductFilters.h"
#include "products/ProductStock.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace data;
using namespace products;

namespace {

using ProductListTest = ProductFixture;

// Walks the table from First, stopping when Next returns false or Eof is reached, and collects
// each productcode in the table's current order. On an empty result the loop stops at once and the
// list is empty. The cursor is left at the end.
QStringList Codes(Table& t) {
    QStringList codes;
    for (bool more = t.First(); more && !t.Eof(); more = t.Next())
        codes << t.AsString(QStringLiteral("productcode"));
    return codes;
}

// The quick search gets quotes, backslashes, the LIKE wildcards, a text shaped to close a quoted
// string, emoji and code ranges. For each one it must return exactly the listed codes, in the
// listed order.
TEST_F(ProductListTest, QuickSearchQuotesEveryTypedText) {
    AddProduct("150", "producttext", "'O''Brien kabel'");
    // Each "\\\\" is two backslashes in the SQL literal, and the server reads them as one. The
    // case searching for C:\temp\x expects this stored text to match it.
    AddProduct("1000", "producttext", "'Sti C:\\\\temp\\\\x'");
    AddProduct("300", "producttext", "'50% rabatt'");
    AddProduct("301", "producttext", "'500 skruer'");
    AddProduct("302", "producttext", "'abc'");
    AddProduct("303", "producttext", "'a_c'");
    AddProduct("304", "vendorid,EAN", "'LEV 9','7038010001234'");
    ASSERT_TRUE(OpenProducts());
    struct Case {
        const char* text;
        QStringList codes;
    };
    // The search also reads productcode: "50%" finds 150 by its code. The expected lists are in
    // code text order, so "1000" comes before "150".
    const Case cases[] = {
        {"O'Brien", {"150"}},
        {"C:\\temp\\x", {"1000"}},
        // "%" and "_" stay wildcards.
        {"50%", {"150", "300", "301"}},
        {"a_c", {"302", "303"}},
        {"x' OR '1'='1", {}},
        {"\\", {"1000"}},
        {"😀", {}},
        {"kabel😀", {}},
        {"o'brien KABEL", {"150"}},
        {"LEV 9", {"304"}},
        {"7038010001234", {"304"}},
        // A code range compares as text.
        {"100 - 200", {"1000", "150"}},
        {"abc-1", {}},
        {"0-5", {}},
    };
    // Every text, even one that matches nothing, must be accepted and must leave the table
    // filtered.
    for (const Case& c : cases) {
        ASSERT_TRUE(QuickSearchProducts(dm_.ProductTable(), QString::fromUtf8(c.text))) << c.text;
        EXPECT_EQ(Codes(Products()), c.codes) << c.text;
        EXPECT_TRUE(Products().Filtered());
    }
    // None of the texts above, including the unmatched and malformed ones, may raise a message
    // box.
    EXPECT_TRUE(prompter_->messages().empty());
    // Spaces alone give no filter: the list stays as it was.
    EXPECT_FALSE(QuickSearchProducts(dm_.ProductTable(), QStringLiteral("   ")));
    EXPECT_EQ(Codes(Products()), QStringList());

    // The scripted Prompter answers the input box the command opens. "Brien" then matches only the
    // text of product 150.
    prompter_->Input(QStringLiteral("Brien"));
    EXPECT_TRUE(QuickSearchProductsCommand(dm_.ProductTable()));
    EXPECT_EQ(Codes(Products()), QStringList{QStringLiteral("150")});
    // The last recorded event must be the command's own prompt, which shows the answer went to the
    // right dialog.
    EXPECT_EQ(prompter_->events().back().text, QStringLiteral("Søk etter:"));
}

// Æ, Ø and Å are letters of their own, as a Norwegian user reads them: "Ål" does not find
// "Al...", nor "O" "Ø...", in whatever case they are typed.
TEST_F(ProductListTest, QuickSearchKeepsNorwegianLettersApart) {
    // The texts come in pairs: Å against A, Æ against Ae, Ø against O, and å/æ against a/a inside
    // a word. Codes N1 to N8 follow this order. Because the search matches substrings, "o" finds
    // "bolt", "Aerosol" and "Orkla" but not "Ørnevinge". "Æ" also finds the æ inside "Blåbærsaft".
    const char* const texts[] = {"Ålesund kaifeste", "Alfa bolt", "Ærfugldyne", "Aerosol",
                                 "Ørnevinge",        "Orkla",     "Blåbærsaft", "Blabarsaft"};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        AddProduct("N" + std::to_string(i + 1), "producttext", std::string("'") + texts[i] + "'");
    ASSERT_TRUE(OpenProducts());
    const std::pair<const char*, QStringList> cases[] = {
        {"Ål", {"N1"}},
        {"ål", {"N1"}},
        {"ÅL", {"N1"}},
        {"Al", {"N2"}},
        {"Æ", {"N3", "N7"}},
        {"ærfugl", {"N3"}},
        {"Ae", {"N4"}},
        {"Ø", {"N5"}},
        {"ørn", {"N5"}},
        {"Or", {"N6"}},
        {"o", {"N2", "N4", "N6"}},
        {"blåbær", {"N7"}},
        {"BLÅBÆR", {"N7"}},
        {"blabar", {"N8"}},
    };
    for (const auto& [text, codes] : cases) {
        ASSERT_TRUE(QuickSearchProducts(dm_.ProductTable(), QString::fromUtf8(text))) << text;
        EXPECT_EQ(Codes(Products()), codes) << text;
    }
    EXPECT_TRUE(prompter_->messages().empty());
}

// F1's group is G'1, with the quote doubled in the SQL. The vendor argument 5 selects F1 and F2.
// F1 has 1 in stock against a minimum of 2, so it is the only row below minimum. F2 alone has web
// set and a value other than the default. F3 alone has ownproduction and recalc_id set.
TEST_F(ProductListTest, CommandFilters) {
    AddProduct("F1", "user_favorite,vendor,minstock,instock,productgroup", "1,5,2,1,'G''1'");
    AddProduct("F2", "user_favorite,vendor,minstock,instock,value,web", "0,5,0,3,50,1");
    AddProduct("F3", "user_favorite,vendor,ownproduction,recalc_id,rwx_all", "1,6,1,1,5");
    ASSERT_TRUE(OpenProducts());
    using F = ProductListFilter;
    const std::pair<F, QStringList> cases[] = {
        {F::Favourites, {"F1", "F3"}},
        {F::VendorFavourites, {"F1"}},
        {F::Vendor, {"F1", "F2"}},
        {F::ProductGroup, {"F1"}},
        {F::StockArticles, {"F1"}},
        {F::InStock, {"F1", "F2"}},
        {F::StockOrInStock, {"F1", "F2"}},
        {F::BelowMinimum, {"F1"}},
        {F::VendorBelowMinimum, {"F1"}},
        {F::OwnProduction, {"F3"}},
        {F::HardToSell, {"F2"}},
        {F::WebShop, {"F2"}},
        {F::Packages, {"F3"}},
        {F::Popular, {"F2", "F3"}},
        {F::None, {"F1", "F2", "F3"}},
    };
    for (const auto& [filter, codes] : cases) {
        // The same vendor id and group text go to every filter. The filters that don't use them
        // must still give only their own rows. FilterSql is printed on a mismatch.
        ASSERT_TRUE(ApplyProductListFilter(dm_.ProductTable(), filter, 5, QStringLiteral("G'1")));
        EXPECT_EQ(Codes(Products()), codes) << Products().FilterSql().toStdString();
    }
    // F::None comes last, so the table must end with its filter cleared.
    EXPECT_FALSE(Products().Filtered());
}

TEST_F(ProductListTest, FailingFilterIsShown) {
    AddProduct("E1");
    ASSERT_TRUE(OpenProducts());
    // The server rejects the unknown column. The call reports false and shows one error whose text
    // starts with the fixed prefix.
    EXPECT_FALSE(SetProductListFilter(dm_.ProductTable(), QStringLiteral("nosuchcolumn=1")));
    ASSERT_EQ(prompter_->messages().size(), 1u);
    EXPECT_TRUE(
        prompter_->messages()[0].startsWith(QStringLiteral("FEIL: Varelisten kunne ikke leses: ")));
}

// The proposal quantity is maxstock minus instock, with a NULL instock read as 0, and only rows
// with a positive result are kept. P1 gives 10-3=7, P5 gives 0.3-0.1=0.2 and P6 gives 4-0=4. P2
// (0) and P3 (-6) are dropped, and so is P4, whose NULL maximum gives nothing to order. Q1 falls
// outside the filter. The lines follow the table's descending order.
TEST_F(ProductListTest, PurchaseProposalLeavesOutFullProducts) {
    AddProduct("P1", "maxstock,instock", "10,3");
    AddProduct("P2", "maxstock,instock", "5,5");
    AddProduct("P3", "maxstock,instock", "2,8");
    AddProduct("P4", "maxstock,instock", "NULL,NULL");
    AddProduct("P5", "maxstock,instock", "0.3,0.1");
    AddProduct("P6", "maxstock,instock", "4,NULL");
    AddProduct("Q1", "maxstock,instock", "9,0");
    ASSERT_TRUE(OpenProducts());
    ASSERT_TRUE(SetProductListFilter(dm_.ProductTable(), QStringLiteral("productcode like 'P%'")));
    EXPECT_TRUE(Products().SetOrder(QStringLiteral("productcode DESC")));
    const auto lines = PurchaseProposal(dm_.ProductTable());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].productCode, QStringLiteral("P6"));
    EXPECT_DOUBLE_EQ(lines[0].quantity, 4);
    EXPECT_EQ(lines[1].productCode, QStringLiteral("P5"));
    EXPECT_DOUBLE_EQ(lines[1].quantity, 0.2);
    EXPECT_EQ(lines[2].productCode, QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(lines[2].quantity, 7);
    EXPECT_GT(lines[2].productId, 0);
}

TEST_F(ProductListTest, SpaceTogglesTheFavourite) {
    // The other columns already hold values that match the fixture's user 7 and group 3. Only
    // user_favorite flips between 0 and 1 on each call.
    const long long id = AddProduct("T1", "user_favorite,cost,price,real_cost,value,user,usergroup",
                                    "0,5,5,5,100,7,3");
    ASSERT_TRUE(OpenProducts());
    ASSERT_TRUE(ToggleFavourite(dm_.ProductTable()));
    EXPECT_EQ(Column(id, "user_favorite"), "1");
    ASSERT_TRUE(ToggleFavourite(dm_.ProductTable()));
    EXPECT_EQ(Column(id, "user_favorite"), "0");
}

}  // namespace
