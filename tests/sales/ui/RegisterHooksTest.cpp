// What the registers do for the open order: the product list's "Hent til ordre" adds the
// current product as a line of the order shown, and the list shown from a document's line
// menu picks the product for the line dialog.
#include <QAction>
#include <QApplication>

#include "OrderWindowsFixture.h"
#include "frame/WindowRegistry.h"
#include "products/ui/ProductListForm.h"
#include "sales/ItemsView.h"
#include "sales/ui/ItemsAddForm.h"
#include "sales/ui/SalesSubsystem.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;
using namespace sales_ui;

namespace {

class RegisterHooksTest : public OrderWindowsFixture {};

TEST_F(RegisterHooksTest, FetchToOrderAddsTheProductToTheOpenOrder) {
    SalesSubsystem windows;
    windows.MakeWindows(nullptr);
    Exec(
        "INSERT INTO product (productcode, producttext, price, real_cost, piece) VALUES "
        "('EL-100', 'Stikkontakt jordet', 89.5, 40, 'stk'), ('EL-200', 'Bryter', 120, 60, "
        "'stk')");
    const int order = AddOrderWith("3001", "Pågående");
    ASSERT_TRUE(dm_.OpenTableWithRights(Orders(), true, false));
    ASSERT_TRUE(Orders().Locate("id", order));
    dm_.OpenDocuments().orderId = order;
    ASSERT_TRUE(ShowDocumentLines(crm::DocumentKind::Order, order));
    ASSERT_TRUE(dm_.ProductTable().SetFilterSql(QString()));
    ASSERT_TRUE(dm_.OpenTableWithRights(dm_.ProductTable(), true, false));
    ASSERT_TRUE(dm_.ProductTable().Locate("productcode", "EL-200"));

    products_ui::ProductListForm list;
    list.UpdateMenu();
    QAction* fetch = list.Command("Hent til ordre");
    ASSERT_TRUE(fetch->isVisible());
    fetch->trigger();
    EXPECT_TRUE(prompter_->messages().empty());
    EXPECT_EQ(Scalar("SELECT CONCAT(productcode, ' ', itemcount, ' ', price) FROM items WHERE "
                     "orderid=" +
                     QString::number(order)),
              "EL-200 1 120");
    EXPECT_EQ(OrderColumn(order, "ordertotal"), "120.00");
    windows.DestroyWindows();
    dm_.OpenDocuments().orderId = 0;
}

// "Vareregister" of a document window shows the product list for picking: Enter there opens
// "Hent vare" on the product; shown from elsewhere, Enter opens the product window as before.
TEST_F(RegisterHooksTest, TheProductListShownForALinePicksTheProduct) {
    SalesSubsystem windows;
    windows.MakeWindows(nullptr);
    Exec("INSERT INTO product (productcode, producttext, price) VALUES ('EL-100', 'Bryter', 89)");
    const int order = AddOrderWith("3001", "Pågående");
    ASSERT_TRUE(dm_.OpenTableWithRights(Orders(), true, false));
    ASSERT_TRUE(Orders().Locate("id", order));
    dm_.OpenDocuments().orderId = order;
    ASSERT_TRUE(dm_.ProductTable().SetFilterSql(QString()));
    ASSERT_TRUE(dm_.OpenTableWithRights(dm_.ProductTable(), true, false));

    products_ui::ProductListForm list;
    ASSERT_TRUE(ShowWindow(QStringLiteral("ProductListForm"), QStringLiteral("pick")));
    EXPECT_TRUE(list.PicksForDocument());
    list.OpenRecord();
    ItemsAddForm* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<ItemsAddForm*>(w)) dialog = form;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->mode(), ItemsAddForm::Mode::Picked);
    EXPECT_EQ(dialog->codeField()->text(), "EL-100");
    dialog->hide();

    ASSERT_TRUE(ShowWindow(QStringLiteral("ProductListForm")));
    EXPECT_FALSE(list.PicksForDocument());
    windows.DestroyWindows();
    dm_.OpenDocuments().orderId = 0;
}

// The main window's "Ny ordre": the order list by name makes a numbered order and shows it in
// the order window, which the subsystem made.
TEST_F(RegisterHooksTest, MainWindowsNewOrderOpensTheOrderWindow) {
    SalesSubsystem windows;
    windows.MakeWindows(nullptr);
    AddOrderWith("41", "Ferdig");
    EXPECT_TRUE(ShowWindow(QStringLiteral("OrderListForm"), QStringLiteral("new")));
    EXPECT_EQ(Orders().AsString("ordernumber"), "42");
    const int id = static_cast<int>(Orders().AsInteger("id"));
    EXPECT_EQ(dm_.OpenDocuments().orderId, id);
    EXPECT_EQ(OrderColumn(id, "status"), "Ikke startet");
    EXPECT_TRUE(prompter_->messages().empty());
    // The record windows go before the list; the order window closes its order.
    windows.DestroyWindows();
    EXPECT_EQ(dm_.OpenDocuments().orderId, 0);
    EXPECT_FALSE(IsWindowRegistered(QStringLiteral("OrderListForm")));
}

}  // namespace
