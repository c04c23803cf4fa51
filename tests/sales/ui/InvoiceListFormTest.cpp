// The invoice list and window through their own commands: the filters, the colours, the
// payment command's visibility, the deletion rule, "Merk som kreditert", the summary; the
// payment dialog refusing 0 and leaving nothing on "Avbryt"; the window's reminder command,
// due date from picked terms and lock.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "InvoiceWindowsFixture.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "sales/ui/DocumentStatusForm.h"
#include "sales/ui/InvoiceDataForm.h"
#include "sales/ui/InvoiceListForm.h"
#include "sales/ui/InvoicePaymentForm.h"
#include "ui/DbTextCombo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;
using namespace sales_ui;
using testsupport::WhenModalShown;

namespace {

class InvoiceListFormTest : public InvoiceWindowsFixture {
  protected:
    // Six invoices, one per status, dated around the tests' "today" of 10 March 2026. 2002 (9
    // March) and 2004 (1 February) are overdue and unpaid, while 2001 and 2005 (20 March) are not
    // yet due. Only 2002 and 2004 belong to the customer; the rest use company 0.
    void SetUp() override {
        customer_ = AddCompany("Nordlys Elektro AS");
        const QString c = QString::number(customer_);
        const QString cols = ", paymentdate, payd, companyid, ordertotal, orderVAT, profit";
        AddInvoiceWith("2001", "Ikke fakturert", cols, ", '2026-03-20', 0, 0, 100, 25, 10");
        AddInvoiceWith("2002", "Fakturert", cols, ", '2026-03-09', 0, " + c + ", 200, 50, 20");
        AddInvoiceWith("2003", "Betalt", cols, ", '2026-03-01', 1, 0, 300, 75, 30");
        // 2004 already has a first reminder dated 20 February, which the window's reminder tooltip
        // shows later.
        AddInvoiceWith("2004", "Purring", cols + ", remainderdate1",
                       ", '2026-02-01', 0, " + c + ", 400, 100, 40, '2026-02-20'");
        AddInvoiceWith("2005", "Feil", cols, ", '2026-03-20', 0, 0, 500, 125, 50");
        AddInvoiceWith("2006", "Kreditnota", cols, ", '2026-02-01', 1, 0, -100, -25, -10");
        ASSERT_TRUE(dm_.OpenLookups());
    }
    // Fetches up to 100000 rows before reading, so the whole filtered result is compared and not
    // only the rows fetched so far.
    QStringList Numbers() {
        QStringList out;
        Table& t = Invoices();
        t.FetchMore(100000);
        for (int i = 0; i < t.FetchedCount(); ++i) out << t.TextAt(i, "ordernumber");
        return out;
    }
    // Moves the current row to the invoice and refreshes the commands' visibility and enabled
    // state, which the callers read right afterwards.
    void On(InvoiceListForm& list, const char* number) {
        ASSERT_TRUE(Invoices().Locate("ordernumber", number));
        list.UpdateCommands();
    }
    int customer_ = 0;
};

TEST_F(InvoiceListFormTest, FiltersColoursAndThePaymentCommand) {
    InvoiceListForm list;
    // A fixed today keeps the overdue filter and colours independent of the day the test runs.
    list.SetToday(QDate(2026, 3, 10));
    list.show();
    EXPECT_EQ(Numbers(), (QStringList{"2001", "2002", "2004", "2005"})) << "the open invoices";
    const struct {
        const char* command;
        QStringList numbers;
    } cases[] = {
        {"Utestående fordringer", {"2002", "2004"}},
        {"Ikke fakturert", {"2001"}},
        {"Fakturert", {"2002"}},
        {"Purring", {"2004"}},
        {"Betalt", {"2003"}},
        {"Feil", {"2005"}},
        {"Forfalt", {"2002", "2004"}},
        {"Vis alle", {"2001", "2002", "2003", "2004", "2005", "2006"}},
    };
    // The last case, "Vis alle", leaves all six rows shown for the colour checks below.
    for (const auto& c : cases) {
        Trigger(list, c.command);
        EXPECT_EQ(Numbers(), c.numbers) << c.command;
    }
    EXPECT_NE(list.CommandButton(list.Command("Utestående")), nullptr);

    // Red when overdue and unpaid, grey when paid.
    const QStringList numbers = Numbers();
    for (int row = 0; row < numbers.size(); ++row) {
        const QColor colour = list.RowTextColour(row);
        // Against 10 March, 2002 and 2004 are overdue and unpaid, and 2003 is paid. Every other
        // row, including the paid credit note 2006, expects the default invalid QColor.
        const QColor expected = numbers[row] == "2002" || numbers[row] == "2004" ? QColor(Qt::red)
                                : numbers[row] == "2003" ? QColor(128, 128, 128)
                                                         : QColor();
        EXPECT_EQ(colour, expected) << numbers[row].toStdString();
    }

    // "Betal faktura": the button for an unpaid invoice, the menu item only once invoiced.
    const struct {
        const char* number;
        bool button, menu;
    } pay[] = {{"2001", true, false}, {"2002", true, true}, {"2003", false, false}};
    // Two actions share this text. The test takes the first as the menu item and the second as the
    // button's action.
    QList<QAction*> payCommands;
    for (QAction* a : list.commands().actions())
        if (a->text() == "Betal faktura") payCommands << a;
    ASSERT_EQ(payCommands.size(), 2);
    for (const auto& p : pay) {
        On(list, p.number);
        // 2001 (Ikke fakturert) has the button enabled but the menu item hidden, and 2003, which
        // is paid, has neither.
        EXPECT_EQ(payCommands[0]->isVisible(), p.menu) << p.number;
        EXPECT_EQ(payCommands[1]->isEnabled(), p.button) << p.number;
    }

    // The customer's invoices.
    On(list, "2002");
    // On 2002, "Kunde" carries the customer's name, and triggering it leaves only that customer's
    // invoices, 2002 and 2004.
    QAction* customer = list.Command("Kunde");
    EXPECT_EQ(customer->text(), "Nordlys Elektro AS");
    customer->trigger();
    EXPECT_EQ(Numbers(), (QStringList{"2002", "2004"}));
    EXPECT_TRUE(prompter_->events().empty());
}

TEST_F(InvoiceListFormTest, DeletionRuleMarkCreditedAndSummary) {
    InvoiceListForm list;
    list.show();
    Trigger(list, "Vis alle");
    // A posted invoice is refused with a message; another is deleted after the question.
    On(list, "2002");
    // 2002 is Fakturert, so deletion is refused with one message and the row stays in the table.
    Trigger(list, "Slett");
    ASSERT_EQ(prompter_->messages().size(), 1u);
    EXPECT_TRUE(prompter_->messages()[0].contains("kan ikke slettes"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM invoice WHERE ordernumber='2002'"), "1");
    On(list, "2005");
    // The queued yes answers the confirmation question that the delete command asks.
    prompter_->Yes();
    Trigger(list, "Slett");
    EXPECT_EQ(prompter_->events().back().text, "Slette denne fakturaen?");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM invoice WHERE ordernumber='2005'"), "0");

    On(list, "2001");
    prompter_->Yes();
    // After a yes, 2001 becomes Kreditert and is marked paid.
    Trigger(list, "Merk som kreditert");
    EXPECT_EQ(Scalar("SELECT CONCAT(status, '/', payd) FROM invoice WHERE ordernumber='2001'"),
              "Kreditert/1");

    // With 2001 now Kreditert, the "Betalt" filter holds only 2003: a total of 300, and 300 + 75
    // VAT = 375.
    Trigger(list, "Betalt");
    DocumentStatusForm* status = list.statusForm();
    // Recompute is called directly so the summary reflects the filter just applied.
    status->Recompute();
    EXPECT_EQ(status->CountText(), "Sum 1 fakturaer:");
    EXPECT_EQ(status->TotalText(), "300.00");
    EXPECT_EQ(status->TotalWithVatText(), "375.00");
    EXPECT_EQ(status->windowTitle(), "Fakturastatus");
}

TEST_F(InvoiceListFormTest, ThePaymentDialogRefusesZeroAndCancelWritesNothing) {
    InvoiceListForm list;
    list.show();
    On(list, "2002");
    // The handler runs once the modal dialog opens, so it must be registered before the command
    // that opens it.
    WhenModalShown([this](QWidget* dialog) {
        auto* form = qobject_cast<InvoicePaymentForm*>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "Innbetaling faktura nr.: 2002");
        // The proposed values come from 2002: 200 net, 50 VAT and 250 with VAT, paid to account
        // 1920.
        EXPECT_EQ(form->sumEdit()->text(), "200.00");
        EXPECT_EQ(form->vatEdit()->text(), "50.00");
        EXPECT_EQ(form->inclVat()->text(), "250.00");
        EXPECT_EQ(form->toAccount()->currentText(), "1920");
        // setText emits no textEdited, so the signal is raised by hand to make the form recompute
        // the VAT; a sum of 0 gives 0.00.
        form->sumEdit()->setText("0");
        emit form->sumEdit()->textEdited("0");
        EXPECT_EQ(form->vatEdit()->text(), "0.00");
        form->findChild<QPushButton*>("approve")->click();
        EXPECT_TRUE(form->isVisible()) << "a refusal keeps it open";
        ASSERT_EQ(prompter_->messages().size(), 1u);
        EXPECT_TRUE(prompter_->messages()[0].contains("kan ikke være 0"));
        form->findChild<QPushButton*>("cancel")->click();
    });
    Trigger(list, "Betal faktura");
    // Cancelling after the refusal posts no entry and leaves both status and sum_paid unchanged.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM entries"), "0");
    EXPECT_EQ(Scalar("SELECT CONCAT(status, '/', sum_paid) FROM invoice WHERE ordernumber='2002'"),
              "Fakturert/0");
}

TEST_F(InvoiceListFormTest, TheWindowsReminderTermsAndLock) {
    // Clears the filter and reopens the table so the data window can locate any invoice.
    ASSERT_TRUE(Invoices().SetFilterSql(QString()));
    ASSERT_TRUE(dm_.OpenTableWithRights(Invoices(), false, false));
    InvoiceDataForm window;
    window.SetToday(QDate(2026, 3, 10));
    window.show();
    ASSERT_TRUE(Invoices().Locate("ordernumber", "2004"));
    window.ShowDocument();
    // Overdue and unpaid: "PURRING" with the earlier reminders; printed, it stores its fee.
    EXPECT_TRUE(window.reminderCommand()->isVisible());
    // The tooltip lists earlier reminder dates as dd.MM.yyyy, here 2004's 20 February.
    EXPECT_EQ(window.reminderCommand()->toolTip(), "Purret: 20.02.2026 ");
    // Printing the reminder stores a fee of 62 and today's date in the first pair, replacing 20
    // February, while the second date stays NULL.
    window.reminderCommand()->trigger();
    EXPECT_EQ(Said(), "");
    EXPECT_TRUE(PdfOf("F2004_PURRING").contains("PURRING"));
    EXPECT_EQ(Scalar("SELECT CONCAT(status, '/', remaindersum1, '/', remainderdate1, '/', "
                     "IFNULL(remainderdate2, '-')) FROM invoice WHERE ordernumber='2004'"),
              "Purring/62/2026-03-10/-");
    // A Purring invoice opens read-only, and deletion is left to the list.
    EXPECT_TRUE(window.windowTitle().contains(" (skrivebeskyttet)"));
    EXPECT_FALSE(window.Command("Slett")->isEnabled()) << "invoices are deleted from the list";

    // Not overdue: no reminder; "30 dager" picked on an invoice of 10 January.
    Trigger(window, "Første post");
    ASSERT_EQ(Invoices().AsString("ordernumber"), "2001");
    EXPECT_FALSE(window.reminderCommand()->isVisible());
    EXPECT_FALSE(window.windowTitle().contains("skrivebeskyttet"));
    // "30 dager" on an invoice dated 10 January gives a due date of 10 January + 30 days = 9
    // February once saved.
    ASSERT_TRUE(window.header()->Combo("payment")->SetUserText("30 dager"));
    Trigger(window, "Lagre");
    EXPECT_EQ(Scalar("SELECT CONCAT(payment, '/', paymentdate) FROM invoice WHERE "
                     "ordernumber='2001'"),
              "30 dager/2026-02-09");
    window.hide();
}

// The first reminder's fee and date go to the first pair, the second's to the second pair; a
// third overwrites the second.
TEST_F(InvoiceListFormTest, TheSecondReminderTakesTheSecondPair) {
    ASSERT_TRUE(Invoices().SetFilterSql(QString()));
    ASSERT_TRUE(dm_.OpenTableWithRights(Invoices(), false, false));
    const QString reminders =
        "SELECT CONCAT_WS('/', status, remaindersum1, remainderdate1, IFNULL(remaindersum2, '-'), "
        "IFNULL(remainderdate2, '-')) FROM invoice WHERE ordernumber='2002'";
    InvoiceDataForm window;
    window.SetToday(QDate(2026, 3, 10));
    window.show();
    ASSERT_TRUE(Invoices().Locate("ordernumber", "2002"));
    window.ShowDocument();
    ASSERT_TRUE(window.reminderCommand()->isVisible());
    window.reminderCommand()->trigger();
    // The first reminder fills pair one; remaindersum2 reads 0 and remainderdate2 NULL.
    EXPECT_EQ(Scalar(reminders), "Purring/62/2026-03-10/0/-");

    window.SetToday(QDate(2026, 3, 24));
    ASSERT_TRUE(window.reminderCommand()->isVisible());
    window.reminderCommand()->trigger();
    // The second reminder, on 24 March, fills pair two, and the tooltip now lists both dates.
    EXPECT_EQ(Scalar(reminders), "Purring/62/2026-03-10/62/2026-03-24");
    EXPECT_EQ(window.reminderCommand()->toolTip(), "Purret: 10.03.2026 24.03.2026");

    // Raising PurreGebyr to 75 only changes the third reminder, which overwrites pair two and
    // leaves pair one as it was.
    ctx_.config().WriteIniString("PurreGebyr", "75");
    window.SetToday(QDate(2026, 4, 7));
    window.reminderCommand()->trigger();
    EXPECT_EQ(Scalar(reminders), "Purring/62/2026-03-10/75/2026-04-07");
    EXPECT_EQ(Said(), "");
    window.hide();
}

}  // namespace
