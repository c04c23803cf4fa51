#include "sales/OrderStatus.h"

#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "sales/DocumentTotals.h"
#include "sales/DocumentWork.h"
#include "sales/InvoiceDefaults.h"
#include "sales/StatusEdit.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

const QString kStatus = QStringLiteral("status");

// What an invoice takes from the order it is made of. The totals come along: the invoice has
// the same lines.
const char* const kCopiedToInvoice[] = {
    "companyid",       "userid",        "external_contact", "subject",      "department",
    "projectid",       "systemid",      "assetid",          "jobid",        "pricelock",
    "lockedprice",     "pricelocktext", "payment",          "deliverydate", "deliverycondition",
    "deliveryaddress", "transport",     "volume",           "weight",       "vatcode",
    "currency",        "ordertotal",    "ordercost",        "orderVAT",     "profit",
};

bool HasCurrentRow(const Table& t) {
    return t.IsActive() && !t.IsEmpty() && t.State() != DatasetState::Insert;
}

Error NoOrder() { return Error{QStringLiteral("Ingen ordre er valgt"), 0, QString()}; }

void CopyColumn(const Dataset& from, Dataset& to, const QString& column) {
    const Field* source = from.FieldByName(column);
    Field* target = to.FieldByName(column);
    if (!source || !target) return;
    if (source->IsNull())
        target->SetNull();
    else
        target->SetBytes(source->AsBytes());
}

// After a rolled-back transaction the datasets show what the database holds again.
void ReadAgain(std::initializer_list<Dataset*> datasets) {
    for (Dataset* d : datasets) {
        if (!d->IsActive()) continue;
        if (d->IsEditing()) d->Cancel();
        static_cast<void>(d->Refresh());
    }
}

// An order whose new status its list does not show (the open orders leave out "Faktura") stays
// shown: the list's condition takes it in as well.
void KeepShowing(Table& orders, qint64 id) {
    if (orders.Locate(QStringLiteral("id"), id) || orders.FilterSql().isEmpty()) return;
    const bool filtered = orders.Filtered();
    if (orders.SetFilterSql(QLatin1Char('(') + orders.FilterSql() + QStringLiteral(") OR id=") +
                            QString::number(id)))
        orders.Locate(QStringLiteral("id"), id);
    orders.SetFiltered(filtered);
}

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
    const QString orderId = QString::number(orders.AsInteger(QStringLiteral("id")));
    // The invoice's rules draw its number (in this transaction) and set its defaults.
    if (Status appended = invoices.Append(); !appended) return appended;
    for (const char* column : kCopiedToInvoice) CopyColumn(orders, invoices, QLatin1String(column));
    if (Status posted = invoices.Post(); !posted) return posted;
    const QString invoiceId = QString::number(invoices.AsInteger(QStringLiteral("id")));
    if (Status edited = orders.Edit(); !edited) return edited;
    orders.SetString(kStatus, kOrderInvoiced);
    if (Status posted = orders.Post(); !posted) return posted;
    return c.Exec(QStringLiteral("UPDATE items SET invoiceid=") + invoiceId +
                  QStringLiteral(" WHERE orderid=") + orderId);
}

}  // namespace

const QStringList& OrderStatuses() {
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
    return ChangeOrderStatus(newStatus, StatusBeforePick(orders, newStatus));
}

Status ChangeOrderStatus(const QString& newStatus, const QString& previousStatus) {
    Table& orders = DM().OrderTable();
    if (!orders.IsActive() || orders.IsEmpty()) return NoOrder();
    auto keepPrevious = [&](Status outcome) {
        const Status back = SetStatusInEdit(orders, previousStatus);
        return outcome ? back : outcome;
    };
    if (newStatus == kOrderInvoiced) {
        if (!AskYesNo(QStringLiteral("Opprette faktura?"), false)) return keepPrevious({});
        if (orders.IsEditing()) orders.SetString(kStatus, previousStatus);
        const Status created = CreateInvoiceFromOrder();
        return created ? created : keepPrevious(created);
    }
    if (newStatus == kCreditOrder) {
        if (!AskYesNo(QStringLiteral("Gjør ordren om til kreditordre?"), false))
            return keepPrevious({});
        const Status credited = MakeCreditOrder();
        return credited ? SetStatusInEdit(orders, kCreditOrder) : keepPrevious(credited);
    }
    return SetStatusInEdit(orders, newStatus);
}

Status CreateInvoiceFromOrder() {
    DataModule& dm = DM();
    Table& orders = dm.OrderTable();
    Table& invoices = dm.InvoiceTable();
    const QString what = QStringLiteral("Kan ikke opprette faktura:");
    if (!HasCurrentRow(orders) && !orders.IsEditing()) return Reported(NoOrder(), what);
    // What the user typed is saved on its own, so that a failure below keeps it.
    for (Table* t : {&orders, &invoices}) {
        if (!t->IsEditing()) continue;
        if (Status saved = PostOrAsk(*t); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error().In(what));
            return saved;
        }
    }
    if (!invoices.IsActive() && !dm.OpenTableWithRights(invoices, false, false))
        return Error{QStringLiteral("Fakturatabellen er ikke åpen"), 0, QString()};
    Connection& c = dm.connection();
    const qint64 orderId = orders.AsInteger(QStringLiteral("id"));
    if (Status begun = c.Begin(); !begun) return Reported(begun.error(), what);
    Status written = WriteInvoice(dm, orders, invoices);
    if (written) written = c.Commit();
    if (!written) {
        if (c.InTransaction()) static_cast<void>(c.Rollback());
        ReadAgain({&orders, &invoices, &dm.ItemsQuery()});
        orders.Locate(QStringLiteral("id"), orderId);
        return Reported(written.error(), what);
    }
    KeepShowing(orders, orderId);
    if (dm.ItemsQuery().IsActive()) static_cast<void>(dm.ItemsQuery().Refresh());
    return {};
}

Status MakeCreditOrder() {
    DataModule& dm = DM();
    Table& orders = dm.OrderTable();
    if (!orders.IsActive() || orders.IsEmpty() || orders.State() == DatasetState::Insert)
        return NoOrder();
    const QString id = QString::number(orders.AsInteger(QStringLiteral("id")));
    const Status done = InTransaction([&]() -> Status {
        // Assignments run left to right: the remainder is taken of the negated quantity.
        if (Status negated = dm.connection().Exec(
                QStringLiteral("UPDATE items SET itemcount=-itemcount, `sum`=-`sum`, "
                               "sumcost=-sumcost, itemremain=itemcount-IFNULL(itemdelivered,0) "
                               "WHERE itemcount>0 AND orderid=") +
                id);
            !negated)
            return negated;
        return UpdateDocumentTotals(crm::DocumentKind::Order);
    });
    if (!done) {
        if (dm.ItemsQuery().IsActive()) static_cast<void>(dm.ItemsQuery().Refresh());
        return Reported(done.error(), QStringLiteral("Kan ikke lage kreditordre:"));
    }
    if (dm.ItemsQuery().IsActive()) static_cast<void>(dm.ItemsQuery().Refresh());
    return {};
}

Status SetOrderFinished() {
    Table& orders = DM().OrderTable();
    if (!orders.IsActive() || orders.IsEmpty()) return NoOrder();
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
