/*
 * Carries out a status picked for the current purchase order. ChangePurchaseOrderStatus decides
 * whether the status only goes into the edit, or whether WriteStep writes the stock step, the line
 * receipts and the status under a row lock in one transaction. After a write the record is read
 * again, and the items query too when it is open. SetPurchaseOrderStatus sets and saves a status
 * without any stock step.
 */
#include "sales/PurchaseOrderStatus.h"

#include <chrono>
#include <thread>

#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "sales/DocumentRules.h"
#include "sales/DocumentWork.h"
#include "sales/ItemsView.h"
#include "sales/PurchaseStock.h"
#include "sales/StatusEdit.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

const QString kStatus = QStringLiteral("status");

// A deadlock, and what a cluster node answers when another node's commit came first.
constexpr unsigned kDeadlock = 1213;
// With three attempts, the second and third start after waits of 10 and 20 ms.
constexpr int kAttempts = 3;

Error NoPurchaseOrder() { return Error{QStringLiteral("Ingen bestilling er valgt"), 0, QString()}; }

qint64 IdOf(const Table& po) { return po.AsInteger(QStringLiteral("id")); }

// The step's writes and the new status, in one transaction; a deadlock or a cluster
// conflict is tried again.
Status WriteStep(Connection& c, qint64 id, PurchaseStockStep step, bool book,
                 const QString& status) {
    const QString where = QStringLiteral(" WHERE id=") + QString::number(id);
    auto work = [&]() -> Status {
        // Locking the po row first makes a second workstation changing the same purchase order
        // wait, and then plan from what the first one booked.
        const QueryResult locked =
            c.Query(QStringLiteral("SELECT id FROM po") + where + QStringLiteral(" FOR UPDATE"));
        if (!locked) return locked.error();
        if (locked.IsEmpty())
            return Error{QStringLiteral("Bestillingen finnes ikke lenger"), 0, QString()};
        if (book)
            if (Status s = BookPurchaseStock(c, id, step, QDate::currentDate()); !s) return s;
        if (step == PurchaseStockStep::FullReceipt)
            if (Status s = MarkPurchaseLinesReceived(c, id); !s) return s;
        return c.Exec(QStringLiteral("UPDATE po SET status=") + c.Quote(status) + where);
    };
    Status done;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt));
        done = InTransaction(work);
        // Only error number kDeadlock is tried again. Each attempt runs the whole lambda in a new
        // transaction, so the lines are planned afresh.
        if (done || done.error().number != kDeadlock) break;
    }
    return done;
}

}  // namespace

const QStringList& PurchaseOrderStatuses() {
    static const QStringList statuses = {
        kPoNotOrdered,  kPoPriceRequest, kPoOrdered, kPoConfirmed, kPoPartlyReceived,
        kPoAllReceived, kPoInvoiceIn,    kPoPaid,    kPoCancelled,
    };
    return statuses;
}

Status ChangePurchaseOrderStatus(const QString& newStatus) {
    Table& po = DM().POTable();
    if (!po.IsActive() || po.IsEmpty()) return NoPurchaseOrder();
    return ChangePurchaseOrderStatus(newStatus, StatusBeforePick(po, newStatus));
}

Status ChangePurchaseOrderStatus(const QString& newStatus, const QString& previousStatus) {
    Table& po = DM().POTable();
    if (!po.IsActive() || po.IsEmpty()) return NoPurchaseOrder();
    if (newStatus == kPoPaid) {
        // "Betalt" comes with its entry (PayPurchaseOrder); until then the status stays.
        if (Status back = SetStatusInEdit(po, previousStatus); !back) return back;
        if (previousStatus != kPoPaid) return {};
        const Error paid{QStringLiteral("Bestillingen er allerede betalt"), 0, QString()};
        ReportError(paid);
        return paid;
    }
    const PurchaseStockStep step = StockStepOf(newStatus);
    // A purchase order not yet saved has no lines.
    if (step == PurchaseStockStep::None || po.State() == DatasetState::Insert)
        return SetStatusInEdit(po, newStatus);
    const QString what = QStringLiteral("Lageret ble ikke oppdatert");
    if (po.IsEditing()) {
        // What the user typed is saved on its own; the status goes with the stock.
        po.SetString(kStatus, previousStatus);
        if (Status saved = PostOrAsk(po); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error().In(what));
            return saved;
        }
    }
    Connection& c = po.connection();
    const qint64 id = IdOf(po);
    // Asked before any question, so "Oppdatere varelager?" only comes when some product's stock
    // would really move.
    const Result<bool> pending = PurchaseStockPending(c, id, step);
    if (!pending) {
        ReportError(pending.error().In(what));
        return pending.error();
    }
    // Release books without asking. The other steps ask, with no as the default.
    const bool book = *pending && (step == PurchaseStockStep::Release ||
                                   AskYesNo(QStringLiteral("Oppdatere varelager?"), false));
    // Without booking, a full receipt still writes, since its lines are marked received. Every
    // other step has nothing to write but the status.
    if (!book && step != PurchaseStockStep::FullReceipt) return SetStatusInEdit(po, newStatus);
    const BusyCursor busy;
    const Status written = WriteStep(c, id, step, book, newStatus);
    // The purchase order and its lines show what the database holds, the status too.
    static_cast<void>(po.RefreshRecord());
    if (DM().ItemsQuery().IsActive()) RequeryItems();
    if (!written) ReportError(written.error().In(what));
    return written;
}

Status SetPurchaseOrderStatus(const QString& status) {
    Table& po = DM().POTable();
    if (!po.IsActive() || po.IsEmpty()) return NoPurchaseOrder();
    if (Status set = SetStatusInEdit(po, status); !set) return set;
    // When the table is not in edit after the status is set, there is nothing to save.
    if (!po.IsEditing()) return {};
    const Status saved = PostOrAsk(po);
    if (!saved && !saved.error().text.isEmpty()) ReportError(saved.error());
    return saved;
}

}  // namespace sales
