// The order window through its own commands: showing and closing an order, "Ny ordre", the
// status drop-down with its questions, the VAT code, the print dialogs, "Send på epost", the
// note window and the address from the company list.
#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "OrderWindowsFixture.h"
#include "crm/ui/CompanyListForm.h"
#include "crm/ui/CrmSubsystem.h"
#include "crm/ui/PersonsSelectForm.h"
#include "frame/WindowRegistry.h"
#include "sales/ItemsView.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "sales/ui/DocumentTotalsPanel.h"
#include "sales/ui/ItemsButtonsFram.h"
#include "sales/ui/LineGrid.h"
#include "sales/ui/OrderDataForm.h"
#include "sales/ui/OrderDeliveryPrintForm.h"
#include "sales/ui/OrderPrintForm.h"
#include "ui/DbMemo.h"
#include "ui/DbTextCombo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;
using namespace sales_ui;

namespace {

// Two orders, 5001 "Pågående" and 5002 "Ikke startet", and the product EL-1 with 10 in stock and 3
// in sale; 5001 gets one line of 3 × 100 = 300 at cost 40 × 3 = 120.
class OrderDataFormTest : public OrderWindowsFixture {
  protected:
    void SetUp() override {
        company_ = AddCompany("Nordlys Elektro AS");
        // The extra columns and their values are passed as texts that begin with a comma; both
        // orders get VAT code 0 and no fixed price.
        order_ = AddOrderWith("5001", "Pågående", ", vatcode, pricelock", ", 0, 0");
        AddOrderWith("5002", "Ikke startet", ", vatcode, pricelock", ", 0, 0");
        AddProduct("EL-1", "Kabel", "100", "", "40");
        // 10 in stock and 3 in sale are where DeliveriesAndCopy's "10/3", "8/1" and "7/0" start:
        // each unit delivered takes one from both.
        Exec("UPDATE product SET instock=10, insale=3 WHERE productcode='EL-1'");
        // Nothing delivered yet: the remainder is the whole quantity.
        Exec(
            "INSERT INTO items (orderid, productcode, itemcount, itemremain, price, sum, cost, "
            "sumcost, VATcode) VALUES (" +
            QString::number(order_) + ", 'EL-1', 3, 3, 100, 300, 40, 120, 0)");
        ASSERT_TRUE(dm_.OpenLookups());
        ASSERT_TRUE(OpenOrders());
        // Each test's window shows the order the table stands on, here 5001.
        ASSERT_TRUE(Orders().Locate("id", order_));
    }
    // Stops the test with the command's text when the window has no action by that name.
    void Trigger(OrderDataForm& window, const QString& command) {
        QAction* action = window.Command(command);
        ASSERT_NE(action, nullptr) << command.toStdString();
        action->trigger();
    }

    int company_ = 0;
    int order_ = 0;
};

TEST_F(OrderDataFormTest, ShowingAndClosingAnOrder) {
    OrderDataForm window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Ordredata [" + QString::number(order_) + "]");
    EXPECT_EQ(dm_.OpenDocuments().orderId, order_);
    EXPECT_EQ(OrderColumn(order_, "ordertotal"), "300.00");
    // The status drop-down holds ten entries, with the order's own status current.
    EXPECT_EQ(window.header()->Combo("status")->Entries().size(), 10);
    EXPECT_EQ(window.header()->Combo("status")->currentText(), "Pågående");

    // A typed change is saved on closing, and the order is no longer the open one.
    ASSERT_TRUE(window.header()->Combo("subject")->SetUserText("Ny tavle"));
    window.hide();
    EXPECT_EQ(dm_.OpenDocuments().orderId, 0);
    EXPECT_EQ(OrderColumn(order_, "subject"), "Ny tavle");
    // Saving on closing also ends the table's edit.
    EXPECT_FALSE(Orders().IsEditing());

    // Shown by name on the order the table stands on; the previous order after a move.
    ASSERT_TRUE(Orders().Locate("ordernumber", "5002"));
    // Showing by name makes this same window visible, now on 5002, the order the table stands on.
    EXPECT_TRUE(ShowWindow("OrderDataForm"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Orders().AsString("ordernumber"), "5002");
    EXPECT_EQ(dm_.OpenDocuments().orderId, Orders().AsInteger("id"));
    // The open order follows the move back to 5001.
    Trigger(window, "Forrige post");
    EXPECT_EQ(Orders().AsString("ordernumber"), "5001");
    EXPECT_EQ(dm_.OpenDocuments().orderId, order_);
    window.hide();
}

TEST_F(OrderDataFormTest, DeliveriesAndCopy) {
    // The stock read as "instock/insale".
    const QString stock = "SELECT CONCAT(instock, '/', insale) FROM product";
    Exec("UPDATE orders SET deliverydate='2026-12-20' WHERE id=" + QString::number(order_));
    // The delivery date is written behind the table's back, so the record is read again before the
    // window shows it.
    ASSERT_TRUE(Orders().RefreshRecord());
    OrderDataForm window;
    window.show();
    // Closing an order nobody delivered books nothing and keeps the typed date.
    window.hide();
    EXPECT_EQ(Scalar(stock), "10/3");
    EXPECT_EQ(OrderColumn(order_, "deliverydate"), "2026-12-20");

    // Two of three delivered, then the rest after the question.
    const std::string today = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
    window.show();
    // Deliveries written straight into the line; "Oppdater" makes the window read them before
    // delivering.
    Exec("UPDATE items SET itemdelivered=2, itemremain=1 WHERE orderid=" + QString::number(order_));
    Trigger(window, "Oppdater");
    Trigger(window, "Lever ordre");
    // 2 delivered: 10−2 = 8 in stock and 3−2 = 1 in sale.
    EXPECT_EQ(Scalar(stock), "8/1");
    EXPECT_EQ(ItemsOf(order_, "volume"), "2");
    EXPECT_EQ(OrderColumn(order_, "deliverydate"), today);
    // Yes answers the question "Levér alt" asks; the last unit gives 7/0 and a volume of 3.
    prompter_->Yes();
    Trigger(window, "Levér alt");
    EXPECT_EQ(Scalar(stock), "7/0");
    EXPECT_EQ(ItemsOf(order_, "volume"), "3");

    // "Dupliser": a new numbered order with the header and lines of this one.
    Exec("UPDATE orders SET subject='Tavle', payment='14 dager' WHERE id=" +
         QString::number(order_));
    Trigger(window, "Oppdater");
    // The copy is numbered one past the highest order (5002 → 5003) and starts "Ikke startet"
    // rather than taking "Pågående"; the table and the open order move to it.
    Trigger(window, "Dupliser");
    const int copy = static_cast<int>(Orders().AsInteger("id"));
    EXPECT_NE(copy, order_);
    EXPECT_EQ(OrderColumn(copy, "CONCAT(ordernumber, '/', subject, '/', payment, '/', status)"),
              "5003/Tavle/14 dager/Ikke startet");
    EXPECT_EQ(ItemsOf(copy, "productcode, itemcount"), "EL-1/3");
    EXPECT_EQ(dm_.OpenDocuments().orderId, copy);
    window.hide();
}

// "Dupliser" writes the new order, its header and its lines in one transaction: a line the
// server refuses leaves no order, no line and no number used up.
TEST_F(OrderDataFormTest, ADuplicateIsWrittenWholeOrNotAtAll) {
    // The trigger refuses every new line, so copying the order's one line fails on the server.
    Exec(
        "CREATE TRIGGER no_copies BEFORE INSERT ON items FOR EACH ROW SIGNAL SQLSTATE '45000' "
        "SET MESSAGE_TEXT = 'Ingen kopier'");
    OrderDataForm window;
    window.show();
    Trigger(window, "Dupliser");
    // Afterwards only the two first orders and the one line exist, and the table, the open order
    // and the grid stay on 5001.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(ordernumber ORDER BY id) FROM orders"), "5001,5002");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM items"), "1");
    EXPECT_EQ(Orders().AsInteger("id"), order_);
    EXPECT_EQ(dm_.OpenDocuments().orderId, order_);
    EXPECT_EQ(window.lineGrid()->model()->rowCount(), 1);
    ASSERT_EQ(Messages().size(), 1);
    // The one message starts with the window's own text and then the server's.
    EXPECT_TRUE(Messages()[0].startsWith("FEIL: Kan ikke duplisere ordren:\nIngen kopier"))
        << Messages()[0].toStdString();

    // With the trigger gone the copy still gets 5003, so the failed try used no number; its total
    // 300.00 comes from its copied line.
    Exec("DROP TRIGGER no_copies");
    Trigger(window, "Dupliser");
    const int copy = static_cast<int>(Orders().AsInteger("id"));
    EXPECT_EQ(OrderColumn(copy, "ordernumber"), "5003");
    EXPECT_EQ(ItemsOf(copy, "productcode, itemcount"), "EL-1/3");
    EXPECT_EQ(OrderColumn(copy, "ordertotal"), "300.00");
    window.hide();
}

// "Samle alle like varelinjer" joins the lines of one product and leaves headings and text
// lines (no product code) as they are.
TEST_F(OrderDataFormTest, MergingLeavesHeadingsAndTextsAlone) {
    // A heading with count 0, a text line with count 1, both without a product code, and a second
    // EL-1 line of 2.
    const QString o = QString::number(order_);
    Exec(
        "INSERT INTO items (orderid, productcode, producttext, itemcount, itemremain, price) "
        "VALUES (" +
        o + ", '', 'Kjøkken', 0, 0, 0), (" + o + ", '', 'Montert etter avtale', 1, 1, 0), (" + o +
        ", 'EL-1', 'Kabel', 2, 2, 100)");
    OrderDataForm window;
    window.show();
    prompter_->No();  // not only within sections
    window.itemFrame()->Command("Samle alle like varelinjer")->trigger();
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT(producttext, '/', itemcount) ORDER BY id) FROM "
                     "items WHERE productcode=''"),
              "Kjøkken/0,Montert etter avtale/1");
    // The two EL-1 lines become one of 3 + 2 = 5, so the total is 5 × 100 = 500.00.
    EXPECT_EQ(Scalar("SELECT CONCAT(COUNT(*), '/', SUM(itemcount)) FROM items WHERE "
                     "productcode='EL-1'"),
              "1/5");
    EXPECT_EQ(OrderColumn(order_, "ordertotal"), "500.00");
    window.hide();
}

// "Kreditordre" negates the lines at once; "Avbryt" gives the order back its lines, its status
// and its totals as they were. Saved, the lines stay negated and the totals follow.
TEST_F(OrderDataFormTest, ACreditOrderIsUndoneByAvbryt) {
    // A line that is already negative: −1 × 50 = −50, giving a total of 300 − 50 = 250.
    Exec(
        "INSERT INTO items (orderid, productcode, itemcount, itemremain, price, sum, VATcode) "
        "VALUES (" +
        QString::number(order_) + ", 'EL-2', -1, -1, 50, -50, 0)");
    OrderDataForm window;
    window.show();
    const std::string before = "3/300/3 | -1/-50/-1";
    ASSERT_EQ(ItemsOf(order_, "itemcount, sum, itemremain"), before);
    ASSERT_EQ(OrderColumn(order_, "ordertotal"), "250.00");
    DbTextCombo* status = window.header()->Combo("status");

    prompter_->Yes();
    // Yes to the question; the positive line turns to −3/−300/−3 while the negative one stays as
    // it was, so the sum is −300 − 50 = −350.
    ASSERT_TRUE(status->SetUserText("Kreditordre"));
    EXPECT_EQ(prompter_->events().back().text, "Gjør ordren om til kreditordre?");
    EXPECT_EQ(ItemsOf(order_, "itemcount, sum, itemremain"), "-3/-300/-3 | -1/-50/-1");
    EXPECT_EQ(window.totalsPanel()->ValueText("Sum:"), "-350.00");
    // Undoes more than the header: the lines, the status and the stored total all return to what
    // they were.
    Trigger(window, "Avbryt");
    EXPECT_EQ(ItemsOf(order_, "itemcount, sum, itemremain"), before);
    EXPECT_EQ(OrderColumn(order_, "CONCAT(status, '/', ordertotal)"), "Pågående/250.00");
    EXPECT_EQ(status->currentText(), "Pågående");
    EXPECT_EQ(window.totalsPanel()->ValueText("Sum:"), "250.00");

    // The same change again, this time saved, so the negated lines and −350.00 remain.
    prompter_->Yes();
    ASSERT_TRUE(status->SetUserText("Kreditordre"));
    Trigger(window, "Lagre");
    EXPECT_EQ(ItemsOf(order_, "itemcount, sum, itemremain"), "-3/-300/-3 | -1/-50/-1");
    EXPECT_EQ(OrderColumn(order_, "CONCAT(status, '/', ordertotal)"), "Kreditordre/-350.00");
    EXPECT_EQ(Messages(), QStringList{});
    window.hide();
}

// The empty keys expect an empty QKeySequence, that is, no shortcut.
TEST_F(OrderDataFormTest, ShortcutsOfTheCommands) {
    OrderDataForm window;
    const struct {
        const char* command;
        const char* key;
    } keys[] = {{"Lagre", "Ctrl+S"},
                {"Avbryt", "Ctrl+Z"},
                {"Ny ordre", "Ctrl+N"},
                {"Slett", "Ctrl+Del"},
                {"Forrige post", "PgUp"},
                {"Neste post", "PgDown"},
                {"Oppdater", "F5"},
                {"Håndterminal", "F4"},
                {"Send", "Ctrl+E"},
                {"Utskrift", "Ctrl+P"},
                {"Pakkseddel", "Ctrl+Shift+P"},
                {"Hovedmeny", "F10"},
                {"Levér alt", ""},
                {"Dupliser", ""}};
    for (const auto& k : keys) {
        QAction* action = window.Command(QString::fromUtf8(k.command));
        ASSERT_NE(action, nullptr) << k.command;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(k.key))) << k.command;
    }
    // The commands are found by these names while the menu shows other texts.
    EXPECT_EQ(window.Command("Ny ordre")->text(), "Ny post");
    EXPECT_EQ(window.Command("Slett")->text(), "Slett ordre");
}

TEST_F(OrderDataFormTest, NewOrderFromTheWindow) {
    OrderDataForm window;
    window.show();
    // Numbered one past the highest order, 5002 → 5003, and written at once with the status "Ikke
    // startet".
    Trigger(window, "Ny ordre");
    EXPECT_EQ(Orders().AsString("ordernumber"), "5003");
    EXPECT_EQ(Orders().AsString("status"), "Ikke startet");
    const int id = static_cast<int>(Orders().AsInteger("id"));
    EXPECT_EQ(OrderColumn(id, "ordernumber"), "5003");
    EXPECT_EQ(dm_.OpenDocuments().orderId, id);
    EXPECT_EQ(window.windowTitle(), "Ordredata [" + QString::number(id) + "]");
    // Typed into and saved like any order.
    ASSERT_TRUE(window.header()->Combo("payment")->SetUserText("14 dager"));
    // Disabled while the new order is being typed into, and enabled again once "Lagre" has saved
    // it.
    EXPECT_FALSE(window.Command("Ny ordre")->isEnabled());
    Trigger(window, "Lagre");
    EXPECT_EQ(OrderColumn(id, "payment"), "14 dager");
    EXPECT_TRUE(window.Command("Ny ordre")->isEnabled());
    window.hide();
}

TEST_F(OrderDataFormTest, StatusDropDownAsksAndLocks) {
    OrderDataForm window;
    window.show();
    DbTextCombo* status = window.header()->Combo("status");
    // No to the invoice: the previous status stays.
    prompter_->No();
    ASSERT_TRUE(status->SetUserText("Faktura"));
    EXPECT_EQ(Orders().AsString("status"), "Pågående");
    EXPECT_EQ(status->currentText(), "Pågående");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM invoice"), "0");
    // Yes: the invoice takes the order's lines and the order is locked.
    prompter_->Yes();
    ASSERT_TRUE(status->SetUserText("Faktura"));
    EXPECT_EQ(OrderColumn(order_, "status"), "Faktura");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM items WHERE invoiceid=(SELECT MAX(id) FROM invoice)"),
              "1");
    EXPECT_TRUE(window.windowTitle().endsWith(" (skrivebeskyttet) (varelinjer skrivebeskyttet)"))
        << window.windowTitle().toStdString();
    EXPECT_FALSE(window.headerArea()->isEnabled());

    // The VAT code is the default of new lines.
    Trigger(window, "Neste post");
    ASSERT_TRUE(window.header()->Combo("vatcode")->SetUserText("2"));
    EXPECT_EQ(Sales().lines().defaultVatCode, 2);
    Trigger(window, "Avbryt");
    window.hide();
}

TEST_F(OrderDataFormTest, PrintDialogsSendAndNote) {
    OrderDataForm window;
    window.show();
    // Set before the trigger, since the dialog runs modally and this callback is what closes it;
    // the print title is "O" plus the order number.
    testsupport::WhenModalShown([&](QWidget* dialog) {
        EXPECT_EQ(dialog, window.printForm());
        EXPECT_EQ(window.printForm()->Options().printTitle, "O5001");
        window.printForm()->reject();
    });
    Trigger(window, "Utskrift");
    testsupport::WhenModalShown([&](QWidget*) {
        EXPECT_TRUE(window.deliveryPrintForm()->Choice("PLUKKLISTE")->isChecked());
        window.deliveryPrintForm()->printButton()->click();
    });
    // The delivery dialog opens with "PLUKKLISTE" chosen; printing writes a PDF named "OPL" plus
    // the order number that contains that word.
    Trigger(window, "Plukkliste");
    EXPECT_EQ(Messages(), QStringList{});
    EXPECT_TRUE(PdfOf("OPL5001").contains("PLUKKLISTE"));
    EXPECT_EQ(window.Command("Pakkseddel")->shortcut(), QKeySequence("Ctrl+Shift+P"));

    // "Send på epost" once the order's PDF exists.
    EXPECT_FALSE(window.Command("Send")->isEnabled());
    // The window finds the PDF through the "PDF-mappe" setting and the name "O" + order number +
    // ".PDF"; an empty file is enough, and "Oppdater" refreshes the commands' states.
    const QString pdfFolder = home_.WorkDir() + "/pdf/";
    QDir().mkpath(pdfFolder);
    ctx_.config().WriteIniString("PDF-mappe", pdfFolder);
    QFile pdf(pdfFolder + "O5001.PDF");
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    EXPECT_EQ(window.PdfPath(), pdfFolder + "O5001.PDF");
    Trigger(window, "Oppdater");
    EXPECT_TRUE(window.Command("Send på epost")->isEnabled());

    // The note window edits the order's note, saved with "Lagre".
    testsupport::WhenModalShown([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Ordrenotat");
        ASSERT_TRUE(dialog->findChild<DbMemo*>("object_text")->SetUserText("Ring før levering"));
        static_cast<QDialog*>(dialog)->reject();
    });
    Trigger(window, "Notat");
    EXPECT_TRUE(window.header()->noteMarker()->isVisibleTo(&window));
    Trigger(window, "Lagre");
    EXPECT_EQ(OrderColumn(order_, "object_text"), "Ring før levering");
    window.hide();
}

TEST_F(OrderDataFormTest, AddressAndPersonsFromTheChoosers) {
    // The CRM windows are made so that the company list's Instance exists for the chooser, and are
    // destroyed again at the end.
    crm_ui::CrmSubsystem crmWindows;
    crmWindows.MakeWindows(nullptr);
    OrderDataForm window;
    window.show();
    testsupport::WhenModalShown([&](QWidget*) {
        crm_ui::CompanyListForm* list = crm_ui::CompanyListForm::Instance();
        ASSERT_TRUE(dm_.CompanyTable().Locate("id", company_));
        // Copying the address of the located company puts the order into editing; "Lagre" then
        // stores it as three CRLF-separated lines.
        list->CopyAddress();
    });
    Trigger(window, "Hent adresse fra firmaregisteret");
    EXPECT_TRUE(Orders().IsEditing());
    Trigger(window, "Lagre");
    EXPECT_EQ(OrderColumn(order_, "deliveryaddress"),
              "Nordlys Elektro AS\r\nStorgata 1\r\n9008 Tromsø");

    // The employee chooser on the order's persons.
    Exec(
        "INSERT INTO users (initials, realname, activ) VALUES ('KN', 'Kari Nilsen', 1), "
        "('PO', 'Pål Olsen', 1)");
    testsupport::WhenModalShown([&](QWidget* dialog) {
        auto* persons = static_cast<crm_ui::PersonsSelectForm*>(dialog);
        // Ticking row 1 is expected to store "PO" alone as the order's persons.
        persons->SetTicked(1, true);
        persons->Fetch();
    });
    window.findChild<QToolButton*>("pickPersons")->click();
    Trigger(window, "Lagre");
    EXPECT_EQ(OrderColumn(order_, "persons"), "PO");
    window.hide();
    crmWindows.DestroyWindows();
}

}  // namespace
