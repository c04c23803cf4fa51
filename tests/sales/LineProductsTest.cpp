/*
 * Tests the commands that tie sales lines to the product register. They cover refreshing a line
 * from its product and adding work hours priced from two lenient text settings, and adding a
 * product or package line. They also cover expanding a package line, showing a line's product, and
 * creating a product from a line. The product table must be positioned on the wanted product
 * before AddProductLine, which OpenProductsOn does.
 */
#include "SalesFixture.h"
#include "frame/ConfigStore.h"
#include "frame/WindowRegistry.h"
#include "sales/LineProducts.h"

namespace {

class LineProductsTest : public SalesFixture {
  protected:
    void Setting(const QString& key, const QString& value) {
        ctx_.config().WriteKey(ConfigStore::StandardSection, key, value);
    }
    QString SettingText(const QString& key) {
        return ctx_.config().ReadKey(ConfigStore::StandardSection, key);
    }
    // Clears any filter, opens or refreshes the product table, and moves to the code. It reports
    // false if any of these steps fails.
    bool OpenProductsOn(const QString& code) {
        Table& p = dm_.ProductTable();
        return p.SetFilterSql(QString()) && (p.IsActive() ? p.Refresh() : p.Open()) &&
               p.Locate(QStringLiteral("productcode"), code);
    }
};

// "Oppdater vare" and "Legg til arbeid i pris" on a code with a quote; the work settings are
// read leniently and kept with a decimal point.
TEST_F(LineProductsTest, RefreshAndAddWorkWithQuotedCode) {
    // The SQL literal 'a''b' stores the code a'b. Product a is a decoy: a lookup that cut the code
    // at the quote would land on it.
    AddProduct("a''b", 5, "real_cost,price,producttext,internalwork", "40,100,'Rør',0.5");
    AddProduct("a", 5, "real_cost,price,producttext", "1,1,'Feil'");
    const int order = OpenNewOrder();
    const int line = AddLine("orderid", order, "a''b", 1, 2);
    const int unknown = AddLine("orderid", order, "zz", 3, 1, "producttext", "'Egen'");
    Setting(QStringLiteral("Arbeid_Timepris"), QStringLiteral("kr 650,-"));
    Setting(QStringLiteral("Arbeid_Kostpris"), QStringLiteral("400,50"));
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    ASSERT_TRUE(Items().Locate(QStringLiteral("id"), line));
    ASSERT_TRUE(RefreshLineFromProduct());
    // The line has quantity 2, so the sum is 100 x 2 = 200 and the cost sum is 40 x 2 = 80.
    EXPECT_EQ(Of("items", line, "CONCAT_WS('/',price,cost,producttext,sum,sumcost)"),
              "100/40/Rør/200/80");
    ASSERT_TRUE(AddWorkToLine());
    // Work is 0.5 hours. Price becomes 100 + 0.5 x 650 = 425 and cost becomes 40 + 0.5 x 400.50 =
    // 240.25. The sum is 425 x 2 = 850.
    EXPECT_EQ(Of("items", line, "CONCAT_WS('/',price,cost,sum)"), "425/240.25/850");
    // Both settings are written back as plain numbers with a decimal point.
    EXPECT_EQ(SettingText(QStringLiteral("Arbeid_Timepris")), QStringLiteral("650"));
    EXPECT_EQ(SettingText(QStringLiteral("Arbeid_Kostpris")), QStringLiteral("400.5"));
    ASSERT_TRUE(Items().Locate(QStringLiteral("id"), unknown));
    ASSERT_TRUE(RefreshLineFromProduct());
    // A line whose code has no product keeps its own price and text.
    EXPECT_EQ(Of("items", unknown, "CONCAT_WS('/',price,producttext)"), "3/Egen");
}

// The hour rates are read from their text straight into the decimal type: a rate with more
// digits than a double holds keeps them; a text without a number reads 0 and stays as typed.
TEST_F(LineProductsTest, HourRatesAreReadWithoutADetourThroughDouble) {
    const struct {
        const char* text;
        const char* kept;  // the setting afterwards, and the rate read
    } cases[] = {
        {"850", "850"},
        {"kr 650,-", "650"},
        {"1.250,50 kr", "1250.5"},
        {"kr 99 999 999 999,999999", "99999999999.999999"},
        {"NOK 12345678901,234567", "12345678901.234567"},
        {"ingen", "ingen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const QString& key :
             {QStringLiteral("Arbeid_Timepris"), QStringLiteral("Arbeid_Kostpris")})
            Setting(key, QString::fromUtf8(c.text));
        // A text without a number reads as a default Decimal, and the setting keeps the text as
        // typed.
        const Decimal expected = QString::fromUtf8(c.kept) == u"ingen"
                                     ? Decimal()
                                     : Decimal::FromText(QString::fromUtf8(c.kept));
        EXPECT_EQ(HourlyWorkPrice(), expected) << HourlyWorkPrice().ToString().toStdString();
        EXPECT_EQ(HourlyWorkCost(), expected) << HourlyWorkCost().ToString().toStdString();
        EXPECT_EQ(SettingText(QStringLiteral("Arbeid_Timepris")), QString::fromUtf8(c.kept));
    }
}

// A product line takes the product's values and LastMark; a package asks and on yes adds its
// components, skipping one whose product is missing.
TEST_F(LineProductsTest, ProductLinesAndPackages) {
    AddProduct("C1", 5, "real_cost,price,producttext,piece,EAN,weight",
               "4,10,'Kobling','stk','704',0.25");
    AddProduct("C2", 5, "price", "20");
    // PK has three components; XX has no product.
    const int package = AddProduct("PK", 5, "recalc_id,price", "1,99");
    Insert("package", "productid,productcode,itemcount", std::to_string(package) + ",'C1',2");
    Insert("package", "productid,productcode,itemcount", std::to_string(package) + ",'C2',1");
    Insert("package", "productid,productcode,itemcount", std::to_string(package) + ",'XX',1");
    const int order = OpenNewOrder();
    sales_.lines().lastMark = QStringLiteral("Bad");
    ASSERT_TRUE(OpenProductsOn(QStringLiteral("C1")));
    // The line takes the product's values and the last mark. Its sum is 3 x 10 = 30, and the order
    // weight is 3 x 0.25 = 0.750.
    ASSERT_TRUE(AddProductLine(Decimal::FromInteger(3)));
    EXPECT_EQ(Count("items", "orderid=" + std::to_string(order) +
                                 " AND productcode='C1' AND producttext='Kobling' AND price=10 AND "
                                 "itemcount=3 AND piece='stk' AND cost=4 AND EAN='704' AND "
                                 "weight=0.25 AND mark='Bad' AND sum=30"),
              1);
    EXPECT_EQ(Of("orders", order, "CONCAT_WS('/',ordertotal,weight)"), "30.00/0.750");

    ASSERT_TRUE(OpenProductsOn(QStringLiteral("PK")));
    prompter_->Yes();
    // On yes, component quantities are multiplied by 2: C1 gives 4 and C2 gives 2. XX is skipped,
    // and PK itself is not added.
    ASSERT_TRUE(AddProductLine(Decimal::FromInteger(2)));
    EXPECT_EQ(Count("items", "productcode='C1' AND itemcount=4"), 1);
    EXPECT_EQ(Count("items", "productcode='C2' AND itemcount=2"), 1);
    EXPECT_EQ(Count("items", "productcode IN ('PK','XX')"), 0);
    EXPECT_EQ(dm_.PackageTable().FilterSql(), QStringLiteral("productid=%1").arg(package));
    ASSERT_TRUE(OpenProductsOn(QStringLiteral("PK")));
    prompter_->No();
    // On no, PK is added as one line. Expanding it afterwards adds the components and keeps the PK
    // line.
    ASSERT_TRUE(AddProductLine(Decimal::FromInteger(1)));
    ASSERT_TRUE(Items().Locate(QStringLiteral("productcode"), QStringLiteral("PK")));
    EXPECT_TRUE(CurrentLineIsPackage());
    ASSERT_TRUE(ExpandCurrentLine());
    EXPECT_EQ(Count("items", "productcode='C1'"), 3);
    EXPECT_EQ(Of("orders", order, "ordertotal"), "249.00");  // 30 + (40 + 40) + 99 + (20 + 20)
}

// "Varedata" finds the line's product, or says that it cannot.
TEST_F(LineProductsTest, ShowLineProduct) {
    AddProduct("A");
    const int order = OpenNewOrder();
    AddLine("orderid", order, "A", 1, 1);
    AddLine("orderid", order, "GONE", 1, 1);
    QString shown;
    // The callback records the product table's current code, so the test can see which product the
    // window was opened on.
    RegisterWindow(QStringLiteral("ProductDataForm"), this, [&](const QString&) {
        shown = dm_.ProductTable().AsString(QStringLiteral("productcode"));
    });
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    ASSERT_TRUE(Items().Locate(QStringLiteral("productcode"), QStringLiteral("A")));
    EXPECT_TRUE(ShowLineProduct());
    EXPECT_EQ(shown, QStringLiteral("A"));
    EXPECT_FALSE(CurrentLineIsPackage());
    ASSERT_TRUE(Items().Locate(QStringLiteral("productcode"), QStringLiteral("GONE")));
    // GONE has no product, so the command fails with exactly one message.
    EXPECT_FALSE(ShowLineProduct());
    EXPECT_EQ(prompter_->messages(),
              std::vector<QString>{QStringLiteral("VAREDATA: Finner ikke varen i vareregisteret")});

    // "Legg inn varelinje i vareregisteret": the product window gets a prefilled product.
    Exec(
        QStringLiteral("UPDATE items SET producttext='Ny',piece='m',discount=5,cost=7.5,VATcode=2 "
                       "WHERE productcode='GONE'"));
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    ASSERT_TRUE(Items().Locate(QStringLiteral("productcode"), QStringLiteral("GONE")));
    // The product window opens on a new product filled from the line. Posting it stores the line's
    // text, unit, discount, cost and VAT code.
    ASSERT_TRUE(NewProductFromCurrentLine());
    EXPECT_EQ(shown, QStringLiteral("GONE"));
    ASSERT_TRUE(dm_.ProductTable().Post());
    EXPECT_EQ(Count("product",
                    "productcode='GONE' AND producttext='Ny' AND piece='m' AND "
                    "discount=5 AND cost=7.5 AND vatcode=2"),
              1);
    // The callback captures the local shown by reference, so it is removed before the test
    // returns.
    UnregisterWindow(QStringLiteral("ProductDataForm"), this);
}

}  // namespace
