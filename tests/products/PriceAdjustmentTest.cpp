// The price adjustment, the adjustment by weight and the discount-list import on a real
// server.
#include <QTemporaryDir>

#include <functional>

#include "PriceListFiles.h"
#include "ProductFixture.h"
#include "products/DiscountListImport.h"
#include "products/PriceAdjustment.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace products;
using namespace pricelists;

namespace {

using PriceAdjustmentTest = ProductFixture;

// Only the fields that are set appear after "set", in a fixed order. The conditions follow WHERE,
// with the group quoted and the vendor as a number, joined by AND.
TEST_F(PriceAdjustmentTest, TheStatementHasTheTickedRowsAndConditions) {
    const Connection& c = dm_.connection();
    PriceAdjustment a;
    a.costPercent = QStringLiteral("10");
    a.discount = QStringLiteral("5");
    a.group = QStringLiteral("AB");
    a.vendor = 12;
    EXPECT_EQ(*PriceAdjustmentSql(a, c),
              QStringLiteral("set cost=cost+(cost*(10/100)),discount=5 WHERE productgroup='AB' "
                             "AND vendor=12"));
    PriceAdjustment all;
    // The numbers are written as a user types them: a decimal comma becomes a point, so "-2,5"
    // gives -2.5. The space in "1 000" is dropped, and ",-" after a sum is dropped, so "250,-"
    // gives 250.
    all.costPercent = QStringLiteral("-2,5");
    all.discount = QStringLiteral("0");
    all.directCost = QStringLiteral("12,50");
    all.freight = QStringLiteral("1 000");
    all.addPercent = QStringLiteral("40");
    all.addSum = QStringLiteral("250,-");
    all.vatCode = QStringLiteral("4");
    all.vendor = 3;
    EXPECT_EQ(*PriceAdjustmentSql(all, c),
              QStringLiteral("set cost=cost+(cost*(-2.5/100)),discount=0,direct_cost=12.50,"
                             "freight=1000,addpercent=40,addsum=250,vatcode=4 WHERE vendor=3"));
    // A group is quoted.
    PriceAdjustment quoted;
    quoted.discount = QStringLiteral("1");
    // The quote in the group is escaped with a backslash through the connection, so the value
    // cannot end the string early.
    quoted.group = QStringLiteral("O'B");
    EXPECT_EQ(*PriceAdjustmentSql(quoted, c),
              QStringLiteral("set discount=1 WHERE productgroup='O\\'B'"));

    // Starts from a default PriceAdjustment, so each bad case differs from the default in one
    // field only.
    auto with = [](const std::function<void(PriceAdjustment&)>& set) {
        PriceAdjustment a;
        set(a);
        return a;
    };
    const struct {
        PriceAdjustment adjustment;
        const char* message;
    } bad[] = {
        {PriceAdjustment{}, "Ingen endringer valgt"},
        {with([](PriceAdjustment& a) {
             a.group = QStringLiteral("AB");
             a.vendor = 12;
         }),
         "Ingen endringer valgt"},
        {with([](PriceAdjustment& a) { a.discount = QString(); }),
         "\"\" er ikke et tall (Sett rabatt i %)"},
        {with([](PriceAdjustment& a) { a.freight = QStringLiteral("12-15"); }),
         "\"12-15\" er ikke et tall (Sett frakt i kroner)"},
        {with([](PriceAdjustment& a) { a.vatCode = QStringLiteral("7"); }),
         "Momskoden må være et helt tall fra 0 til 4"},
    };
    // Each bad case must give an error result, never a statement, and its exact text.
    for (const auto& b : bad) {
        const Result<QString> r = PriceAdjustmentSql(b.adjustment, c);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().text, QString::fromUtf8(b.message));
    }
}

TEST_F(PriceAdjustmentTest, RunningChangesTheChosenProductsAndLogsAfterSuccess) {
    // Only A matches both group AB and vendor 12; B has another vendor and C another group.
    const long long a = AddProduct("A", "cost,productgroup,vendor,price", "100,'AB',12,150");
    const long long b = AddProduct("B", "cost,productgroup,vendor", "100,'AB',13");
    const long long c = AddProduct("C", "cost,productgroup,vendor", "100,'XY',12");
    ASSERT_TRUE(OpenProducts());
    PriceAdjustment adj;
    adj.costPercent = QStringLiteral("10");
    adj.discount = QStringLiteral("5");
    adj.group = QStringLiteral("AB");
    adj.vendor = 12;
    const Result<long long> done = RunPriceAdjustment(Products(), adj);
    ASSERT_TRUE(done) << done.error().text.toStdString();
    // The result is the number of products changed.
    EXPECT_EQ(*done, 1);
    EXPECT_EQ(Number(a, "cost"), 110);
    EXPECT_EQ(Number(a, "discount"), 5);
    EXPECT_EQ(Number(a, "price"), 150);  // the recalculation is its own command
    EXPECT_EQ(Number(b, "cost") + Number(c, "cost"), 200);
    EXPECT_TRUE(
        Logged(QStringLiteral("PRISJUSTERING: set cost=cost+(cost*(10/100)),discount=5 "
                              "WHERE productgroup='AB' AND vendor=12")));
    // Only conditions: nothing runs, nothing is logged.
    const int lines = static_cast<int>(LogMessages().size());
    PriceAdjustment none;
    none.group = QStringLiteral("AB");
    const Result<long long> refused = RunPriceAdjustment(Products(), none);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().text, NoChangesChosenText());
    EXPECT_EQ(static_cast<int>(LogMessages().size()), lines);
    EXPECT_EQ(Number(a, "cost"), 110);
}

TEST_F(PriceAdjustmentTest, CostByWeightReadsTheAmountAndRecalculates) {
    // 'K''G' is SQL quoting, so the group stored is K'G, which is the group passed below.
    const long long heavy = AddProduct("H", "cost,weight,productgroup,addpercent", "1,2,'K''G',50");
    const long long light = AddProduct("L", "cost,weight,productgroup", "7,0,'K''G'");
    const long long other = AddProduct("O", "cost,weight,productgroup", "7,3,'ANNEN'");
    ASSERT_TRUE(OpenProducts());
    // 0 changes nothing and does not recalculate.
    const std::string before = Column(heavy, "price") + Column(heavy, "cost");
    // An amount of 0 still succeeds, but it changes neither cost nor price.
    ASSERT_TRUE(AdjustCostByWeight(Products(), QStringLiteral("K'G"), QStringLiteral("0")));
    EXPECT_EQ(Column(heavy, "price") + Column(heavy, "cost"), before);
    const Result<long long> done =
        AdjustCostByWeight(Products(), QStringLiteral("K'G"), QStringLiteral("12,50"));
    ASSERT_TRUE(done) << done.error().text.toStdString();
    EXPECT_EQ(*done, 1);
    // The new cost is the amount times the weight, 12.50 x 2 = 25, and the price follows from the
    // 50 % add: 25 x 1.5 = 37.5. The light product has weight 0 and keeps its cost, and the
    // product in another group is not touched.
    EXPECT_EQ(Number(heavy, "cost"), 25);
    EXPECT_EQ(Number(heavy, "price"), 37.5);
    EXPECT_EQ(Number(light, "cost"), 7);
    EXPECT_EQ(Number(other, "cost"), 7);
    const Result<long long> bad =
        AdjustCostByWeight(Products(), QStringLiteral("K'G"), QStringLiteral("tolv"));
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().text, QStringLiteral("\"tolv\" er ikke et tall (Kr pr KG:)"));
}

// A recalculation the server refuses after the costs changed is a failure that says so, not
// "n varer endret".
TEST_F(PriceAdjustmentTest, CostByWeightSaysWhenTheRecalculationFails) {
    const long long heavy = AddProduct("H", "cost,weight,productgroup,addpercent", "1,2,'KG',50");
    ASSERT_TRUE(OpenProducts());
    // The trigger lets through updates that keep real_cost and refuses the rest; <=> is MySQL's
    // null-safe equality. The cost update therefore passes, and the recalculation, which changes
    // real_cost, is refused.
    Exec(
        QStringLiteral("CREATE TRIGGER locked_prices BEFORE UPDATE ON product FOR EACH ROW "
                       "IF NOT (NEW.real_cost <=> OLD.real_cost) THEN SIGNAL SQLSTATE '45000' "
                       "SET MESSAGE_TEXT='Prisene er sperret'; END IF"));
    const std::string price = Column(heavy, "price");
    const Result<long long> done =
        AdjustCostByWeight(Products(), QStringLiteral("KG"), QStringLiteral("12,50"));
    ASSERT_FALSE(done);
    // The context gives the count already changed, so the user knows the costs are stored even
    // though the prices are not.
    EXPECT_EQ(done.error().context,
              QStringLiteral("Kostprisen er endret for 1 varer, men prisene ble ikke rekalkulert"));
    EXPECT_TRUE(done.error().text.contains(QStringLiteral("Prisene er sperret")))
        << done.error().text.toStdString();
    // The cost change stays in place; only the prices are left as before.
    EXPECT_EQ(Number(heavy, "cost"), 25);
    EXPECT_EQ(Column(heavy, "price"), price);
}

class DiscountListImportTest : public ProductFixture {
  protected:
    // Holds the list files a test writes, removed with the fixture.
    QTemporaryDir dir_;
};

TEST_F(DiscountListImportTest, GroupsAndProductsGetTheirDiscountsInTheOrderOfTheList) {
    const long long g1 = AddProduct("G1", "productgroup,discount", "'VVS',0");
    const long long g2 = AddProduct("G2", "productgroup,discount", "'VVS',0");
    const long long p1 = AddProduct("P''1", "productgroup,discount", "'EL',0");
    const long long p2 = AddProduct("P2", "productgroup,discount", "'EL',0");
    const QString path = dir_.filePath(QStringLiteral("rabatt.txt"));
    // Tracing the nine lines: the blank line is not counted, so 8 are read. Four are stored: the
    // group VVS, G2, P'1 and the last P2. Three are rejected: "x", the empty product number and
    // the ",-" line. NONE is the one not found.
    ASSERT_TRUE(WriteLines(path, {
                                     DiscountLine("VVS", "10", "G"),
                                     DiscountLine("G2", "12,5", "V"),  // after its group
                                     DiscountLine("P'1", "7", " "),
                                     DiscountLine("P2", "x", "V"),    // not a number
                                     DiscountLine("NONE", "5", "V"),  // not in the register
                                     DiscountLine("", "5", "V"),      // no product number
                                     QStringLiteral("RABATTP2      ,-   V"),
                                     QString(),
                                     // Blanks at the start are the line's own.
                                     QStringLiteral("      P2       3,5 V"),
                                 }));
    DiscountImportOptions options;
    // A batch of two lines, so the eight lines are stored over several batches.
    options.batchLines = 2;
    const Result<ImportSummary> done = ImportDiscountList(path, options);
    ASSERT_TRUE(done) << done.error().text.toStdString();
    EXPECT_EQ(done->read, 8);
    EXPECT_EQ(done->stored, 4);
    EXPECT_EQ(done->rejected, 3);
    EXPECT_EQ(done->notFound, 1);
    EXPECT_EQ(Number(g1, "discount"), 10);
    // G2 comes after its group in the list, so its 12.5 replaces the group's 10.
    EXPECT_EQ(Number(g2, "discount"), 12.5);
    EXPECT_EQ(Number(p1, "discount"), 7);
    EXPECT_EQ(Number(p2, "discount"), 3.5);
    // A product not in the register is not created.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM product")), "4");
    EXPECT_TRUE(LogMentions(QStringLiteral("linje 4 avvist (rabatten \"x\" er ikke et tall)")));
    EXPECT_TRUE(Logged(QStringLiteral(
        "Rabattliste: 8 linjer lest, 4 lagret, 3 avvist, 1 finnes ikke i vareregisteret")));
}

TEST_F(DiscountListImportTest, WithIntervalEachLineIsCommittedBeforeThePause) {
    const long long a = AddProduct("A", "discount", "0");
    AddProduct("B", "discount", "0");
    const QString path = dir_.filePath(QStringLiteral("rabatt.txt"));
    ASSERT_TRUE(WriteLines(path, {DiscountLine("A", "5", "V"), DiscountLine("B", "6", "V")}));
    DiscountImportOptions options;
    options.interval = true;
    int pauses = 0;
    // A second workstation sees the first line's discount during the pause.
    testsupport::TestDatabase& db = db_;
    options.pause = [&] {
        ++pauses;
        EXPECT_EQ(db.Scalar("SELECT discount FROM product WHERE id=" + std::to_string(a)), "5");
    };
    const Result<ImportSummary> done = ImportDiscountList(path, options);
    ASSERT_TRUE(done);
    // The pause comes between lines, not after the last, so two lines give one pause.
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(done->stored, 2);
}

}  // namespace
