/*
 * Sets invoice statuses on the current row of DM().InvoiceTable(). ChangeInvoiceStatus handles a
 * pick in the status list: it refuses statuses that only other actions may set, and it makes or
 * undoes a credit note's negated lines through the InvoiceRules of Sales(). RecordInvoiceReminder
 * and MarkInvoiceCredited write their fields and save at once with PostOrAsk. Errors with text are
 * shown with a prefix, while those without text are passed back without a message.
 */
#include "sales/InvoiceStatus.h"

#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "frame/AppContext.h"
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
// What sets a status that is not picked by hand; empty for the statuses the user picks.
QString SetOnlyBy(const QString& status) {
    // Each non-empty text names the action that sets the status; an empty result means the user
    // may pick the status.
    if (status == kInvoiceInvoiced)
        return QStringLiteral("\"Fakturert\" settes når fakturaen godkjennes etter utskrift.");
    if (status == kInvoicePaid)
        return QStringLiteral(
            "\"Betalt\" settes når betalingen registreres med \"Betal "
            "faktura\" i fakturalisten.");
    if (status == kInvoiceReminded)
        return QStringLiteral("\"Purring\" settes når purringen skrives ut.");
    if (status == kInvoiceCredited)
        return QStringLiteral(
            "\"Kreditert\" settes med \"Merk som kreditert\" i "
            "fakturalisten.");
    return QString();
}

const QString kStatus = QStringLiteral("status");

Error NoInvoice() { return Error{QStringLiteral("Ingen faktura er valgt"), 0, QString()}; }

}  // namespace

// Built once on first call; its order is the order of the drop-down list.
const QStringList& InvoiceStatuses() {
    static const QStringList statuses = {
        kInvoiceNotInvoiced, kInvoiceInvoiced, kInvoicePaid, kInvoiceOverdue,
        kInvoiceReminded,    kInvoiceInError,  kCreditNote,  kInvoiceCredited,
    };
    return statuses;
}

bool IsInvoicePosted(const QString& status, qint64 payd) {
    // A credit note counts as posted only by its paid flag: "Kreditnota" with payd 0 gives false,
    // with payd 1 true.
    if (status == kCreditNote) return payd > 0;
    // Any status not named here, such as "Forfalt" or "Feil", is not posted whatever payd holds.
    return status == kInvoiceInvoiced || status == kInvoicePaid || status == kInvoiceReminded ||
           status == kInvoiceCredited;
}

Status ChangeInvoiceStatus(const QString& newStatus, const QString& previousStatus) {
    Table& invoices = DM().InvoiceTable();
    // An inactive or empty table means no invoice is selected.
    if (!invoices.IsActive() || invoices.IsEmpty()) return NoInvoice();
    InvoiceRules& rules = Sales().invoices();
    // The statuses of what happened to an invoice are set by what makes them happen: picked by
    // hand they would skip the posting (and a posted status is never approved again).
    if (const QString setBy = SetOnlyBy(newStatus); !setBy.isEmpty()) {
        // The message explains the refusal, the list is reset to the previous status, and the
        // Error without text marks it as already explained.
        Ctx().prompter().ShowMessage(QStringLiteral("Faktura"), setBy);
        static_cast<void>(SetStatusInEdit(invoices, previousStatus));
        return Error{QString(), 0, QString()};
    }
    if (newStatus == kCreditNote) {
        // Already a credit note, or lines already negated in this edit: only the status is set, so
        // no line is negated twice.
        if (previousStatus == kCreditNote || rules.CreditNotePending())
            return SetStatusInEdit(invoices, kCreditNote);
        if (!AskYesNo(QStringLiteral("Gjør fakturaen om til kreditnota?"), false))
            return SetStatusInEdit(invoices, previousStatus);
        // When negation fails, the error is shown and the previous status restored.
        if (Status made = rules.MakeCreditNote(); !made) {
            ReportError(made.error().In(QStringLiteral("Kan ikke lage kreditnota:")));
            static_cast<void>(SetStatusInEdit(invoices, previousStatus));
            return made;
        }
        return SetStatusInEdit(invoices, kCreditNote);
    }
    // Any other status first gives back lines negated in this edit; if that fails the status stays
    // "Kreditnota", since the lines are still negated.
    if (Status undone = rules.UndoCreditNote(); !undone) {
        ReportError(undone.error().In(QStringLiteral("Kan ikke angre kreditnota:")));
        static_cast<void>(SetStatusInEdit(invoices, kCreditNote));
        return undone;
    }
    return SetStatusInEdit(invoices, newStatus);
}

Status RecordInvoiceReminder(const Decimal& fee, const QDate& today) {
    Table& invoices = DM().InvoiceTable();
    if (!invoices.IsActive() || invoices.IsEmpty()) return NoInvoice();
    if (!invoices.IsEditing())
        if (Status edited = invoices.Edit(); !edited) return edited;
    // A fee above 0 in remaindersum1 marks a first reminder. A fee of 50 there sends the next
    // reminder to remaindersum2 and remainderdate2, and every later reminder also lands in those
    // two fields.
    const bool second = invoices.AsDecimal(QStringLiteral("remaindersum1")) > Decimal();
    invoices.SetString(kStatus, kInvoiceReminded);
    invoices.SetDecimal(second ? QStringLiteral("remaindersum2") : QStringLiteral("remaindersum1"),
                        fee);
    invoices.SetDate(second ? QStringLiteral("remainderdate2") : QStringLiteral("remainderdate1"),
                     today);
    // An error without text from PostOrAsk is returned without being shown.
    const Status saved = PostOrAsk(invoices);
    if (!saved && !saved.error().text.isEmpty())
        ReportError(saved.error().In(QStringLiteral("Kan ikke lagre purringen:")));
    return saved;
}

Status MarkInvoiceCredited() {
    Table& invoices = DM().InvoiceTable();
    if (!invoices.IsActive() || invoices.IsEmpty()) return NoInvoice();
    // Answering no returns success and changes nothing.
    if (!AskYesNo(QStringLiteral("Vil du merke denne som kreditert?"), false)) return {};
    if (!invoices.IsEditing())
        if (Status edited = invoices.Edit(); !edited) return edited;
    invoices.SetString(kStatus, kInvoiceCredited);
    // payd 1 keeps IsInvoicePosted true for the credited invoice.
    invoices.SetInteger(QStringLiteral("payd"), 1);
    const Status saved = PostOrAsk(invoices);
    if (!saved && !saved.error().text.isEmpty())
        ReportError(saved.error().In(QStringLiteral("Kan ikke merke fakturaen som kreditert:")));
    return saved;
}

}  // namespace sales
