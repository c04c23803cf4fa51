/*
 * Carries out the order status choices. ChangeOrderStatus dispatches on the picked status to
 * invoice creation, credit-order negation, undoing a pending credit, or a plain change, and on
 * refusal or failure puts the previous status back in the edit. CreateInvoiceFromOrder saves typed
 * changes, then in one transaction appends an invoice from the order's header and totals, marks
 * the order invoiced and links its item lines to the invoice. The credit lines object from Sales()
 * is shared by MakeCreditOrder and ChangeOrderStatus, which uses its Pending and Undo to decide
 * whether credited lines stay.
 */
#include "sales/OrderStatus.h"

#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "sales/DocumentConversion.h"
#include "sales/DocumentTotals.h"
#include "sales/DocumentWork.h"
#include "sales/InvoiceDefaults.h"
#include "sales/LineNegation.h"
#include "sales/SalesModule.h"
#include "sales/StatusEdit.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

const QString kStatus = QStringLiteral("status");

// Besides the header, an invoice takes the order's totals: it has the same lines.
const char* const kCopiedTotals[] = {"ordertotal", "ordercost", "orderVAT", "profit"};

Error NoOrder() { return Error{QStringLiteral("Ingen ordre er valgt"), 0, QString()}; }

// Reports the error under the given prefix and returns it, so callers can return it directly.
Status Reported(const Error& error, const QString& what) {
    const Error e = error.In(what);
    ReportError(e);
    return e;
}

// The invoice of the current order, in the transaction the connection holds. The invoice takes
// the order's values before the order's new status is saved: saved, the order may leave the
// list the table shows.
Status WriteInvoice(DataModule& dm, Table& orders, Table& invoices) {
    Connection& c = dm.connection();
    // Read before anything is appended or posted, while the order's row is still current.
    const QString orderId = QString::number(orders.AsInteger(QStringLiteral("id")));
    // The invoice's rules draw its number (in this transaction) and set its defaults.
    if (Status appended = invoices.Append(); !appended) return appended;
    // The order's terms, when it has any, with their due date from the invoice's date;
    // otherwise the invoice keeps its own.
    const QString ownTerms = invoices.AsString(QStringLiteral("payment"));
    CopyColumns(orders, invoices, kCopiedHeader);
    CopyColumns(orders, invoices, kCopiedTotals);
    // Terms holding only blanks count as none: an order payment of "  " leaves the invoice its own
    // terms.
    const QString terms = orders.AsString(QStringLiteral("payment")).trimmed();
    invoices.SetString(QStringLiteral("payment"), terms.isEmpty() ? ownTerms : terms);
    // The due date follows the terms chosen just above, counted from the invoice's orderdate.
    invoices.SetDate(QStringLiteral("paymentdate"),
                     DueDate(invoices.AsDate(QStringLiteral("orderdate")),
                             invoices.AsString(QStringLiteral("payment"))));
    if (Status posted = invoices.Post(); !posted) return posted;
    // Read after Post, since the items update below needs the saved invoice's id.
    const QString invoiceId = QString::number(invoices.AsInteger(QStringLiteral("id")));
    if (Status edited = orders.Edit(); !edited) return edited;
    orders.SetString(kStatus, kOrderInvoiced);
    if (Status posted = orders.Post(); !posted) return posted;
    // Every item line of the order gets the invoice's id. For example, order 12 and invoice 40
    // give UPDATE items SET invoiceid=40 WHERE orderid=12.
    return c.Exec(QStringLiteral("UPDATE items SET invoiceid=") + invoiceId +
                  QStringLiteral(" WHERE orderid=") + orderId);
}

}  // namespace

const QStringList& OrderStatuses() {
    // Built once, on the first call, and shared by reference afterwards.
    static const QStringList statuses = {
        QStringLiteral("Ikke startet"),
        QStringLiteral("Pågående"),
        QStringLiteral("Utsatt"),
        QStringLiteral("Venter på andre"),
        QStringLiteral("Venter på kontroll"),
        kOrderFinished,
        QStringLiteral("Kontant"),
        QStringLiteral("Balanse"),
        kOrderInvoiced,
        kCreditOrder,
    };
    return statuses;
}

Status ChangeOrderStatus(const QString& newStatus) {
    Table& orders = DM().OrderTable();
    if (!orders.IsActive() || orders.IsEmpty()) return NoOrder();
    // The previous status is what StatusBeforePick returns for the picked one.
    return ChangeOrderStatus(newStatus, StatusBeforePick(orders, newStatus));
}

Status ChangeOrderStatus(const QString& newStatus, const QString& previousStatus) {
    Table& orders = DM().OrderTable();
    if (!orders.IsActive() || orders.IsEmpty()) return NoOrder();
    // Restores previousStatus in the edit. A successful outcome returns the restore's own result,
    // while a failed outcome keeps its original error so the cause is not hidden.
    auto keepPrevious = [&](Status outcome) {
        const Status back = SetStatusInEdit(orders, previousStatus);
        return outcome ? back : outcome;
    };
    if (newStatus == kOrderInvoiced) {
        if (!AskYesNo(QStringLiteral("Opprette faktura?"), false)) return keepPrevious({});
        // Puts the old status back in the edit, so the typed changes saved by
        // CreateInvoiceFromOrder do not carry the picked status; WriteInvoice sets the invoiced
        // status itself.
        if (orders.IsEditing()) orders.SetString(kStatus, previousStatus);
        const Status created = CreateInvoiceFromOrder();
        // On success the status WriteInvoice saved stays; only a failure restores the previous
        // one.
        return created ? created : keepPrevious(created);
    }
    CreditLines& credit = Sales().creditOrder();
    if (newStatus == kCreditOrder) {
        // When the order is already a credit order, or credited lines are pending in this edit,
        // only the status is set and no second negation runs.
        if (previousStatus == kCreditOrder || credit.Pending())
            return SetStatusInEdit(orders, kCreditOrder);
        if (!AskYesNo(QStringLiteral("Gjør ordren om til kreditordre?"), false))
            return keepPrevious({});
        const Status credited = MakeCreditOrder();
        return credited ? SetStatusInEdit(orders, kCreditOrder) : keepPrevious(credited);
    }
    // Another status picked in the same edit gives the credited lines back.
    if (Status undone = credit.Undo(); !undone) {
        // A failed undo leaves the credited lines in place, so the status is held at credit order
        // and the undo error is returned.
        const Status back = Reported(undone.error(), QStringLiteral("Kan ikke angre kreditordre:"));
        static_cast<void>(SetStatusInEdit(orders, kCreditOrder));
        return back;
    }
    return SetStatusInEdit(orders, newStatus);
}

Status CreateInvoiceFromOrder() {
    DataModule& dm = DM();
    Table& orders = dm.OrderTable();
    Table& invoices = dm.InvoiceTable();
    const QString what = QStringLiteral("Kan ikke opprette faktura:");
    // Proceeds with either a current row or a record being edited, such as a new unsaved order.
    if (!HasCurrentRow(orders) && !orders.IsEditing()) return Reported(NoOrder(), what);
    // What the user typed is saved on its own, so that a failure below keeps it.
    if (Status saved = SaveTypedChanges({&orders, &invoices}, what); !saved) return saved;
    if (!invoices.IsActive() && !dm.OpenTableWithRights(invoices, false, false))
        return Error{QStringLiteral("Fakturatabellen er ikke åpen"), 0, QString()};
    // Read after the typed changes are saved.
    const qint64 orderId = orders.AsInteger(QStringLiteral("id"));
    if (Status written = ConvertInTransaction(orders, {&orders, &invoices, &dm.ItemsQuery()}, what,
                                              [&] { return WriteInvoice(dm, orders, invoices); });
        !written)
        return written;
    // Once marked invoiced, the order may leave the list the table shows; it is kept shown by its
    // id.
    KeepShowing(orders, orderId);
    // The items are read again so the lines show their new invoiceid.
    if (dm.ItemsQuery().IsActive()) static_cast<void>(dm.ItemsQuery().Refresh());
    return {};
}

Status MakeCreditOrder() {
    DataModule& dm = DM();
    Table& orders = dm.OrderTable();
    // An order still being inserted counts as no order.
    if (!orders.IsActive() || orders.IsEmpty() || orders.State() == DatasetState::Insert)
        return NoOrder();
    if (Status done = Sales().creditOrder().Negate(); !done) {
        // After a failed negation, the items are read again before the error is reported.
        if (dm.ItemsQuery().IsActive()) static_cast<void>(dm.ItemsQuery().Refresh());
        return Reported(done.error(), QStringLiteral("Kan ikke lage kreditordre:"));
    }
    return {};
}

Status SetOrderFinished() {
    Table& orders = DM().OrderTable();
    if (!orders.IsActive() || orders.IsEmpty()) return NoOrder();
    // The finished status is set first; a refused save is reported only when its error carries
    // text.
    if (Status set = SetStatusInEdit(orders, kOrderFinished); !set) return set;
    if (orders.IsEditing()) {
        if (Status saved = PostOrAsk(orders); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error());
            return saved;
        }
    }
    return orders.Refresh();
}

}  // namespace sales
