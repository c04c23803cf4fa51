// The product list through its own commands and keys: favourites and stock by keys, the
// quick search and the filters with their captions, the stock resets by the "A" right, the
// EAN numbers, the capital letter repair, the status bar and the open-document commands.
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "ProductWindowsFixture.h"
#include "frame/WindowRegistry.h"
#include "products/ui/ProductListForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace products;
using namespace products_ui;

namespace {

// Fixture for the product list. Status reads one field of the list's status bar by its index.
class ProductListFormTest : public ProductWindowsFixture {
  protected:
    // Field 0 holds the row count, field 1 the count of changed rows, field 2 the sort, and field
    // 3 the filter or progress text, as the tests below check.
    QString Status(ProductListForm& list, int field) { return list.StatusField(field)->text(); }
};

TEST_F(ProductListFormTest, SpaceTogglesTheFavouriteAndKeypadKeysMoveStockRelatively) {
    // The row starts with 3 in stock, with cost, price and real_cost of 10 and a value of 100.
    const long long id = AddProduct("K1", "instock,cost,price,real_cost,value", "3,10,10,10,100");
    ASSERT_TRUE(OpenProducts());
    ProductListForm list;
    list.show();
    ASSERT_TRUE(LocateCode("K1"));

    // Space on the grid toggles user_favorite and writes it at once. The first grid column shows
    // the new value.
    PressKey(list.grid(), Qt::Key_Space, " ");
    EXPECT_EQ(Column(id, "user_favorite"), "1");
    EXPECT_EQ(list.model()->CellText(0, 0), "1");
    PressKey(list.grid(), Qt::Key_Space, " ");
    EXPECT_EQ(Column(id, "user_favorite"), "0");

    // Another workstation took 2 meanwhile: nothing of that is lost.
    db_.Exec("UPDATE product SET instock=instock-2 WHERE id=" + std::to_string(id));
    // The keypad plus adds one to the stored value, not the shown one: 3 less 2 gives 1, plus one
    // gives 2. It also sets lastorder.
    PressKey(list.grid(), Qt::Key_Plus, "+", Qt::KeypadModifier);
    EXPECT_EQ(Column(id, "instock"), "2");
    EXPECT_NE(Column(id, "lastorder"), "NULL");
    // 2 plus 10 is 12; two keypad minuses then give 10 and set lastsale.
    db_.Exec("UPDATE product SET instock=instock+10 WHERE id=" + std::to_string(id));
    PressKey(list.grid(), Qt::Key_Minus, "-", Qt::KeypadModifier);
    PressKey(list.grid(), Qt::Key_Minus, "-", Qt::KeypadModifier);
    EXPECT_EQ(Column(id, "instock"), "10");
    EXPECT_NE(Column(id, "lastsale"), "NULL");
    // The dataset is read again after the change, so the list also holds 10.
    EXPECT_DOUBLE_EQ(Products().AsFloat("instock"), 10);
    // The plus of the main keyboard searches instead.
    PressKey(list.grid(), Qt::Key_Plus, "+");
    EXPECT_EQ(Column(id, "instock"), "10");
    EXPECT_EQ(list.searchBox()->text(), "+");
    EXPECT_TRUE(Messages().isEmpty()) << Said();
}

TEST_F(ProductListFormTest, QuickSearchQuotesTheTextAndShowsItsFilter) {
    // The doubled quote stores O'Brien.
    AddProduct("150", "producttext", "'O''Brien kabel'");
    AddProduct("300", "producttext", "'50% rabatt'");
    AddProduct("301", "producttext", "'500 skruer'");
    AddProduct("1000", "producttext", "'Lampe'");
    ASSERT_TRUE(OpenProducts());
    ProductListForm list;
    list.show();
    // Each typed text is the answer to the filter question. The expected codes are in the list's
    // sort order.
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"O'Brien", {"150"}},           {"50%", {"150", "300", "301"}},
        {"x' OR '1'='1", {}},           {"😀", {}},
        {"100 - 200", {"1000", "150"}},
    };
    // "O'Brien" matches only 150. "x' OR '1'='1" matches nothing, so the quote stays part of the
    // searched text. "100 - 200" becomes a range on productcode compared as text, so 1000 and 150
    // fall between '100' and '200' while 300 and 301 do not.
    for (const auto& c : cases) {
        prompter_->Input(QString::fromUtf8(c.typed));
        list.Command("Filtrer etter ...")->trigger();
        EXPECT_EQ(Codes(), c.codes) << c.typed;
        // The status bar's filter field shows the same SQL the dataset filters by, and field 0
        // shows its row count.
        EXPECT_EQ(Status(list, 3), Products().FilterSql()) << c.typed;
        EXPECT_EQ(Status(list, 0), "Antall: " + QString::number(c.codes.size())) << c.typed;
    }
    // The last case leaves the range filter in place.
    EXPECT_EQ(Status(list, 3), "productcode>='100' and productcode<='200'");
    list.Command("Vis alle")->trigger();
    EXPECT_EQ(Codes().size(), 4);
    EXPECT_EQ(Status(list, 3), "");
    // Only the questions were asked: no failure shown.
    EXPECT_TRUE(Messages().isEmpty()) << Said();
}

TEST_F(ProductListFormTest, FiltersFollowTheCurrentRowsVendorAndGroup) {
    const int acme = AddCompany("Acme O''Hara AS");
    // The stored company name holds a quote and the group is G'1; both appear with a single quote
    // in the command captions.
    AddProduct("A1", "vendor,productgroup,user_favorite,minstock,instock",
               std::to_string(acme) + ",'G''1',1,5,1");
    AddProduct("A2", "vendor,user_favorite,web,value,ownproduction,recalc_id",
               std::to_string(acme) + ",0,1,50,1,1");
    AddProduct("B1", "instock,minstock", "4,0");
    ASSERT_TRUE(OpenProducts());
    ProductListForm list;
    list.show();

    ASSERT_TRUE(LocateCode("A1"));
    // UpdateMenu rebuilds the captions and visibility from the current row, here A1 with its
    // vendor and group.
    list.UpdateMenu();
    EXPECT_EQ(list.Command("Favoritter fra")->text(), "Favoritter fra Acme O'Hara AS");
    EXPECT_EQ(list.Command("Leverandør")->text(), "Leverandør Acme O'Hara AS");
    EXPECT_EQ(list.Command("Varer under minimum fra")->text(),
              "Varer under minimum fra Acme O'Hara AS");
    EXPECT_EQ(list.Command("Varegruppe")->text(), "Varegruppe G'1");
    EXPECT_TRUE(list.Command("Varegruppe")->isVisible());
    const QString vendor = QString::number(acme);
    const struct {
        const char* command;
        QString sql;
        QStringList codes;
    } cases[] = {
        {"Favoritter", "user_favorite=1", {"A1"}},
        {"Favoritter fra", "vendor=" + vendor + " AND user_favorite=1", {"A1"}},
        {"Varegruppe", "productgroup='G\\'1'", {"A1"}},
        {"Leverandør", "vendor=" + vendor, {"A1", "A2"}},
        {"Lagervare", "minstock>0", {"A1"}},
        {"På lager", "instock>0", {"A1", "B1"}},
        {"Lager, på lager og lagervare", "instock>0 OR minstock>0", {"A1", "B1"}},
        {"Varer under minimum", "minstock>instock", {"A1"}},
        {"Varer under minimum fra", "minstock>instock AND vendor=" + vendor, {"A1"}},
        {"Egenproduserte varer", "ownproduction=1", {"A2"}},
        {"Ukurante varer", "value>0 AND value<100", {"A2"}},
        {"I nettbutikken", "web=1", {"A2"}},
        {"Pakker", "recalc_id=1", {"A2"}},
        {"Polulære", "web=1 OR sale=1 OR rwx_all=5", {"A2"}},
        {"Vis alle", "", {"A1", "A2", "B1"}},
    };
    // Each case clears the filter and returns to A1 first, because the vendor and group filters
    // take their values from the current row.
    for (const auto& c : cases) {
        list.Command("Vis alle")->trigger();
        ASSERT_TRUE(LocateCode("A1")) << c.command;
        list.Command(c.command)->trigger();
        // The group's quote is escaped with a backslash in the filter. A2, with a value of 50, is
        // the only row strictly between 0 and 100.
        EXPECT_EQ(Products().FilterSql(), c.sql) << c.command;
        EXPECT_EQ(Codes(), c.codes) << c.command;
        EXPECT_EQ(Status(list, 3), c.sql) << c.command;
    }

    // A row without vendor or group: no group command, no vendor filter.
    ASSERT_TRUE(LocateCode("B1"));
    list.UpdateMenu();
    EXPECT_FALSE(list.Command("Varegruppe")->isVisible());
    EXPECT_FALSE(list.Command("Leverandør")->isEnabled());

    // "Velg leverandør ...": the chosen vendor, nothing when the chooser is closed.
    int chosen = acme;
    // The chooser is replaced by a lambda that returns the captured id. The -1 set below leaves no
    // filter.
    list.SetVendorChooser([&](QWidget*) { return chosen; });
    list.Command("Velg leverandør ...")->trigger();
    EXPECT_EQ(Products().FilterSql(), "vendor=" + vendor);
    list.Command("Vis alle")->trigger();
    chosen = -1;
    list.Command("Velg leverandør ...")->trigger();
    EXPECT_EQ(Products().FilterSql(), "");
    EXPECT_TRUE(Messages().isEmpty()) << Said();
}

TEST_F(ProductListFormTest, StockResetsNeedTheARightAndAskFirst) {
    // The row starts with 7 in stock and 4 as the counted stock.
    const long long id = AddProduct("S1", "instock,inrecentstock", "7,4");
    ASSERT_TRUE(OpenProducts());
    const char* const resets[] = {"Sett varelager tilbake til opptelt verdi",
                                  "Sett varelager til 0", "Sett varelager som opptelt verdi"};
    {
        // The rights text grants product access without the A right.
        SetRights("product=RWDI;\r\n");
        ProductListForm list;
        list.show();
        for (const char* command : resets)
            EXPECT_FALSE(list.Command(command)->isEnabled()) << command;
        // The price adjustment and the price list import are also disabled without A, but the
        // weight adjustment is not.
        EXPECT_FALSE(list.Command("Prisjustering")->isEnabled());
        EXPECT_FALSE(list.Command("Importer prisliste")->isEnabled());
        EXPECT_TRUE(list.Command("Prisjustering på vekt")->isEnabled());
        // Even run directly, nothing happens without the right.
        list.ResetStockCommand(StockReset::ToZero);
        EXPECT_EQ(Column(id, "instock"), "7");
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_TRUE(Messages()[0].startsWith("FEIL: ")) << Said();
    }
    // The prompter is cleared before the new rights, so only the four questions below are
    // recorded.
    prompter_->ClearEvents();
    SetRights("product=RWDIA;\r\n");
    ProductListForm list;
    list.show();
    for (const char* command : resets) EXPECT_TRUE(list.Command(command)->isEnabled()) << command;

    // Answering No leaves the stock at 7.
    prompter_->No();
    list.Command("Sett varelager til 0")->trigger();
    EXPECT_EQ(Column(id, "instock"), "7");
    prompter_->Yes();
    list.Command("Sett varelager tilbake til opptelt verdi")->trigger();
    // Stock goes back to the counted 4, and field 1 reports one changed row.
    EXPECT_EQ(Column(id, "instock"), "4");
    EXPECT_EQ(Status(list, 1), "Endret: 1");
    db_.Exec("UPDATE product SET instock=9");
    prompter_->Yes();
    list.Command("Sett varelager som opptelt verdi")->trigger();
    // The current 9 becomes the counted stock, and its date is set.
    EXPECT_EQ(Column(id, "inrecentstock"), "9");
    EXPECT_NE(Column(id, "inrecentstockdate"), "NULL");
    prompter_->Yes();
    list.Command("Sett varelager til 0")->trigger();
    EXPECT_EQ(Column(id, "instock"), "0");
    // The list shows what the statements left.
    EXPECT_DOUBLE_EQ(Products().AsFloat("instock"), 0);
    // Four questions: the refused reset to 0, then each of the confirmed resets.
    ASSERT_EQ(prompter_->events().size(), 4u);
    EXPECT_EQ(prompter_->events()[0].text, "Vil du sette varelageret til 0?");
    EXPECT_EQ(prompter_->events()[1].text, "Vil du sette varelageret tilbake til opptelt verdi?");
    EXPECT_EQ(prompter_->events()[2].text, "Vil du sette varelageret som opptelt verdi?");
}

TEST_F(ProductListFormTest, EanNumbersCapitalLettersAndRecalculation) {
    // Three rows: an empty EAN, an EAN of '0', and 123.
    const long long empty = AddProduct("7012345", "EAN,producttext", "'','SKRUE MØTRIK'");
    const long long zero = AddProduct("AB-12", "EAN,producttext", "'0','Brød og smØr'");
    const long long kept =
        AddProduct("X1", "EAN,producttext,cost,addpercent", "'123','BlÅbær',100,20");
    ASSERT_TRUE(OpenProducts());
    ProductListForm list;
    list.show();

    // Only the missing EANs are replaced, each by its own product code, so two rows change.
    list.Command("Generer EAN-nummer")->trigger();
    EXPECT_EQ(Column(empty, "EAN"), "7012345");
    EXPECT_EQ(Column(zero, "EAN"), "AB-12");
    EXPECT_EQ(Column(kept, "EAN"), "123");
    EXPECT_EQ(Status(list, 1), "Endret: 2");

    // A capital Æ, Ø or Å inside a lower-case word is lowered. The all-capital text and the other
    // letters stay, and two rows are counted.
    list.Command("Fiks stor ÆØÅ")->trigger();
    EXPECT_EQ(Column(empty, "producttext"), "SKRUE MØTRIK");
    EXPECT_EQ(Column(zero, "producttext"), "Brød og smør");
    EXPECT_EQ(Column(kept, "producttext"), "Blåbær");
    EXPECT_EQ(Status(list, 0), "2 varer endret");
    // The next command shows the count again.
    list.Command("Vis alle")->trigger();
    EXPECT_EQ(Status(list, 0), "Antall: 3");

    // Cost 100 with 20 % added gives 120.
    list.Command("Rekalkuler alle varer")->trigger();
    EXPECT_EQ(Column(kept, "price"), "120");
    db_.Exec("UPDATE product SET price=0, cost=114.5, addpercent=0 WHERE id=" +
             std::to_string(kept));
    // With krone rounding on, 114.5 becomes 115.
    ctx_.settings().KroneAvrunding = true;
    list.Command("Rekalkuler alle varer med kroneavrunding")->trigger();
    EXPECT_EQ(Column(kept, "price"), "115");
    // The progress text is gone at the end.
    EXPECT_EQ(Status(list, 3), "");
    EXPECT_TRUE(Messages().isEmpty()) << Said();
}

TEST_F(ProductListFormTest, StatusBarSortingAndTypeAhead) {
    // Bravo is added before Alfa, so the ids and the names sort in opposite orders.
    const int b = AddCompany("Bravo");
    const int a = AddCompany("Alfa");
    AddProduct("P2", "producttext,price,vendor,vendorid",
               "'Mutter',5," + std::to_string(a) + ",'Z9'");
    AddProduct("P10", "producttext,price,vendor,vendorid",
               "'Bolt',50," + std::to_string(b) + ",'A1'");
    AddProduct("Q1", "producttext,price", "'Skive',1");
    ASSERT_TRUE(OpenProducts());
    ProductListForm list;
    list.show();
    EXPECT_EQ(list.windowTitle(), "Vareliste (product)");
    EXPECT_EQ(Status(list, 0), "Antall: 3");
    EXPECT_EQ(Status(list, 2), "Sortering: varenummer");

    // Each RequestSort sorts by its column and names the sort in field 2; requesting the same
    // column twice reverses it.
    const struct {
        const char* field;
        const char* sortName;
        QStringList codes;
    } cases[] = {
        {"producttext", "varetekst", {"P10", "P2", "Q1"}},
        {"price", "pris", {"Q1", "P2", "P10"}},
        {"price", "pris", {"P10", "P2", "Q1"}},  // again: descending
        {"product_companyname", "vendorid", {"Q1", "P10", "P2"}},
        {"real_cost", "kostpris", {"P2", "P10", "Q1"}},  // all equal: by id
        {"EAN", "EAN", {"P2", "P10", "Q1"}},
        {"productcode", "varenummer", {"P10", "P2", "Q1"}},
    };
    // The vendor column sorts by vendorid: Q1, with none, comes first, then P10's A1 before P2's
    // Z9. real_cost is equal on all rows, so the order falls back to id.
    for (const auto& c : cases) {
        list.model()->RequestSort(list.model()->ColumnOf(c.field));
        EXPECT_EQ(Status(list, 2), QString("Sortering: ") + QString::fromUtf8(c.sortName))
            << c.field;
        EXPECT_EQ(Codes(), c.codes) << c.field;
    }
    // Type-ahead on the product number, without regard to case.
    EXPECT_TRUE(list.TypeAhead("q"));
    EXPECT_EQ(Products().AsString("productcode"), "Q1");
    EXPECT_TRUE(list.TypeAhead("p2"));
    EXPECT_EQ(Products().AsString("productcode"), "P2");

    // The grid's titles and formats.
    EXPECT_EQ(list.model()->headerData(0, Qt::Horizontal).toString(), ".");
    EXPECT_EQ(list.model()
                  ->headerData(list.model()->ColumnOf("product_companyname"), Qt::Horizontal)
                  .toString(),
              "Leverandør");
    // Every row shows its vendor and its price with VAT, not only the current one.
    ASSERT_TRUE(LocateCode("Q1"));
    // Price 50 shows as 62.50 with VAT and price 1 as 1.25, which is 25 % on both.
    EXPECT_EQ(list.CellText(0, "PriceInclVAT"), "62.50");
    EXPECT_EQ(list.CellText(0, "product_companyname"), "Bravo");
    EXPECT_EQ(list.CellText(1, "product_companyname"), "Alfa");
    EXPECT_EQ(list.CellText(2, "product_companyname"), "");
    EXPECT_EQ(list.CellText(2, "PriceInclVAT"), "1.25");
    EXPECT_EQ(list.CellText(0, "price"), "50.00");
}

TEST_F(ProductListFormTest, LaterWindowsAndTheOpenDocumentCommands) {
    AddProduct("L1");
    ASSERT_TRUE(OpenProducts());
    ProductListForm list;
    list.show();
    // Each of these commands only reports that it is not available yet.
    for (const char* command :
         {"Utskrift av lister", "Utskrift av etikett", "Varegrupper og utvalg ...",
          "Varetransaksjoner", "Varelagerstatus", "Vareforbruk", "Prisjustering på vekt",
          "Skift til annet lager", "Oppdater lager fra håndterminal", "Dokumenter"}) {
        prompter_->ClearEvents();
        list.Command(command)->trigger();
        EXPECT_EQ(Messages(), QStringList{"Varlokken 6: Kommer i en senere versjon"}) << command;
    }
    EXPECT_EQ(list.Command("Utskrift av etikett")->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(list.Command("Oppdater lager fra håndterminal")->shortcut(),
              QKeySequence(Qt::Key_F4));
    EXPECT_EQ(list.Command("Varegrupper og utvalg ...")->shortcut(), QKeySequence("Ctrl+Alt+F"));
    EXPECT_EQ(list.Command("Hovedmeny")->shortcut(), QKeySequence(Qt::Key_F10));

    // Shown while a document window shows a record; the purchase order names the caption.
    OpenDocumentIds open;
    list.SetOpenDocuments([&] { return open; });
    list.UpdateMenu();
    EXPECT_FALSE(list.Command("Hent til ordre")->isVisible());
    EXPECT_FALSE(list.Command("Hent alle til bestilling")->isVisible());
    db_.Exec(
        "INSERT INTO orders (ordernumber) VALUES (5001); INSERT INTO po (ordernumber) VALUES "
        "(9001)");
    // The lookup queries are reopened so the new order and purchase numbers can be shown.
    EXPECT_TRUE(dm_.LookupQuery(Lookup::Orders).Open());
    EXPECT_TRUE(dm_.LookupQuery(Lookup::Purchases).Open());
    // With an order open, Hent til ordre shows the order number, while the bulk command stays
    // hidden.
    open.orderId = std::stoi(db_.Scalar("SELECT id FROM orders"));
    list.UpdateMenu();
    EXPECT_TRUE(list.Command("Hent til ordre")->isVisible());
    EXPECT_EQ(list.Command("Hent til ordre")->text(), "Hent til ordre 5001");
    EXPECT_FALSE(list.Command("Hent alle til bestilling")->isVisible());
    // With a purchase order also open, the purchase order takes precedence and both commands name
    // 9001.
    open.poId = std::stoi(db_.Scalar("SELECT id FROM po"));
    list.UpdateMenu();
    EXPECT_EQ(list.Command("Hent til ordre")->text(), "Hent til bestilling 9001");
    EXPECT_EQ(list.Command("Hent alle til bestilling")->text(), "Hent alle til bestilling 9001");
    EXPECT_TRUE(list.Command("Hent alle til bestilling")->isVisible());

    // Registered by name; "new" shows the list with a new row.
    list.hide();
    // ShowWindow finds the list by its class name. The "new" argument opens it on an inserted row,
    // which the test then cancels.
    EXPECT_TRUE(ShowWindow("ProductListForm", "new"));
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(Products().State(), DatasetState::Insert);
    Products().Cancel();
}

}  // namespace
