// The document window every sales document shares, through its own keys and commands: a
// line typed in the grid saved with the document and its totals, Down at the last row
// starting a line, the lock asked again after every move, the line menu's shortcuts before
// the window's, and the item frame's buttons.
#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolButton>

#include "LineTyping.h"
#include "SalesWindowsFixture.h"
#include "TestOrderWindow.h"
#include "db/Dataset.h"
#include "db/Decimal.h"
#include "db/Table.h"
#include "sales/SalesModule.h"
#include "sales/ui/DocumentTotalsPanel.h"
#include "sales/ui/ItemsButtonsFram.h"
#include "sales/ui/LineGrid.h"
#include "sales/ui/LineMenu.h"
#include "ui/DatasetTableModel.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;
using namespace sales_ui;
using testsupport::PressKey;

namespace {

class DocumentWindowTest : public SalesWindowsFixture {};

using testsupport::TypeCell;

TEST_F(DocumentWindowTest, ALineTypedInTheGridIsSavedWithTheDocumentAndItsTotals) {
    AddProduct("1001", "Kabel PFSP 3x1,5", "12.5", "", "8");
    const int order = AddOrder("1");
    ASSERT_TRUE(OpenOrders());
    TestOrderWindow window;
    window.show();
    EXPECT_EQ(dm_.OpenDocuments().orderId, order);
    LineGrid* grid = window.lineGrid();
    grid->setFocus();

    // The empty grid: Down starts the first line.
    PressKey(grid, Qt::Key_Down);
    ASSERT_EQ(dm_.ItemsQuery().State(), DatasetState::Insert);
    TypeCell(grid, "productcode", "1001");  // fills the line from the product and saves it
    TypeCell(grid, "itemcount", "3");
    TypeCell(grid, "discount", "10");
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(ItemsOf(order, "productcode,producttext,price,itemcount,discount,sum,sumcost"),
              "1001/Kabel PFSP 3x1,5/12.5/3/10/33.75/24");
    EXPECT_EQ(OrderColumn(order, "ordertotal"), "33.75");
    EXPECT_EQ(OrderColumn(order, "orderVAT"), "8.44");
    EXPECT_EQ(window.totalsPanel()->ValueText("Sum:"), "33.75");
    EXPECT_EQ(window.totalsPanel()->ValueText("MVA 25 %:"), "8.44");
    EXPECT_EQ(window.totalsPanel()->ValueText("Sum inkl. mva:"), "42.19");

    // Down at the last row starts a new line; left untouched it is no line.
    PressKey(grid, Qt::Key_Down);
    EXPECT_EQ(dm_.ItemsQuery().State(), DatasetState::Insert);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    PressKey(grid, Qt::Key_Up);
    EXPECT_FALSE(dm_.ItemsQuery().IsEditing());
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM items"), "1");

    // A quantity written the Norwegian way; the VAT code from its drop-down.
    TypeCell(grid, "itemcount", "1 000,5");
    EXPECT_EQ(ItemsOf(order, "itemcount,sum"), "1000.5/11255.63");
    EXPECT_EQ(window.totalsPanel()->ValueText("Sum:"), "11 255.63");
}

// A line the server refuses: its reason is shown, every typed value stays in the grid and
// nothing of it reaches the database, until a value it takes is typed.
TEST_F(DocumentWindowTest, ALineTheServerRefusesKeepsWhatWasTyped) {
    AddProduct("1001", "Kabel", "10");
    const int order = AddOrder("1");
    db_.Exec(
        "CREATE TRIGGER no13 BEFORE UPDATE ON items FOR EACH ROW BEGIN IF NEW.itemcount=13 THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='Antall 13 er ikke lov'; END IF; END");
    ASSERT_TRUE(OpenOrders());
    TestOrderWindow window;
    window.show();
    LineGrid* grid = window.lineGrid();
    grid->setFocus();
    PressKey(grid, Qt::Key_Down);
    TypeCell(grid, "productcode", "1001");
    TypeCell(grid, "mark", "Bad");
    TypeCell(grid, "itemcount", "13");
    ASSERT_EQ(prompter_->messages().size(), 1u);
    EXPECT_TRUE(prompter_->messages()[0].contains("Antall 13 er ikke lov")) << Said();
    EXPECT_TRUE(dm_.ItemsQuery().IsEditing());
    EXPECT_EQ(grid->lineModel()->CellText(0, grid->ColumnOf("itemcount")), "13");
    EXPECT_EQ(ItemsOf(order, "itemcount,mark"), "1/Bad");
    TypeCell(grid, "itemcount", "12");
    EXPECT_EQ(ItemsOf(order, "itemcount,mark,sum"), "12/Bad/120");
    EXPECT_EQ(OrderColumn(order, "ordertotal"), "120.00");
}

TEST_F(DocumentWindowTest, AnInvoicedOrderIsLockedAfterAMoveAndOpenAgainAfterTheNext) {
    AddProduct("1001", "Kabel", "10");
    const int open = AddOrder("1");
    const int invoiced = AddOrder("2", "Faktura");
    db_.Exec("INSERT INTO items (orderid,productcode,price,itemcount,sum) VALUES (" +
             std::to_string(invoiced) + ",'1001',10,2,20)");
    ASSERT_TRUE(OpenOrders());
    TestOrderWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QString("Ordredata [%1]").arg(open));
    EXPECT_TRUE(window.headerArea()->isEnabled());

    window.Command("Neste post")->trigger();
    EXPECT_EQ(dm_.OpenDocuments().orderId, invoiced);
    EXPECT_EQ(
        window.windowTitle(),
        QString("Ordredata [%1] (skrivebeskyttet) (varelinjer skrivebeskyttet)").arg(invoiced));
    EXPECT_FALSE(window.headerArea()->isEnabled());
    LineGrid* grid = window.lineGrid();
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    PressKey(grid, Qt::Key_Down);  // no new line in a locked document
    EXPECT_FALSE(dm_.ItemsQuery().IsEditing());
    EXPECT_FALSE(window.lineMenu()->Command("Slett vare")->isEnabled());
    EXPECT_FALSE(window.itemFrame()->Command("Lim inn vareliste")->isEnabled());

    window.Command("Forrige post")->trigger();
    EXPECT_EQ(dm_.OpenDocuments().orderId, open);
    EXPECT_EQ(window.windowTitle(), QString("Ordredata [%1]").arg(open));
    EXPECT_TRUE(window.headerArea()->isEnabled());
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_TRUE(window.lineMenu()->Command("Slett vare")->isEnabled());
    window.close();
    EXPECT_EQ(dm_.OpenDocuments().orderId, 0);
}

// Every entry of the line menu with its shortcut; in the grid a shortcut runs the line's
// command, also where the window has a command of the same key (Ctrl+Del deletes the line,
// not the order).
TEST_F(DocumentWindowTest, TheLineMenuAndItsShortcutsComeBeforeTheWindows) {
    const int order = AddOrder("1");
    db_.Exec("INSERT INTO items (orderid,productcode,price,itemcount) VALUES (" +
             std::to_string(order) + ",'X',1,1)");
    ASSERT_TRUE(OpenOrders());
    TestOrderWindow window;
    window.show();
    const struct {
        const char* caption;
        const char* key;
    } entries[] = {
        {"Slett vare", "Ctrl+Del"},
        {"Varedata", "Ctrl+Return"},
        {"Kopier", ""},
        {"Lim inn", ""},
        {"Slett", ""},
        {"Klipp ut", ""},
        {"Oppdater status og summer vareliste", "F5"},
        {"Sett samme rabatt på alle varelinje", ""},
        {"Rund av utpriser på alle varelinjer", ""},
        {"Oppdater vare", "Ctrl+F5"},
        {"Oppdater alle varer", "Ctrl+Shift+F5"},
        {"Legg til arbeid i pris", ""},
        {"Legg til arbeid i alle varelinjer", ""},
        {"Ekspandér pakke til varelinjer", ""},
        {"Hent inn vare med varenummer", "F11"},
        {"Vareregister", "F12"},
        {"Les inn fra Håndterminal", "F4"},
        {"Hent timer fra kalender", ""},
        {"Hovedmeny", "F10"},
    };
    for (const auto& e : entries) {
        QAction* a = window.lineMenu()->Command(QString::fromUtf8(e.caption));
        ASSERT_NE(a, nullptr) << e.caption;
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(e.key)) << e.caption;
    }
    EXPECT_FALSE(window.lineMenu()->Command("Ekspandér pakke til varelinjer")->isEnabled());

    LineGrid* grid = window.lineGrid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    prompter_->No();
    PressKey(grid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(prompter_->events().size(), 1u);
    EXPECT_EQ(prompter_->events()[0].text, "Slette denne varelinjen?");
    prompter_->Yes();
    PressKey(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ItemsOf(order, "id"), "NULL");
    EXPECT_EQ(OrderColumn(order, "COUNT(*)"), "1");

    // A click on a column title orders the lines by section and that column.
    grid->lineModel()->RequestSort(grid->ColumnOf("price"));
    EXPECT_EQ(Sales().lines().itemsOrder, "mark,price");
    grid->lineModel()->RequestSort(grid->ColumnOf("mark"));
    EXPECT_EQ(Sales().lines().itemsOrder, "mark");
}

// The item frame: every button by its hint; the calendar buttons where the window asks;
// the till text on the system clipboard and a new product prefilled from the current line.
TEST_F(DocumentWindowTest, TheItemFrameHasEveryButton) {
    const int order = AddOrder("1");
    db_.Exec(
        "INSERT INTO items (orderid,productcode,producttext,piece,price,itemcount,discount,"
        "cost,VATcode) VALUES (" +
        std::to_string(order) + ",'X1','Festeklips','pk',20,2.5,5,3,1)");
    ASSERT_TRUE(OpenOrders());
    TestOrderWindow window;
    window.show();
    for (const char* hint : {"Varedata for denne posten",
                             "Lim inn vareliste",
                             "Kopier vareliste",
                             "Klipp ut vareliste",
                             "Slett post",
                             "Oppdater status og summer varelisten",
                             "Vareregister",
                             "Legg inn varer med varenummer",
                             "Hent timer fra kalender",
                             "Legg inn timer",
                             "Legg til alle",
                             "Legg til denne",
                             "Tøm utklippsfilen",
                             "Åpne utklippsfilen",
                             "Gi samme rabatt på alle varelinjer",
                             "Rund opp utpriser på all varelinjer",
                             "Samle alle like varelinjer",
                             "Oppdater priser på alle varelinjer",
                             "i",
                             "Legg inn varelinje i vareregisteret",
                             "Sett utpris til null på alle varelinjer"}) {
        QToolButton* button = window.itemFrame()->Button(QString::fromUtf8(hint));
        ASSERT_NE(button, nullptr) << hint;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
        EXPECT_TRUE(button->isVisible()) << hint;
    }
    window.itemFrame()->ShowCalendarButtons(false);
    EXPECT_FALSE(window.itemFrame()->Button("Legg inn timer")->isVisible());

    window.itemFrame()->Command("i")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "X1 2");

    window.itemFrame()->Command("Legg inn varelinje i vareregisteret")->trigger();
    Table& products = dm_.ProductTable();
    ASSERT_EQ(products.State(), DatasetState::Insert);
    EXPECT_EQ(products.AsString("productcode"), "X1");
    EXPECT_EQ(products.AsString("producttext"), "Festeklips");
    EXPECT_EQ(products.AsString("piece"), "pk");
    EXPECT_EQ(products.AsDecimal("discount", 2), Decimal::FromInteger(5));
    EXPECT_EQ(products.AsDecimal("cost", 2), Decimal::FromInteger(3));
    EXPECT_EQ(products.AsInteger("vatcode"), 1);
    products.Cancel();
}

}  // namespace

namespace {

// The document windows share the one line query: showing one closes the other, which saves
// what was typed and lets go of its document.
TEST_F(DocumentWindowTest, ShowingADocumentWindowClosesTheOther) {
    const int order = AddOrder("1");
    db_.Exec("INSERT INTO offer (ordernumber, status) VALUES ('7', 'Ikke utsendt')");
    const int offer = std::stoi(db_.Scalar("SELECT MAX(id) FROM offer"));
    ASSERT_TRUE(OpenOrders());
    ASSERT_TRUE(dm_.OpenTableWithRights(dm_.OfferTable(), false, false));
    TestOrderWindow orderWindow;
    DocumentWindowBase offerWindow(QStringLiteral("TestOfferForm"), QStringLiteral("Tilbudsdata"),
                                   crm::DocumentKind::Offer);
    orderWindow.show();
    ASSERT_TRUE(dm_.OrderTable().Edit());
    ASSERT_TRUE(dm_.OrderTable().SetString("subject", "Skrevet før bytte"));

    offerWindow.show();
    EXPECT_FALSE(orderWindow.isVisible());
    EXPECT_EQ(OrderColumn(order, "subject"), "Skrevet før bytte");
    EXPECT_EQ(dm_.OpenDocuments().orderId, 0);
    EXPECT_EQ(dm_.OpenDocuments().offerId, offer);
    EXPECT_EQ(Sales().lines().itemsCondition, "offerid=" + QString::number(offer));
}

}  // namespace
