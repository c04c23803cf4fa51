// The road of an order through the windows' own commands: "Ny ordre" in the list, the
// customer chosen in the order window, a line by product code in the grid and one by EAN in
// the product dialog, the totals with VAT per rate, a partial and then a full delivery
// booking stock, and "Faktura" making the invoice on the same lines in the invoice window.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>

#include "LineTyping.h"
#include "OrderWindowsFixture.h"
#include "frame/WindowRegistry.h"
#include "sales/DocumentLock.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "sales/ui/DocumentTotalsPanel.h"
#include "sales/ui/ItemsAddForm.h"
#include "sales/ui/LineGrid.h"
#include "sales/ui/OrderDataForm.h"
#include "sales/ui/SalesSubsystem.h"
#include "ui/DatasetTableModel.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbTextCombo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;
using namespace sales_ui;
using testsupport::PressKey;
using testsupport::TypeAndEnter;
using testsupport::TypeCell;

namespace {

class OrderRoadTest : public OrderWindowsFixture {
  protected:
    template <class Window>
    static Window* Shown(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return qobject_cast<Window*>(w);
        return nullptr;
    }
    static void Trigger(OrderDataForm* window, const char* command) {
        QAction* action = window->Command(QString::fromUtf8(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    QString Stock(const char* code) {
        return ScalarText(QStringLiteral("SELECT CONCAT(instock, '/', insale) FROM product WHERE "
                                         "productcode='") +
                          QLatin1String(code) + "'");
    }
};

TEST_F(OrderRoadTest, FromANewOrderToItsInvoice) {
    AddProduct("1001", "Kabel PFSP 3x1,5", "10", "7038010012345", "4");
    AddProduct("2001", "Varmepumpe", "2000", "7038010099999", "1200");
    Exec("UPDATE product SET instock=10, insale=5");
    const int company = AddCompany("Nordlys Elektro AS");
    AddOrderWith("41", "Ferdig");
    ASSERT_TRUE(dm_.OpenLookups());
    ASSERT_TRUE(OpenProducts());
    SalesSubsystem windows;
    windows.MakeWindows(nullptr);

    // "Ny ordre" in the list: a numbered order in the order window.
    ASSERT_TRUE(ShowWindow(QStringLiteral("OrderListForm"), QStringLiteral("new")));
    auto* window = Shown<OrderDataForm>("OrderDataForm");
    ASSERT_NE(window, nullptr);
    const int order = dm_.OpenDocuments().orderId;
    EXPECT_EQ(OrderColumn(order, "CONCAT(ordernumber, '/', status)"), "42/Ikke startet");

    // The customer.
    auto* customer = window->Field<DbLookupCombo>("companyid");
    const int entry = customer->findData(QString::number(company));
    ASSERT_GE(entry, 0);
    customer->setCurrentIndex(entry);
    emit customer->activated(entry);
    Trigger(window, "Lagre");
    EXPECT_EQ(OrderColumn(order, "deliveryaddress"),
              "Nordlys Elektro AS\r\nStorgata 1\r\n9008 Tromsø");

    // A line by code in the grid.
    LineGrid* grid = window->lineGrid();
    grid->setFocus();
    PressKey(grid, Qt::Key_Down);
    TypeCell(grid, "productcode", "1001");
    TypeCell(grid, "itemcount", "4");
    // The order's VAT code 1 (15 %) for the next line, which comes by EAN.
    ASSERT_TRUE(window->header()->Combo("vatcode")->SetUserText("1"));
    Trigger(window, "Lagre");
    ASSERT_TRUE(ShowWindow(QStringLiteral("ItemsAddForm"), QStringLiteral("code")));
    auto* dialog = Shown<ItemsAddForm>("ItemsAddForm");
    ASSERT_NE(dialog, nullptr);
    dialog->skipCountBox()->setChecked(true);
    TypeAndEnter(dialog->codeField(), "7038010099999");
    TypeAndEnter(dialog->codeField(), "00");
    EXPECT_EQ(ItemsOf(order, "productcode, itemcount, VATcode"), "1001/4/0 | 2001/1/1");

    // The totals: VAT per rate.
    window->ShowDocument();
    EXPECT_EQ(OrderColumn(order, "CONCAT(ordertotal, '/', orderVAT, '/', profit)"),
              "2040.00/310.00/824.00");
    EXPECT_EQ(window->totalsPanel()->ValueText("MVA 25 %:"), "10.00");
    EXPECT_EQ(window->totalsPanel()->ValueText("MVA 15 %:"), "300.00");

    // Two of the cables delivered, then everything.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    TypeCell(grid, "itemdelivered", "2");
    Trigger(window, "Lever ordre");
    EXPECT_EQ(Stock("1001"), "8/3");
    EXPECT_EQ(Stock("2001"), "10/5");
    prompter_->Yes();
    Trigger(window, "Levér alt");
    EXPECT_EQ(Stock("1001"), "6/1");
    EXPECT_EQ(Stock("2001"), "9/4");

    // "Faktura": the invoice on the same lines, the order locked.
    prompter_->Yes();
    ASSERT_TRUE(window->header()->Combo("status")->SetUserText("Faktura"));
    EXPECT_EQ(OrderColumn(order, "status"), "Faktura");
    const std::string invoice = db_.Scalar("SELECT MAX(id) FROM invoice");
    EXPECT_EQ(db_.Scalar("SELECT CONCAT(companyid, '/', status) FROM invoice"),
              std::to_string(company) + "/Ikke fakturert");
    EXPECT_EQ(ItemsOf(order, "invoiceid"), invoice + " | " + invoice);
    // The invoice shows in its own window; the order stays locked.
    EXPECT_FALSE(window->isVisible());
    ASSERT_NE(Shown<QWidget>("InvoiceDataForm"), nullptr);
    EXPECT_TRUE(sales::LockOf(crm::DocumentKind::Order).headerReadOnly);
    EXPECT_EQ(Said(), "");
    Shown<QWidget>("InvoiceDataForm")->hide();
    windows.DestroyWindows();
}

}  // namespace
