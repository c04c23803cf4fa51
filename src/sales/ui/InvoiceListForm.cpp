// The invoice list and its commands, on the invoices' rules.
#include "sales/ui/InvoiceListForm.h"

#include <QTableView>

#include "data/DataModule.h"
#include "frame/LaterVersion.h"
#include "sales/InvoiceFilters.h"
#include "sales/InvoiceStatus.h"
#include "sales/ui/InvoicePaymentForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;

namespace sales_ui {

namespace {
// Each entry is a dataset field and its header; the date and the total also carry a display
// format.
std::vector<DatasetColumn> Columns() {
    return {
        {"ordernumber", "Fakturanr."}, {"orderdate", "Dato", "dd.MM.yyyy"},
        {"companyname", "Navn"},       {"status", "Status"},
        {"subject", "Tekst"},          {"ordertotal", "Fakturasum", "### ##0.00"},
    };
}
}  // namespace

InvoiceListForm::InvoiceListForm(QWidget* parent)
    : DocumentListBase(QStringLiteral("InvoiceListForm"), crm::DocumentKind::Invoice, Columns(),
                       QStringLiteral("Fakturaer"), QStringLiteral("InvoiceDataForm"), parent) {
    BuildCommands();
    UpdateCommands();
}

void InvoiceListForm::BuildCommands() {
    AddDocumentCommands(QStringLiteral("Ny faktura"));
    AddCommand("Utskrift av listen", "Utskrift", QKeySequence(Qt::CTRL | Qt::Key_P),
               [this] { PrintList(); });
    BeginFilterMenu();
    // Returns a callback rather than the SQL itself, so the filter's SQL is built each time the
    // callback runs, with the connection and Today() of that moment.
    auto condition = [this](InvoiceListFilter filter) {
        return [this, filter] { return InvoiceListFilterSql(filter, DM().connection(), Today()); };
    };
    AddFilterCommand(QStringLiteral("Utestående fordringer"), QStringLiteral("Utestående"),
                     condition(InvoiceListFilter::Outstanding), true);
    // The status filters share one table; each uses the status text as both of its texts and
    // passes false as the last argument, where the outstanding and overdue filters pass true.
    const struct {
        const QString& text;
        InvoiceListFilter filter;
    } statuses[] = {
        {kInvoiceNotInvoiced, InvoiceListFilter::NotInvoiced},
        {kInvoiceInvoiced, InvoiceListFilter::Invoiced},
        {kInvoiceReminded, InvoiceListFilter::Reminded},
        {kInvoicePaid, InvoiceListFilter::Paid},
        {kInvoiceInError, InvoiceListFilter::InError},
    };
    for (const auto& s : statuses) AddFilterCommand(s.text, s.text, condition(s.filter), false);
    AddFilterCommand(kInvoiceOverdue, kInvoiceOverdue, condition(InvoiceListFilter::Overdue), true);
    AddCompanyFilter(QStringLiteral("Denne kunden"), QStringLiteral("Kunde"));
    AddShowAllCommand();
    AddMenuSeparator();
    // The same command is added twice: payMenu_ with the trailing false, and payButton_ without
    // it, which is then taken off the grid's own actions. UpdateMoreCommands enables and shows the
    // two by different rules.
    payMenu_ = AddCommand(
        "Betal faktura", "Betal faktura", QKeySequence(), [this] { PayInvoice(); }, false);
    payButton_ =
        AddCommand("Betal faktura", "Betal faktura", QKeySequence(), [this] { PayInvoice(); });
    grid()->removeAction(payButton_);
    markCredited_ = AddCommand(
        "Merk som kreditert", "Merk som kreditert", QKeySequence(), [this] { MarkCredited(); },
        false);
    AddStatusButton();
}

void InvoiceListForm::UpdateMoreCommands() {
    const bool current = HasCurrent();
    const Table& t = documents();
    // The button counts payd <= 0 as unpaid, while the menu entry needs payd exactly 0 and a
    // status other than "Ikke fakturert". So a negative payd enables the button but hides the menu
    // entry.
    const bool unpaid = current && t.AsInteger(QStringLiteral("payd")) <= 0;
    if (payButton_) payButton_->setEnabled(unpaid);
    if (payMenu_)
        payMenu_->setVisible(current && t.AsInteger(QStringLiteral("payd")) == 0 &&
                             t.AsString(QStringLiteral("status")) != kInvoiceNotInvoiced);
    // The command is also blocked while the current row is being edited.
    if (markCredited_) markCredited_->setEnabled(CanWrite() && current && !t.IsEditing());
}

QColor InvoiceListForm::RowTextColour(int row) const {
    const Dataset& d = dataset();
    // When the dataset is inactive or the row is outside the fetched rows, the result is an
    // invalid colour.
    if (!d.IsActive() || row < 0 || row >= d.FetchedCount()) return {};
    // Overdue is tested before paid, so a row that is both is red.
    if (IsInvoiceOverdue(
            QDate::fromString(d.TextAt(row, QStringLiteral("paymentdate")), Qt::ISODate),
            d.TextAt(row, QStringLiteral("payd")).toLongLong(), Today()))
        return QColor(Qt::red);
    if (d.TextAt(row, QStringLiteral("status")) == kInvoicePaid) return QColor(128, 128, 128);
    return {};
}

InvoicePaymentForm* InvoiceListForm::paymentForm() {
    // The form is created on first use with this window as its parent; later calls reuse the same
    // dialog.
    if (!payment_) payment_ = new InvoicePaymentForm(this);
    return payment_;
}

bool InvoiceListForm::PayInvoice() {
    // The dialog is refused when no row is current or payd is positive. When Prepare refuses, it
    // has already shown its own reason.
    if (!HasCurrent() || documents().AsInteger(QStringLiteral("payd")) > 0) return false;
    if (!paymentForm()->Prepare()) return false;
    const bool paid = paymentForm()->exec() == QDialog::Accepted;
    // The commands are refreshed whether the dialog was accepted or cancelled.
    UpdateCommands();
    return paid;
}

bool InvoiceListForm::MarkCredited() {
    if (!HasCurrent()) return false;
    // A failed save has been shown by the rule.
    const bool marked = MarkInvoiceCredited().ok();
    UpdateCommands();
    return marked;
}

void InvoiceListForm::PrintList() { ShowLaterVersion(); }

}  // namespace sales_ui
