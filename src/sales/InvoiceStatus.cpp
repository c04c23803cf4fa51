#include "sales/InvoiceStatus.h"

#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "sales/InvoiceRules.h"
#include "sales/SalesModule.h"
#include "sales/StatusEdit.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

const QString kStatus = QStringLiteral("status");

Error NoInvoice() { return Error{QStringLiteral("Ingen faktura er valgt"), 0, QString()}; }

}  // namespace

const QStringList& InvoiceStatuses() {
    static const QStringList statuses = {
        kInvoiceNotInvoiced, kInvoiceInvoiced, kInvoicePaid, kInvoiceOverdue,
        kInvoiceReminded,    kInvoiceInError,  kCreditNote,  kInvoiceCredited,
    };
    return statuses;
}

bool IsInvoicePosted(const QString& status, qint64 payd) {
    if (status == kCreditNote) return payd > 0;
    return status == kInvoiceInvoiced || status == kInvoicePaid || status == kInvoiceReminded ||
           status == kInvoiceCredited;
}

Status ChangeInvoiceStatus(const QString& newStatus, const QString& previousStatus) {
    Table& invoices = DM().InvoiceTable();
    if (!invoices.IsActive() || invoices.IsEmpty()) return NoInvoice();
    InvoiceRules& rules = Sales().invoices();
    if (newStatus == kCreditNote) {
        if (previousStatus == kCreditNote || rules.CreditNotePending())
            return SetStatusInEdit(invoices, kCreditNote);
        if (!AskYesNo(QStringLiteral("Gjør fakturaen om til kreditnota?"), false))
            return SetStatusInEdit(invoices, previousStatus);
        if (Status made = rules.MakeCreditNote(); !made) {
            ReportError(made.error().In(QStringLiteral("Kan ikke lage kreditnota:")));
            static_cast<void>(SetStatusInEdit(invoices, previousStatus));
            return made;
        }
        return SetStatusInEdit(invoices, kCreditNote);
    }
    if (Status undone = rules.UndoCreditNote(); !undone) {
        ReportError(undone.error().In(QStringLiteral("Kan ikke angre kreditnota:")));
        static_cast<void>(SetStatusInEdit(invoices, kCreditNote));
        return undone;
    }
    return SetStatusInEdit(invoices, newStatus);
}

Status MarkInvoiceCredited() {
    Table& invoices = DM().InvoiceTable();
    if (!invoices.IsActive() || invoices.IsEmpty()) return NoInvoice();
    if (!AskYesNo(QStringLiteral("Vil du merke denne som kreditert?"), false)) return {};
    if (!invoices.IsEditing())
        if (Status edited = invoices.Edit(); !edited) return edited;
    invoices.SetString(kStatus, kInvoiceCredited);
    invoices.SetInteger(QStringLiteral("payd"), 1);
    const Status saved = PostOrAsk(invoices);
    if (!saved && !saved.error().text.isEmpty())
        ReportError(saved.error().In(QStringLiteral("Kan ikke merke fakturaen som kreditert:")));
    return saved;
}

}  // namespace sales
