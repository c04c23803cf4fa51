// The bulk operations on a real server: the two recalculation statements and the
// recalculation with rounding against the save rules row for row, the relative stock
// commands beside a second workstation, the stock resets with their right, EAN numbers and
// the capital letter repair.
#include <QDate>

#include <random>
#include <sstream>

#include "ProductFixture.h"
#include "products/PriceRules.h"
#include "products/ProductBulk.h"
#include "products/ProductStock.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace data;
using namespace products;

namespace {

using ProductBulkTest = ProductFixture;

// Today's date as the server writes dates, for the columns a command stamps with today.
const std::string kToday =
    QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();

// A few hundred products with every kind of price input: no mark-up, mark-ups, negative
// mark-ups, locked prices, zero and negative costs, odd flags and NULLs.
void AddVariedProducts(testsupport::TestDatabase& db, int count) {
    // A fixed seed gives the same products on every run, so a failing id can be looked up again.
    std::mt19937 random(20240611);
    auto pick = [&](std::initializer_list<const char*> options) {
        std::uniform_int_distribution<std::size_t> d(0, options.size() - 1);
        return std::string(*(options.begin() + static_cast<std::ptrdiff_t>(d(random))));
    };
    // Two separate draws make the whole kroner (at most max) and the øre, joined with a point.
    auto money = [&](int max) {
        std::uniform_int_distribution<int> d(0, max * 100);
        return std::to_string(d(random) / 100) + "." + std::to_string(d(random) % 100);
    };
    std::ostringstream sql;
    sql << "INSERT INTO product "
           "(productcode,producttext,productgroup,cost,discount,freight,direct_cost,addsum,"
           "addpercent,price,real_cost,usertag,value,maxstock,minstock,recalc_id,lastpriceupdate) "
           "VALUES ";
    for (int i = 0; i < count; ++i) {
        if (i) sql << ',';
        // Every fifth product gets cost 0, −25.5 or NULL, so zero, negative and unknown costs
        // always occur.
        const std::string cost = i % 5 == 0 ? pick({"0", "-25.5", "NULL"}) : money(2000);
        // Product i gets code 1000+i and text "Vare i"; the last of 300 is "1299 Vare 299".
        sql << "('" << 1000 + i << "','Vare " << i << "','" << pick({"A", "B"}) << "'," << cost
            << ',' << pick({"0", "10", "12.5", "NULL", "33.3"}) << ','
            << pick({"0", "5", "0.35", "NULL"}) << ',' << pick({"0", "2.2", "NULL"}) << ','
            << pick({"0", "0", "0.5", "10", "-3", "NULL"}) << ','
            << pick({"0", "0", "20", "33.3333", "12.5", "-10", "NULL"}) << ',' << money(500) << ','
            << pick({"0", "7", "NULL"}) << ',' << pick({"0", "0", "0", "1", "2", "NULL"}) << ','
            << pick({"0", "100", "50", "NULL"}) << ',' << pick({"0", "5", "NULL"}) << ','
            << pick({"0", "10", "NULL"}) << ',' << pick({"0", "1", "3", "NULL"})
            << ",'2020-01-02 00:00:00')";
    }
    // All products go in with one multi-row INSERT.
    db.Exec(sql.str());
}

// A product's price inputs and results as doubles, with NULL flags only where NULL and 0 must be
// told apart.
struct Row {
    double cost, discount, freight, directCost, addSum, addPercent, price, realCost;
    bool addSumNull, addPercentNull;
    long long usertag;
    bool usertagNull;
};

std::map<long long, Row> ReadRows(Connection& c) {
    std::map<long long, Row> rows;
    const QueryResult r = c.Query(QStringLiteral(
        "SELECT id,cost,discount,freight,direct_cost,addsum,addpercent,price,real_cost,usertag "
        "FROM product"));
    for (int i = 0; i < r.RowCount(); ++i) {
        Row row{};
        row.cost = r.Text(i, 1).toDouble();
        row.discount = r.Text(i, 2).toDouble();
        row.freight = r.Text(i, 3).toDouble();
        row.directCost = r.Text(i, 4).toDouble();
        row.addSum = r.Text(i, 5).toDouble();
        row.addSumNull = r.IsNull(i, 5);
        row.addPercent = r.Text(i, 6).toDouble();
        row.addPercentNull = r.IsNull(i, 6);
        row.price = r.Text(i, 7).toDouble();
        row.realCost = r.Text(i, 8).toDouble();
        row.usertag = r.Text(i, 9).toLongLong();
        row.usertagNull = r.IsNull(i, 9);
        rows[r.Text(i, 0).toLongLong()] = row;
    }
    return rows;
}

TEST_F(ProductBulkTest, RecalculationStatementsMatchTheFormulaRowForRow) {
    AddVariedProducts(db_, 400);
    ASSERT_TRUE(OpenProducts());
    const auto before = ReadRows(dm_.connection());
    ASSERT_TRUE(RecalculateProductPrices(dm_.ProductTable())) << dm_.LastSqlError().toStdString();
    const auto after = ReadRows(dm_.connection());
    int locked = 0, negative = 0, recalculated = 0;
    for (const auto& [id, b] : before) {
        const Row& a = after.at(id);
        // A NULL input counts as 0 (it reads as 0 here too).
        const bool lockedOrUnknown = b.usertagNull || b.usertag == 1;
        const bool noMarkup =
            (b.addSumNull || b.addSum == 0) && (b.addPercentNull || b.addPercent == 0);
        const bool markup = b.addSum > 0 || b.addPercent > 0;
        // A product with some negative mark-up and no positive one is neither without mark-up nor
        // marked up, and keeps its price, as a locked one does. For example, addsum −3 with
        // addpercent 0.
        if (lockedOrUnknown || (!noMarkup && !markup)) {
            EXPECT_EQ(a.price, b.price) << id;
            EXPECT_EQ(a.realCost, b.realCost) << id;
            (lockedOrUnknown ? locked : negative)++;
            continue;
        }
        ++recalculated;
        // The columns are doubles, read as decimals of six places; both give the same double.
        auto six = [](double x) { return Decimal::FromDouble(x, kPricePlaces); };
        const Decimal real =
            RealCost(six(b.cost), six(b.discount), six(b.freight), six(b.directCost));
        EXPECT_EQ(a.realCost, real.ToDouble()) << id;
        // Without mark-up the price is the cost itself, not the real cost.
        const Decimal price =
            noMarkup ? six(b.cost)
                     : CalculatedPrice(six(b.cost), real, six(b.addSum), six(b.addPercent));
        EXPECT_EQ(a.price, price.ToDouble()) << id;
        // The statements stamp the user but leave lastpriceupdate alone.
        EXPECT_EQ(Column(id, "user"), "7");
        EXPECT_EQ(Column(id, "lastpriceupdate"), "2020-01-02 00:00:00");
    }
    // These minimums check that the random data reached each branch.
    EXPECT_GT(locked, 10);
    EXPECT_GT(negative, 10);
    EXPECT_GT(recalculated, 100);
}

// The set-based recalculation with rounding against the save rules run product by product
// on an identical copy of the register.
class RoundingRecalculation : public ProductFixture,
                              public ::testing::WithParamInterface<std::pair<bool, bool>> {};

// The first setting turns on whole kroner and the second multiples of four.
TEST_P(RoundingRecalculation, GivesWhatSavingEachProductGives) {
    ctx_.settings().KroneAvrunding = GetParam().first;
    ctx_.settings().Krone4Avrunding = GetParam().second;
    AddVariedProducts(db_, 300);
    // An identical copy is taken before the set-based pass, so the per-product saves below start
    // from the same rows.
    db_.Exec(
        "CREATE TABLE product_copy LIKE product; INSERT INTO product_copy SELECT * FROM product");
    const std::string unlocked =
        db_.Scalar("SELECT GROUP_CONCAT(id) FROM product WHERE COALESCE(usertag,0)=0");
    ASSERT_TRUE(OpenProducts());
    long long lastDone = -1, lastTotal = -1;
    QString someText, lastText = QStringLiteral("?");
    // The last call reports 300 of 300 with empty text, and an earlier one named the last product.
    ASSERT_TRUE(RecalculateListWithRounding(
        dm_.ProductTable(), [&](long long done, long long total, const QString& text) {
            lastDone = done;
            lastTotal = total;
            lastText = text;
            if (!text.isEmpty()) someText = text;
        }));
    EXPECT_EQ(lastDone, 300);
    EXPECT_EQ(lastTotal, 300);
    EXPECT_EQ(lastText, QString());
    EXPECT_TRUE(someText.startsWith(QStringLiteral("1299 Vare 299"))) << someText.toStdString();

    // The per-product pass runs over the copy through the same save rules a window uses, so both
    // tables should end up alike.
    Products().SetTableName(QStringLiteral("product_copy"));
    ASSERT_TRUE(OpenProducts());
    int saved = 0;
    for (bool more = Products().First(); more && !Products().Eof(); more = Products().Next()) {
        ASSERT_TRUE(Products().Edit());
        ASSERT_TRUE(SaveProduct(Products())) << Products().LastError().toStdString();
        ++saved;
    }
    EXPECT_EQ(saved, 300);
    // The comparison is NULL-safe with <=>, and GROUP_CONCAT of no rows is NULL, so "NULL" means
    // that no product differs.
    const std::string differing = db_.Scalar(
        "SELECT GROUP_CONCAT(a.id) FROM product a JOIN product_copy b USING (id) WHERE NOT ("
        "a.price <=> b.price AND a.real_cost <=> b.real_cost AND a.value <=> b.value AND "
        "a.maxstock <=> b.maxstock AND "
        "a.usertag <=> b.usertag AND a.recalc_id <=> b.recalc_id AND a.user <=> b.user AND "
        "a.usergroup <=> b.usergroup "
        "AND a.lastpriceupdate <=> b.lastpriceupdate)");
    EXPECT_EQ(differing, "NULL");
    // Some prices changed (today's date), some stayed.
    EXPECT_NE(db_.Scalar("SELECT COUNT(*) FROM product WHERE lastpriceupdate='" + kToday + "'"),
              "0");
    EXPECT_NE(db_.Scalar("SELECT COUNT(*) FROM product WHERE lastpriceupdate='2020-01-02'"), "0");
    // With whole kroner on, each unlocked price (usertag 0 or NULL) is whole.
    if (GetParam().first) {
        const std::string fractional = db_.Scalar("SELECT COUNT(*) FROM product WHERE id IN (" +
                                                  unlocked + ") AND price<>TRUNCATE(price,0)");
        EXPECT_EQ(fractional, "0");
    }
}

// Four-rounding without krone rounding is left out, because it does nothing on its own.
INSTANTIATE_TEST_SUITE_P(
    Settings, RoundingRecalculation,
    ::testing::Values(std::pair{false, false}, std::pair{true, false}, std::pair{true, true}),
    [](const auto& info) {
        return std::string(info.param.first ? (info.param.second ? "krone4" : "krone") : "off");
    });

TEST_F(ProductBulkTest, RoundingRecalculationKeepsToTheList) {
    ctx_.settings().KroneAvrunding = true;
    // 100.00000000001 is whole at six decimals, so whole kroner keeps 100 and does not round up to
    // 101.
    const long long inList =
        AddProduct("L1", "productgroup,cost,addsum,value", "'A',100.00000000001,0,100");
    // 100 with 14.5 % gives 114.5, which rounds up to 115.
    const long long fraction =
        AddProduct("L2", "productgroup,cost,addpercent,value", "'A',100,14.5,100");
    // L3 is in group B, outside the filtered list, so it keeps price 3 and user 0.
    const long long outside = AddProduct("L3", "productgroup,cost,price,addpercent", "'B',10,3,50");
    EXPECT_TRUE(Products().SetFilterSql(QStringLiteral("productgroup='A'")));
    ASSERT_TRUE(OpenProducts());
    ASSERT_TRUE(RecalculateListWithRounding(dm_.ProductTable()));
    EXPECT_DOUBLE_EQ(Number(inList, "price"), 100);  // whole after six decimals: not 101
    EXPECT_DOUBLE_EQ(Number(fraction, "price"), 115);
    EXPECT_DOUBLE_EQ(Number(outside, "price"), 3);
    EXPECT_EQ(Column(outside, "user"), "0");
}

TEST_F(ProductBulkTest, StockCommandsKeepOtherWorkstationsChanges) {
    const long long id = AddProduct("S1", "instock", "10");
    const long long nullStock = AddProduct("S2", "instock", "NULL");
    ASSERT_TRUE(OpenProducts());
    ASSERT_TRUE(LocateCode(QStringLiteral("S1")));
    // Another workstation takes 5 out after this list read the row.
    db_.Exec("UPDATE product SET instock=instock-5 WHERE id=" + std::to_string(id));
    ASSERT_TRUE(TakeOneFromStock(dm_.ProductTable()));
    EXPECT_DOUBLE_EQ(Number(id, "instock"), 4);
    EXPECT_DOUBLE_EQ(Products().AsFloat("instock"), 4);  // the row was read again
    EXPECT_EQ(Products().AsString("productcode"), QStringLiteral("S1"));
    EXPECT_EQ(
        db_.Scalar("SELECT TIMESTAMPDIFF(SECOND, lastsale, NOW()) < 60 FROM product WHERE id=" +
                   std::to_string(id)),
        "1");
    // Taking one out stamps lastsale and leaves lastorder alone; adding one below stamps
    // lastorder.
    EXPECT_EQ(Column(id, "lastorder"), "0000-00-00 00:00:00");
    db_.Exec("UPDATE product SET instock=instock+10 WHERE id=" + std::to_string(id));
    ASSERT_TRUE(AddOneToStock(dm_.ProductTable()));
    EXPECT_DOUBLE_EQ(Number(id, "instock"), 15);
    EXPECT_DOUBLE_EQ(Products().AsFloat("instock"), 15);
    EXPECT_NE(Column(id, "lastorder"), "0000-00-00 00:00:00");

    ASSERT_TRUE(LocateCode(QStringLiteral("S2")));
    ASSERT_TRUE(TakeOneFromStock(dm_.ProductTable()));
    // A NULL stock counts as 0, so taking one out gives −1.
    EXPECT_DOUBLE_EQ(Number(nullStock, "instock"), -1);

    // Gone from the database: said so, nothing written.
    db_.Exec("DELETE FROM product WHERE id=" + std::to_string(nullStock));
    ASSERT_TRUE(LocateCode(QStringLiteral("S2")));
    // The row is gone, so the command fails with one error and inserts nothing; only S1 is left.
    EXPECT_FALSE(AddOneToStock(dm_.ProductTable()));
    ASSERT_EQ(prompter_->messages().size(), 1u);
    EXPECT_TRUE(
        prompter_->messages()[0].startsWith(QStringLiteral("FEIL: Varen finnes ikke lenger")));
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM product"), "1");
}

TEST_F(ProductBulkTest, StockResetsNeedTheAdministratorRightAndAsk) {
    const long long id = AddProduct("R1", "instock,inrecentstock", "7,3");
    // These rights lack "A", so the reset is refused with one message and stock stays 7.
    SetRights(QStringLiteral("product=RWDI;\r\n"));
    ASSERT_TRUE(OpenProducts());
    EXPECT_FALSE(CanResetStock(dm_.ProductTable()));
    EXPECT_FALSE(ResetStock(dm_.ProductTable(), StockReset::ToZero));
    ASSERT_EQ(prompter_->messages().size(), 1u);
    EXPECT_EQ(Column(id, "instock"), "7");

    ctx_.logon().UserRights = QStringLiteral("product=RWDIA;\r\n");
    EXPECT_TRUE(CanResetStock(dm_.ProductTable()));
    // The answers are consumed in order: No to zeroing, then Yes to the two later questions.
    prompter_->No().Yes().Yes();
    EXPECT_FALSE(ResetStock(dm_.ProductTable(), StockReset::ToZero));
    EXPECT_EQ(Column(id, "instock"), "7");
    // "As counted" copies the current stock into inrecentstock and stamps today's date.
    EXPECT_TRUE(ResetStock(dm_.ProductTable(), StockReset::AsCounted));
    EXPECT_EQ(Column(id, "inrecentstock"), "7");
    EXPECT_EQ(Column(id, "inrecentstockdate"), kToday + " 00:00:00");
    db_.Exec("UPDATE product SET instock=99 WHERE id=" + std::to_string(id));
    EXPECT_TRUE(ResetStock(dm_.ProductTable(), StockReset::BackToCounted));
    EXPECT_EQ(Column(id, "instock"), "7");
    EXPECT_DOUBLE_EQ(Products().AsFloat("instock"), 7);
    const auto& events = prompter_->events();
    // Event 0 is the rights message from the first attempt, and the three questions follow.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[1].text, QStringLiteral("Vil du sette varelageret til 0?"));
    EXPECT_EQ(events[2].text, QStringLiteral("Vil du sette varelageret som opptelt verdi?"));
    EXPECT_EQ(events[3].text,
              QStringLiteral("Vil du sette varelageret tilbake til opptelt verdi?"));
}

TEST_F(ProductBulkTest, EanNumbersFillOnlyMissingOnes) {
    // An empty, "0" or NULL EAN counts as missing and is filled with Ean128Text of the product
    // code, so "[01]…" becomes "(01)…". The filled EANs make a second run find none.
    const long long empty = AddProduct("100234", "EAN", "''");
    const long long zero = AddProduct("AB-7", "EAN", "'0'");
    const long long null = AddProduct("[01]07012345678905", "EAN", "NULL");
    const long long kept = AddProduct("X9", "EAN", "'7038010001234'");
    ASSERT_TRUE(OpenProducts());
    EXPECT_EQ(GenerateMissingEanNumbers(dm_.ProductTable()).value_or(-1), 3);
    EXPECT_EQ(Column(empty, "EAN"), "100234");
    EXPECT_EQ(Column(zero, "EAN"), "AB-7");
    EXPECT_EQ(Column(null, "EAN"), "(01)07012345678905");
    EXPECT_EQ(Column(kept, "EAN"), "7038010001234");
    EXPECT_EQ(GenerateMissingEanNumbers(dm_.ProductTable()).value_or(-1), 0);
}

TEST_F(ProductBulkTest, CapitalLetterRepairSavesChangedNames) {
    const long long a = AddProduct("C1", "producttext", "'KjØkkenbenk'");
    AddProduct("C2", "producttext", "'BLÅBÆR'");
    const long long c = AddProduct("C3", "producttext", "'RØr og blÅ'");
    AddProduct("C4", "producttext", "NULL");
    ASSERT_TRUE(OpenProducts());
    // C2 has capitals only between capitals and C4 is NULL, so only C1 and C3 change and are
    // saved.
    const int changed = FixCapitalLettersInList(dm_.ProductTable()).value_or(-1);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(ChangedProductsText(changed), QStringLiteral("2 varer endret"));
    EXPECT_EQ(QString::fromStdString(Column(a, "producttext")), QStringLiteral("Kjøkkenbenk"));
    EXPECT_EQ(QString::fromStdString(Column(c, "producttext")), QStringLiteral("Rør og blå"));
}

// A save the server refuses stops the walk; the failure is the message shown.
TEST_F(ProductBulkTest, RefusedSaveStopsTheWalkWithTheMessageShown) {
    AddProduct("F1", "EAN,producttext", "'','KjØkken'");
    // The trigger refuses every update, so the first product each walk tries to save fails.
    db_.Exec(
        "CREATE TRIGGER product_refused BEFORE UPDATE ON product FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'nektet'");
    ASSERT_TRUE(OpenProducts());
    for (const auto& walk : {GenerateMissingEanNumbers, FixCapitalLettersInList}) {
        // Events are cleared per walk, so each walk must show exactly its own single error.
        prompter_->ClearEvents();
        const Result<int> saved = walk(dm_.ProductTable());
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().text, QStringLiteral("Kunne ikke lagre varen F1: nektet"));
        EXPECT_EQ(prompter_->messages(), std::vector<QString>{"FEIL: " + saved.error().text});
    }
}

TEST_F(ProductBulkTest, NullRowSurvivesEveryBulkCommand) {
    // Every input is NULL, and each command must treat NULLs as values instead of failing.
    const long long id = AddProduct("NULL-1");
    db_.Exec(
        "UPDATE product SET "
        "cost=NULL,discount=NULL,freight=NULL,direct_cost=NULL,addsum=NULL,addpercent=NULL,"
        "price=NULL,real_cost=NULL,usertag=NULL,value=NULL,instock=NULL,maxstock=NULL,minstock="
        "NULL,recalc_id=NULL,"
        "EAN=NULL,producttext=NULL WHERE id=" +
        std::to_string(id));
    ASSERT_TRUE(OpenProducts());
    EXPECT_TRUE(RecalculateProductPrices(dm_.ProductTable()));
    EXPECT_TRUE(RecalculateListWithRounding(dm_.ProductTable()));
    // After the recalculations the NULL price is 0 and the NULL value 100.
    EXPECT_EQ(Column(id, "price"), "0");
    EXPECT_EQ(Column(id, "value"), "100");
    // The NULL EAN is filled from the code "NULL-1", while the NULL text is skipped by the capital
    // repair.
    EXPECT_EQ(GenerateMissingEanNumbers(dm_.ProductTable()).value_or(-1), 1);
    EXPECT_EQ(FixCapitalLettersInList(dm_.ProductTable()).value_or(-1), 0);
    EXPECT_TRUE(PurchaseProposal(dm_.ProductTable()).empty());
    // The NULL stock counts as 0, so adding one gives 1 and shows no message.
    EXPECT_TRUE(AddOneToStock(dm_.ProductTable()));
    EXPECT_EQ(Column(id, "instock"), "1");
    EXPECT_TRUE(prompter_->messages().empty());
}

}  // namespace
