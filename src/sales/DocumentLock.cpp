/*
 * Decides what a document window and a list of lines may change. LockOf combines the user's write
 * rights with the status of the current document. LockedLineCondition turns the status rules into
 * SQL over items, and LineLocks and IsLineLocked run that SQL to collect the ids of locked lines.
 */
#include "sales/DocumentLock.h"

#include "data/DataModule.h"
#include "data/Rights.h"
#include "db/Dataset.h"
#include "sales/InvoiceDefaults.h"
#include "sales/ItemsView.h"
#include "sales/OrderStatus.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace sales {

namespace {

// The rights key of each kind; the return after the switch covers a value outside the four listed
// kinds.
QString RightsKeyOf(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Order:
            return QStringLiteral("orders");
        case DocumentKind::PurchaseOrder:
            return QStringLiteral("po");
        case DocumentKind::Offer:
            return QStringLiteral("offer");
        case DocumentKind::Invoice:
            return QStringLiteral("invoice");
    }
    return QStringLiteral("orders");
}

const QString kId = QStringLiteral("id");

}  // namespace

DocumentLock LockOf(DocumentKind kind) {
    DocumentLock lock;
    lock.headerReadOnly = !HasWriteRight(RightsKeyOf(kind));
    lock.linesReadOnly = !HasWriteRight(QStringLiteral("items"));
    const Table& document = DocumentTableOf(kind);
    // Without a current row only the rights decide.
    if (!document.IsActive() || document.IsEmpty()) return lock;
    const QString status = document.AsString(QStringLiteral("status"));
    // A status only adds a lock and never lifts one set by the rights: an order locks only at
    // "Faktura", an invoice at every status but "Ikke fakturert".
    if ((kind == DocumentKind::Order && status == kOrderInvoiced) ||
        (kind == DocumentKind::Invoice && status != kInvoiceNotInvoiced))
        lock.headerReadOnly = lock.linesReadOnly = true;
    return lock;
}

QString LockedLineCondition(std::optional<DocumentKind> viewer) {
    Connection& c = DM().connection();
    // Each document is found by its key; a missing one locks nothing.
    QString condition = QStringLiteral(
                            "EXISTS (SELECT 1 FROM invoice lock_i WHERE lock_i.id=items.invoiceid "
                            "AND NOT (lock_i.status <=> ") +
                        c.Quote(kInvoiceNotInvoiced) + QStringLiteral("))");
    // The invoice test above uses NOT (status <=> ...), so an invoice whose status is NULL locks
    // its lines. The order test uses plain =, so an order with a NULL status locks nothing.
    QString order = QStringLiteral(
                        "EXISTS (SELECT 1 FROM orders lock_o WHERE lock_o.id=items.orderid AND "
                        "lock_o.status=") +
                    c.Quote(kOrderInvoiced) + QLatin1Char(')');
    // Seen from the invoice, an invoiced order's lines are the invoice's own.
    if (viewer == DocumentKind::Invoice)
        order += QStringLiteral(
            " AND NOT EXISTS (SELECT 1 FROM invoice lock_v WHERE lock_v.id=items.invoiceid)");
    condition += QStringLiteral(" OR (") + order + QLatin1Char(')');
    // The outer parentheses keep the OR together when a caller appends the condition after AND.
    return QLatin1Char('(') + condition + QLatin1Char(')');
}

Result<LineLocks> LineLocks::Read(std::optional<DocumentKind> viewer,
                                  const QString& linesCondition) {
    // The caller's condition is parenthesized so that its own ORs cannot escape the AND; only the
    // ids of lines that both match it and are locked come back.
    const QueryResult r =
        DM().connection().Query(QStringLiteral("SELECT id FROM items WHERE (") + linesCondition +
                                QStringLiteral(") AND ") + LockedLineCondition(viewer));
    if (!r) return r.error();
    LineLocks locks;
    for (int row = 0; row < r.RowCount(); ++row) locks.ids_.insert(r.Text(row, 0).toLongLong());
    return locks;
}

Result<LineLocks> LineLocks::OfLinesShown(std::optional<DocumentKind> viewer) {
    return Read(viewer, Sales().lines().itemsCondition);
}

bool LineLocks::Has(const Dataset& line) const {
    // A row being inserted has no saved id yet, so it counts as unlocked, as does an empty or
    // closed dataset.
    return line.IsActive() && !line.IsEmpty() && line.State() != DatasetState::Insert &&
           Has(line.AsInteger(kId));
}

Result<bool> IsLineLocked(std::optional<DocumentKind> viewer, const Dataset& line) {
    if (!line.IsActive() || line.IsEmpty() || line.State() == DatasetState::Insert) return false;
    // Asks the server about this one id instead of reading the locks of every shown line.
    const Result<LineLocks> locks =
        LineLocks::Read(viewer, QStringLiteral("id=") + QString::number(line.AsInteger(kId)));
    if (!locks) return locks.error();
    return !locks->IsEmpty();
}

Error LockedLineError() {
    return Error{QStringLiteral("Varelinjen hører til en fakturert ordre eller faktura og kan "
                                "ikke endres."),
                 0, QString()};
}

QString LockedLinesSkippedText(int count) {
    return (count == 1 ? QStringLiteral("1 varelinje hører")
                       : QString::number(count) + QStringLiteral(" varelinjer hører")) +
           QStringLiteral(" til en fakturert ordre eller faktura og er ikke endret.");
}

bool LineHasOtherDocuments(const Dataset& line, DocumentKind kind) {
    // Any other document id above zero is enough, whichever kind it belongs to.
    for (DocumentKind other : {DocumentKind::Order, DocumentKind::PurchaseOrder,
                               DocumentKind::Offer, DocumentKind::Invoice})
        if (other != kind && line.AsInteger(DocumentIdColumn(other)) > 0) return true;
    return false;
}

}  // namespace sales
