// The invoice window and its commands, on the shared document window and the invoices' rules.
#include "sales/ui/InvoiceDataForm.h"

#include <QFile>
#include <QShowEvent>

#include "crm/ContactRules.h"
#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"
#include "print/PrintRun.h"
#include "print/layouts/DocumentPrints.h"
#include "print/layouts/SalesLayouts.h"
#include "sales/DocumentRules.h"
#include "sales/DocumentTotals.h"
#include "sales/Ehf.h"
#include "sales/InvoiceDefaults.h"
#include "sales/InvoiceFilters.h"
#include "sales/InvoicePosting.h"
#include "sales/InvoiceStatus.h"
#include "sales/ItemsView.h"
#include "sales/SalesModule.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "sales/ui/DocumentTotalsPanel.h"
#include "sales/ui/LineCommands.h"
#include "sales/ui/LineGrid.h"
#include "ui/DbFieldLink.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;
using namespace sales;

namespace sales_ui {

namespace {
const QString kWindowName = QStringLiteral("InvoiceDataForm");

Table& Invoices() { return DM().InvoiceTable(); }

}  // namespace

InvoiceDataForm::InvoiceDataForm(QWidget* parent)
    : DocumentWindowBase(kWindowName, QStringLiteral("Fakturadata"), DocumentKind::Invoice,
                         parent) {
    resize(1100, 720);
    // This header_ is the form's own DocumentHeaderPanels, not the base's header widget; its
    // panels go into the base's header area through SetHeaderPanels.
    header_ = new DocumentHeaderPanels(*this, DocumentKind::Invoice);
    SetHeaderPanels({header_->basicPanel(), header_->extendedPanel()});
    SetNoteAndPdf(QStringLiteral("Fakturanotat"), QStringLiteral("F"));
    header_->SetStatusEntries(InvoiceStatuses());
    // A picked status goes through ChangeStatus, and picked payment terms through ChangeTerms.
    header_->OnStatusPicked([this](const QString& status) { ChangeStatus(status); });
    header_->OnPaymentPicked([this](const QString& terms) { ChangeTerms(terms); });
    // New lines take the invoice's VAT code.
    header_->OnVatCodePicked([](int code) { Sales().lines().defaultVatCode = code; });
    BuildCommands();
    // Since "Slett" is left out here, invoices are deleted elsewhere; a shown window then reloads
    // so it does not stand on the removed row.
    subscriptions_ += Invoices().AfterDelete().Add([this](Dataset&) {
        if (isVisible()) ShowDocument();
    });
    // The argument "modal" runs the window modally; any other argument shows it without blocking.
    RegisterByName([this](const QString& argument) { ShowInvoice(argument == u"modal"); });
}

// A window still shown when the program ends closes its invoice as the user's close does.
InvoiceDataForm::~InvoiceDataForm() {
    // Hiding here sends a non-spontaneous hide event, which is what runs CloseDocument.
    if (isVisible()) hide();
}

void InvoiceDataForm::BuildCommands() {
    // Qt::CTRL is cast to a key so it can be combined with keys by |.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    BuildWindowMenu(QStringLiteral("Ny faktura"), QStringLiteral("Slett"));
    // Invoices are deleted from the list, by its rule.
    LeaveOutCommand(Command(QStringLiteral("Slett")));

    AddWindowCommand(
        "Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { RefreshDocument(); }, true);
    AddWindowCommand(
        "Utskrift", "Utskrift", QKeySequence(ctrl | Qt::Key_P), [this] { PrintInvoice(); }, true);
    // reminder_, send_ and terminal_ are kept so AfterShowDocument can show or enable them for
    // each document.
    reminder_ = AddWindowCommand(
        "PURRING", "PURRING", QKeySequence(), [this] { PrintReminder(); }, true);
    send_ = AddWindowCommand(
        "Send på epost", "Send", QKeySequence(ctrl | Qt::Key_E), [this] { SendByMail(); }, true);
    terminal_ = AddWindowCommand(
        "Hent fra Håndterminal", "Håndterminal", QKeySequence(Qt::Key_F4),
        [] { linecommands::ShowTerminalImport(DocumentKind::Invoice); }, true);
    AddWindowCommand(
        "EHF", "EHF", QKeySequence(),
        [this] { ShowWindow(QStringLiteral("InvoiceEHFform"), QString::number(OpenId())); }, true);
    AddWindowCommand(
        "Vis notat", "Notat", QKeySequence(), [this] { ShowNote(); }, true);
    windowMenu()->addSeparator();
    AddWindowCommand("Hent adresse fra firmaregisteret", "Hent adresse fra firmaregisteret",
                     QKeySequence(), [this] { FetchAddress(); });
    windowMenu()->addSeparator();
    AddWindowCommand("Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
                     [] { ShowWindow(QStringLiteral("MainWindow")); });
}

void InvoiceDataForm::ShowInvoice(bool modal) {
    // Only a hidden window runs modally, and exec blocks until it closes; a window already shown
    // is brought forward instead.
    if (modal && !isVisible()) {
        exec();
        return;
    }
    ShowOnCurrent();
}

void InvoiceDataForm::showEvent(QShowEvent* event) {
    // Runs before the base's showEvent, so the lists and the invoice table are open when it calls
    // ShowDocument.
    if (!event->spontaneous()) PrepareToShow(*header_);
    DocumentWindowBase::showEvent(event);
}

QStringList InvoiceDataForm::MailAttachments() const {
    QStringList files = DocumentWindowBase::MailAttachments();
    // The EHF path is added only for a saved invoice; MailDocument drops it if the file does not
    // exist.
    if (HasDocument())
        files << EhfFilePath(DM().InvoiceTable().AsString(QStringLiteral("ordernumber")));
    return files;
}

void InvoiceDataForm::AfterShowDocument() {
    const Table& t = Invoices();
    // Kept as the status ChangeStatus compares against; empty when the table is closed or empty.
    shownStatus_ = t.IsActive() && !t.IsEmpty() ? t.AsString(QStringLiteral("status")) : QString();
    send_->setEnabled(HasDocument() && QFile::exists(PdfPath()));
    terminal_->setEnabled(!lock().linesReadOnly);
    const bool overdue = HasDocument() && IsInvoiceOverdue(t, Today());
    // The reminder command shows only for an overdue saved invoice. Its tooltip lists both
    // reminder dates as dd.MM.yyyy, and a null date formats as empty text.
    reminder_->setVisible(overdue);
    reminder_->setToolTip(
        HasDocument() ? QStringLiteral("Purret: ") +
                            t.AsDate(QStringLiteral("remainderdate1")).toString(u"dd.MM.yyyy") +
                            QLatin1Char(' ') +
                            t.AsDate(QStringLiteral("remainderdate2")).toString(u"dd.MM.yyyy")
                      : QString());
    DbFieldLink::ShowAll(this);
}

void InvoiceDataForm::AfterCancel() { ShowDocument(); }

bool InvoiceDataForm::PrintInvoice() {
    // Saved first so the print reads stored data; without a saved document, or when the save
    // fails, nothing is printed.
    if (!HasDocument() || !DocumentWindowBase::SaveRecord()) return false;
    layouts::PrepareInvoicePrint(false);
    const bool printed = print::PrintDocument() == print::PrintResult::Printed;
    AfterShowDocument();  // "Send på epost" finds the PDF
    // Approval is asked only after the invoice was printed.
    if (!printed) return false;
    const Table& t = Invoices();
    // An invoice already posted, judged by status and payd, is not offered for approval.
    if (IsInvoicePosted(t.AsString(QStringLiteral("status")), t.AsInteger(QStringLiteral("payd"))))
        return false;
    // The question defaults to No.
    if (!AskYesNo(QStringLiteral("Godkjenne faktura?"), false)) return false;
    // Refusals and failures have been shown by the posting.
    const auto written = PostInvoice();
    // Shown again whatever the outcome, so a changed status and lock appear.
    ShowDocument();
    if (!written) return false;
    if (!written->empty())
        ShowWindow(QStringLiteral("EntriesDataForm"), QString::number(written->front().id));
    return true;
}

// The reminder prints through the invoice layout; its fee is stored only once it is printed.
bool InvoiceDataForm::PrintReminder() {
    if (!HasDocument() || !DocumentWindowBase::SaveRecord()) return false;
    layouts::PrepareInvoicePrint(true);
    const bool printed = print::PrintDocument() == print::PrintResult::Printed;
    // The fee is stored only after a completed print; the result is false if the print or the
    // storing fails.
    const bool stored = printed && RecordInvoiceReminder(layouts::ReminderFee(), Today()).ok();
    ShowDocument();
    return stored;
}

void InvoiceDataForm::ChangeStatus(const QString& status) {
    // Refusals and failures have been shown by the rule.
    static_cast<void>(ChangeInvoiceStatus(status, shownStatus_));
    // The status is read back from the table whether the change was accepted or refused, so the
    // next pick compares against what now stands.
    shownStatus_ = Invoices().AsString(QStringLiteral("status"));
    ShowEditedDocument();
}

void InvoiceDataForm::ChangeTerms(const QString& terms) {
    Table& t = Invoices();
    // A pick outside edit mode is ignored; otherwise the payment date becomes the due date worked
    // out from the order date and the picked terms.
    if (!t.IsEditing()) return;
    t.SetDate(QStringLiteral("paymentdate"), DueDate(t.AsDate(QStringLiteral("orderdate")), terms));
    DbFieldLink::ShowAll(this);
}

}  // namespace sales_ui
