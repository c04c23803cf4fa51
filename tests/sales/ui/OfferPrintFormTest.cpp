// The offer print dialog: shown, it brings the offer's totals up to date; every option reaches
// the layout's options; "Utskrift" stores the kept settings and says the layout comes later;
// a dialog shown again reads them back and keeps the choices the settings do not hold.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "OrderWindowsFixture.h"
#include "sales/ui/OfferPrintForm.h"

using namespace sales;
using namespace sales_ui;

namespace {

// Offer 5 has a fixed price (pricelock 1) and one line of 3 × 100 = 300 while its stored
// ordertotal is 0, so the dialog's recalculation can be seen; offer 6 has no fixed price.
class OfferPrintFormTest : public OrderWindowsFixture {
  protected:
    void SetUp() override {
        Exec(
            "INSERT INTO offer (id, ordernumber, status, pricelock, lockedprice, ordertotal) "
            "VALUES (5, '305', 'Utsendt', 1, 900, 0), (6, '306', 'Utsendt', 0, 0, 0);"
            "INSERT INTO items (offerid, price, itemcount, `sum`) VALUES (5, 100, 3, 300)");
        // The table stands on offer 5, which is the offer the dialog reads when shown.
        ASSERT_TRUE(dm_.OpenTableWithRights(Offers(), true, false));
        ASSERT_TRUE(Offers().Locate("id", 5));
    }
    Table& Offers() { return dm_.OfferTable(); }
    ConfigStore& Config() { return ctx_.config(); }
};

TEST_F(OfferPrintFormTest, OfferPrintKeepsItsOptions) {
    OfferPrintForm form;
    form.show();
    EXPECT_EQ("300.00", Scalar("SELECT ordertotal FROM offer WHERE id=5"))
        << "the totals are brought up to date";
    EXPECT_EQ("TILBUD", form.headingBox()->currentText());
    // Exactly three headings, in this order, with "TILBUD" current.
    EXPECT_EQ((QStringList{"TILBUD", "Foreløbig tilbud", "Kostnadsoverslag"}), [&] {
        QStringList items;
        for (int i = 0; i < form.headingBox()->count(); ++i)
            items << form.headingBox()->itemText(i);
        return items;
    }());
    // All nine option boxes exist by their texts and start unchecked on a first showing.
    for (const char* text :
         {"Vis enhetpriser", "Kostpriser", "Ikke skriv ut varer uten pris", "Bruk uker eller dager",
          "Skriv alltid overskrift i kapittel", "Bruk valgt sortering", "Bruk språkoversetting",
          "Skriv ut varelinje 2", "Bruk stor listefont"}) {
        ASSERT_NE(nullptr, form.Box(QString::fromUtf8(text))) << text;
        EXPECT_FALSE(form.Box(QString::fromUtf8(text))->isChecked()) << text;
    }

    // A fixed-price offer shows its unit prices only with cost prices.
    const struct {
        bool unitPrices, costPrices;
        const char* title;
        bool shown;
    } cases[] = {
        {true, false, "TILBUD", false},
        {true, true, "TILBUD KOSTPRIS", true},
        {false, true, "TILBUD KOSTPRIS", false},
    };
    for (const auto& c : cases) {
        form.Box("Vis enhetpriser")->setChecked(c.unitPrices);
        form.Box("Kostpriser")->setChecked(c.costPrices);
        const OrderPrintOptions o = form.Options();
        EXPECT_EQ("T305", o.printTitle);
        EXPECT_EQ(c.title, o.orderTitle);
        EXPECT_EQ(c.shown, o.showPrices) << c.title << c.unitPrices;
        EXPECT_TRUE(o.priceLocked);
        EXPECT_EQ(c.costPrices, o.costPrices);
    }
    // A typed heading replaces the order title; with cost prices off the title carries no "
    // KOSTPRIS".
    form.headingBox()->setCurrentText("Kostnadsoverslag");
    for (const char* text :
         {"Vis enhetpriser", "Ikke skriv ut varer uten pris", "Bruk uker eller dager",
          "Bruk valgt sortering", "Skriv ut varelinje 2", "Bruk stor listefont"})
        form.Box(QString::fromUtf8(text))->setChecked(true);
    form.Box("Kostpriser")->setChecked(false);
    const OrderPrintOptions o = form.Options();
    EXPECT_EQ("Kostnadsoverslag", o.orderTitle);
    // "Ikke skriv ut varer uten pris", "Bruk valgt sortering" and "Skriv ut varelinje 2" set these
    // three, while the two boxes left unchecked keep chapter headings and translation off.
    EXPECT_TRUE(o.skipNoPrice && o.ownSort && o.printDetails);
    EXPECT_FALSE(o.alwaysChapterHeading || o.translate);
    // 9 is the size expected with "Bruk stor listefont" checked.
    EXPECT_EQ(9, o.fontSize);

    // Read before the click, because the PDF is looked up under this title afterwards.
    const QString title = form.Options().printTitle;
    form.printButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QStringList{}, Messages());
    EXPECT_EQ(form.lastResult(), print::PrintResult::Printed);
    EXPECT_FALSE(PdfOf(title).isEmpty());
    // Only some choices reach the settings store: unit prices, skipping priceless lines, days and
    // weeks, and the font size.
    EXPECT_TRUE(Config().ReadIniBool("ShowPriceInOrder"));
    EXPECT_TRUE(Config().ReadIniBool("OrderNoPriceNoPrint"));
    EXPECT_TRUE(Config().ReadIniBool("UseDayWeekConvert"));
    EXPECT_EQ(9, Config().ReadIniInteger("Salgutskrift_Or_FontSize"));

    // Another offer: the settings come back, and so do the choices made in this dialog.
    ASSERT_TRUE(Offers().Locate("id", 6));
    Config().WriteIniBool("UseDayWeekConvert", false);
    form.show();
    EXPECT_EQ("Kostnadsoverslag", form.headingBox()->currentText());
    // Follows the store, now false, not the box as it was left checked.
    EXPECT_FALSE(form.Box("Bruk uker eller dager")->isChecked());
    // Not among the stored settings checked above, yet kept between showings, like the heading.
    EXPECT_TRUE(form.Box("Bruk valgt sortering")->isChecked());
    EXPECT_TRUE(form.Box("Vis enhetpriser")->isChecked());
    EXPECT_TRUE(form.Options().showPrices) << "no fixed price";
    // The print title follows the offer now current, 6.
    EXPECT_EQ("T306", form.Options().printTitle);
}

}  // namespace
