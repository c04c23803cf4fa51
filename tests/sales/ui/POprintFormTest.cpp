// The purchase order print dialog keeps its options, hands them to the layout's options and
// says the layout comes later.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "SalesWindowsFixture.h"
#include "sales/PurchasePrintOptions.h"
#include "sales/ui/POprintForm.h"

using namespace sales;
using namespace sales_ui;

namespace {

using POprintFormTest = SalesWindowsFixture;

TEST_F(POprintFormTest, KeepsItsOptions) {
    // Order 77 is price-locked (pricelock 1) and 78 is not; Options() follows whichever po row is
    // current, so the two rows give both cases.
    Exec(
        "INSERT INTO po (ordernumber, status, pricelock) VALUES ('77', 'Bestilt', 1), ('78', "
        "'Bestilt', 0)");
    Table& po = dm_.POTable();
    // An empty filter lets both rows be located, whatever their status.
    ASSERT_TRUE(po.SetFilterSql(QString()));
    ASSERT_TRUE(dm_.OpenTableWithRights(po, true, false));
    ASSERT_TRUE(po.Locate(QStringLiteral("ordernumber"), QStringLiteral("77")));
    ConfigStore& config = ctx_.config();
    {
        POprintForm form;
        form.show();
        EXPECT_EQ(form.windowTitle(), "Utskrift innkjøp");
        EXPECT_EQ(form.headingBox()->currentText(), "BESTILLING");
        form.headingBox()->setCurrentText(QStringLiteral("PRISFORESPØRSEL"));
        for (const char* text : {"Vis priser", "Fjern prefiks i varenummer", "Bruk stor listefont",
                                 "Ta med på bestilling"})
            form.Box(QString::fromUtf8(text))->setChecked(true);
        form.confirmAddress()->setText(QStringLiteral("innkjop@firma.no"));
        // A fixed-price purchase order never shows its prices.
        PurchasePrintOptions o = form.Options();
        // The print title is "B" plus the current order number, here "B77".
        EXPECT_EQ(o.printTitle, "B77");
        EXPECT_EQ(o.poTitle, "PRISFORESPØRSEL");
        EXPECT_FALSE(o.showPrices);
        EXPECT_TRUE(o.priceLocked);
        EXPECT_TRUE(o.removePrefix);
        // With "Ta med på bestilling" checked, skipNoPrice is expected false.
        EXPECT_FALSE(o.skipNoPrice);
        // "Bruk stor listefont" checked gives font size 9.
        EXPECT_EQ(o.fontSize, 9);
        // Moving to unlocked order 78 lets the checked "Vis priser" through, with no change to the
        // form.
        ASSERT_TRUE(po.Locate(QStringLiteral("ordernumber"), QStringLiteral("78")));
        EXPECT_TRUE(form.Options().showPrices);
        // The fixture points the "PDF" printer at the home, so printing writes "B78.PDF" there
        // instead of opening a dialog.
        form.printButton()->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(Said(), "");
        EXPECT_EQ(form.lastResult(), print::PrintResult::Printed);
        EXPECT_FALSE(PdfOf("B78").isEmpty());
    }
    // These settings are checked only after the form has gone out of scope.
    EXPECT_TRUE(config.ReadIniBool("ShowPriceInPO"));
    EXPECT_TRUE(config.ReadIniBool("RMprefixPO"));
    EXPECT_TRUE(config.ReadIniBool("UseOrderConfirmMail"));
    EXPECT_EQ(config.ReadIniInteger("Salgutskrift_Or_FontSize"), 9);
    EXPECT_EQ(config.ReadIniString("OrderConfirmMail"), "innkjop@firma.no");

    // Read back when shown again.
    config.WriteIniBool("RMprefixPO", false);
    POprintForm again;
    again.show();
    EXPECT_TRUE(again.Box("Vis priser")->isChecked());
    EXPECT_FALSE(again.Box("Fjern prefiks i varenummer")->isChecked());
    EXPECT_TRUE(again.Box("Bruk stor listefont")->isChecked());
    EXPECT_EQ(again.confirmAddress()->text(), "innkjop@firma.no");
}

}  // namespace
