// The order print dialogs: every option reaches the layout's options, "Utskrift" stores the
// options and says the layout comes later, and a dialog shown again reads them back.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "OrderWindowsFixture.h"
#include "sales/OrderPrintOptions.h"
#include "sales/ui/OrderDeliveryPrintForm.h"
#include "sales/ui/OrderListPrintForm.h"
#include "sales/ui/OrderPrintForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;
using namespace sales_ui;

namespace {

// The only message expected from the list print.
const QString kLater = QStringLiteral("Varlokken 6: Kommer i en senere versjon");

class OrderPrintDialogsTest : public OrderWindowsFixture {
  protected:
    // 1042 is a credit order with a fixed price and is the current row when each test starts; 1041
    // is used to read the options back on an ordinary order.
    void SetUp() override {
        AddOrderWith("1041", "Pågående");
        AddOrderWith("1042", "Kreditordre", ", pricelock", ", 1");
        ASSERT_TRUE(dm_.OpenTableWithRights(Orders(), true, false));
        ASSERT_TRUE(Orders().Locate(QStringLiteral("ordernumber"), QStringLiteral("1042")));
    }
    ConfigStore& Config() { return ctx_.config(); }
};

// The inner block destroys the first dialog before the stored options are read from the config and
// a new dialog is built.
TEST_F(OrderPrintDialogsTest, OrderPrintKeepsItsOptions) {
    {
        OrderPrintForm form;
        form.show();
        // A credit order's heading; nothing stored yet.
        EXPECT_EQ(form.headingBox()->currentText(), "KREDITORDRE");
        EXPECT_FALSE(form.Box("Vis priser")->isChecked());
        for (const char* text : {"Vis priser", "Kostpriser", "Ikke skriv ut varer uten pris",
                                 "Skriv alltid overskrift i kapittel", "Bruk valgt sortering",
                                 "Bruk språkoversetting", "Skriv detaljer", "Bruk stor listefont"})
            ASSERT_NE(form.Box(QString::fromUtf8(text)), nullptr) << text;

        form.Box("Vis priser")->setChecked(true);
        form.Box("Ikke skriv ut varer uten pris")->setChecked(true);
        form.Box("Bruk stor listefont")->setChecked(true);
        form.Box("Skriv detaljer")->setChecked(true);
        // A fixed-price order hides its prices unless cost prices are printed.
        OrderPrintOptions o = form.Options();
        // The print title is "O" followed by the order number.
        EXPECT_EQ(o.printTitle, "O1042");
        EXPECT_EQ(o.orderTitle, "KREDITORDRE");
        // Although "Vis priser" is checked, the fixed price of 1042 keeps prices off until
        // "Kostpriser" is checked, which also appends " KOSTPRIS" to the heading.
        EXPECT_FALSE(o.showPrices);
        EXPECT_TRUE(o.priceLocked);
        EXPECT_TRUE(o.skipNoPrice);
        EXPECT_TRUE(o.printDetails);
        EXPECT_FALSE(o.ownSort);
        // The large list font gives size 9 here; unchecked, it gives 8, as the read-back below
        // shows.
        EXPECT_EQ(o.fontSize, 9);
        form.Box("Kostpriser")->setChecked(true);
        o = form.Options();
        EXPECT_EQ(o.orderTitle, "KREDITORDRE KOSTPRIS");
        EXPECT_TRUE(o.showPrices);
        EXPECT_TRUE(o.costPrices);

        form.printButton()->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(Messages(), QStringList{});
        EXPECT_EQ(form.lastResult(), print::PrintResult::Printed);
    }
    EXPECT_TRUE(Config().ReadIniBool("ShowPriceInOrder"));
    EXPECT_TRUE(Config().ReadIniBool("OrderNoPriceNoPrint"));
    EXPECT_EQ(Config().ReadIniInteger("Salgutskrift_Or_FontSize"), 9);

    // Read back on another order, whose heading is the first one.
    ASSERT_TRUE(Orders().Locate(QStringLiteral("ordernumber"), QStringLiteral("1041")));
    // The heading follows the new order's status and is not read back, while the boxes come from
    // the stored options; calling Print directly stores them as the button does.
    OrderPrintForm again;
    again.show();
    EXPECT_EQ(again.headingBox()->currentText(), "ORDRE");
    EXPECT_TRUE(again.Box("Vis priser")->isChecked());
    EXPECT_TRUE(again.Box("Ikke skriv ut varer uten pris")->isChecked());
    EXPECT_TRUE(again.Box("Bruk stor listefont")->isChecked());
    again.headingBox()->setCurrentText(QStringLiteral("ORDREBEKREFTELSE"));
    again.Box("Vis priser")->setChecked(false);
    again.Box("Bruk stor listefont")->setChecked(false);
    EXPECT_EQ(again.Options().orderTitle, "ORDREBEKREFTELSE");
    EXPECT_TRUE(again.Options().showPrices == false);
    again.Print();
    EXPECT_FALSE(Config().ReadIniBool("ShowPriceInOrder"));
    EXPECT_EQ(Config().ReadIniInteger("Salgutskrift_Or_FontSize"), 8);
}

TEST_F(OrderPrintDialogsTest, DeliveryPrintKeepsItsOptions) {
    {
        OrderDeliveryPrintForm form;
        // The callback runs while Run's modal loop is open, and clicking print inside it ends the
        // loop as Accepted.
        testsupport::WhenModalShown([&](QWidget*) {
            EXPECT_TRUE(form.Choice("PLUKKLISTE")->isChecked());
            EXPECT_TRUE(form.Choice("Alle varelinjer")->isChecked());
            form.Choice("Valgt varelinje")->setChecked(true);
            form.Box("Bruk stor listefont")->setChecked(true);
            form.Box("Ikke skriv ut varer uten pris")->setChecked(true);
            const OrderDeliveryOptions o = form.Options();
            // Run(true) opens the picking list, titled "OPL" plus the number; Run(false) below
            // opens the packing list, "OP" plus the number. The large font gives 10 in this
            // dialog.
            EXPECT_EQ(o.printTitle, "OPL1042");
            EXPECT_EQ(o.deliveryTitle, "PLUKKLISTE");
            EXPECT_EQ(o.fontSize, 10);
            EXPECT_TRUE(o.skipNoPrice);
            EXPECT_EQ(o.lines, DeliveryLines::Current);
            form.printButton()->click();
        });
        EXPECT_EQ(form.Run(true), QDialog::Accepted);
        EXPECT_EQ(Messages(), QStringList{});
        EXPECT_EQ(form.lastResult(), print::PrintResult::Printed);
    }
    // "Valgt varelinje" is stored as 2.
    EXPECT_EQ(Config().ReadIniInteger("OrderDeliveryPrintType"), 2);
    EXPECT_EQ(Config().ReadIniInteger("Salgutskrift_Or_FontSize"), 10);
    EXPECT_TRUE(Config().ReadIniBool("OrderNoPriceNoPrint"));

    // The packing list, with the stored options read back; closing without printing
    // stores nothing.
    OrderDeliveryPrintForm again;
    testsupport::WhenModalShown([&](QWidget*) {
        EXPECT_TRUE(again.Choice("PAKKSEDDEL")->isChecked());
        EXPECT_TRUE(again.Choice("Valgt varelinje")->isChecked());
        EXPECT_TRUE(again.Box("Bruk stor listefont")->isChecked());
        EXPECT_EQ(again.Options().printTitle, "OP1042");
        again.Choice("Varelinjer i avsnitt")->setChecked(true);
        // Rejecting stores nothing, so the "Varelinjer i avsnitt" choice made just before is lost
        // and the stored 2 remains.
        again.reject();
    });
    EXPECT_EQ(again.Run(false), QDialog::Rejected);
    EXPECT_EQ(Config().ReadIniInteger("OrderDeliveryPrintType"), 2);
}

TEST_F(OrderPrintDialogsTest, ListPrintRemembersItsChoice) {
    {
        OrderListPrintForm form;
        form.show();
        EXPECT_EQ(form.Chosen(), OrderListPrintForm::Kind::OrderList);
        form.Choice(OrderListPrintForm::Kind::ProductionList)->setChecked(true);
        // The production list is not printed yet; only the kLater message appears, but the choice
        // is still stored for the next dialog.
        form.Print();
        EXPECT_EQ(Messages(), QStringList{kLater});
    }
    OrderListPrintForm again;
    again.show();
    EXPECT_EQ(again.Chosen(), OrderListPrintForm::Kind::ProductionList);
    EXPECT_EQ(again.windowTitle(), "Ordreliste");
}

}  // namespace
