/*
 * Attaches the order table's rules to a data module: lookup fields for company and contact names,
 * plus handlers that draw an order number before each insert and fill a new record's defaults. The
 * two handlers share drawnNumber_, which BeforeInsert draws and OnNewRecord writes into
 * ordernumber and then clears, so the number lands only when they run in that order. Rule objects
 * stack through g_current so that only the newest acts. NewOrder shows every order by id, appends
 * and saves a record, and puts it back into editing.
 */
#include "sales/OrderRules.h"

#include <QDate>

#include "data/DataModule.h"
#include "data/RecordHeader.h"
#include "db/SaveConflict.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "sales/DocumentNumbering.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

// The rules that act: the newest (a test may hold two modules on one data module).
OrderRules* g_current = nullptr;

const QString kCompanyName = QStringLiteral("companyname");
const QString kContactEx = QStringLiteral("contact_ex");
const QString kContactInt = QStringLiteral("contact_int");

void AddLookup(Table& t, const QString& name, const QString& key, Query& lookup,
               const QString& result) {
    // The field is added only when the table has none of that name, so a second OrderRules on the
    // same table does not add it twice.
    if (!t.FieldByName(name)) t.AddLookupField(name, key, lookup, QStringLiteral("id"), result);
}

}  // namespace

// The rules current before this one are remembered so the destructor can hand control back to
// them.
OrderRules::OrderRules(DataModule& module) : module_(module), previous_(g_current) {
    g_current = this;
    Table& t = module_.OrderTable();
    AddLookup(t, kCompanyName, QStringLiteral("companyid"), module_.LookupQuery(Lookup::Companies),
              QStringLiteral("companyname"));
    AddLookup(t, kContactEx, QStringLiteral("external_contact"),
              module_.LookupQuery(Lookup::Contacts), QStringLiteral("realname"));
    AddLookup(t, kContactInt, QStringLiteral("userid"), module_.LookupQuery(Lookup::Users),
              QStringLiteral("realname"));
    subscriptions_.Keep(t.BeforeInsert().Add([this](Dataset&, Veto& veto) {
        // Cleared first so that a skipped or refused draw never leaves an old number for the next
        // record.
        drawnNumber_.clear();
        // Only the newest rules with numbering_ set draw a number; any others leave ordernumber
        // unset from here.
        if (g_current != this || !numbering_) return;
        const Result<qint64> drawn =
            DrawDocumentNumber(module_.connection(), crm::DocumentKind::Order);
        if (!drawn) {
            Ctx().log().WriteLog(QStringLiteral("FEIL: ") + drawn.error().Message());
            // Refusing stops the insert, so no record is started without its number; the error is
            // also logged.
            veto.Refuse(drawn.error().Message());
            return;
        }
        drawnNumber_ = QString::number(*drawn);
    }),
                        t.OnNewRecord().Add([this](Dataset& d) {
                            // Older rules objects that are still subscribed do nothing here.
                            if (g_current == this) OrderTableNewRecord(d);
                        }));
}

OrderRules::~OrderRules() {
    subscriptions_.Clear();
    if (g_current == this) g_current = previous_;
}

void OrderRules::OrderTableNewRecord(Dataset& d) {
    const LogonValues& logon = Ctx().logon();
    ApplyNewRecordDefaults(d, logon);
    d.SetDate(QStringLiteral("orderdate"), QDate::currentDate());
    d.SetInteger(QStringLiteral("userid"), logon.CurrentUserId);
    d.SetString(QStringLiteral("status"), kOrderNotStarted);
    // Clearing the number after use lets each drawn number serve one record only.
    if (!drawnNumber_.isEmpty()) d.SetString(QStringLiteral("ordernumber"), drawnNumber_);
    drawnNumber_.clear();
    d.SetString(QStringLiteral("department"), logon.CurrentDepartment);
    d.SetInteger(QStringLiteral("vatcode"), 0);
    d.SetInteger(QStringLiteral("external_contact"), 0);
}

Status NewOrder() {
    DataModule& dm = DM();
    Table& orders = dm.OrderTable();
    const QString what = QStringLiteral("Kan ikke lage ny ordre:");
    if (orders.IsEditing()) {
        if (Status saved = PostOrAsk(orders); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error().In(what));
            return saved;
        }
    }
    // Every order shows, the new one last.
    orders.SetFiltered(false);
    // Each change reads the first rows again; what is already so is left alone.
    const bool reread = !orders.FilterSql().isEmpty() || orders.Order() != QLatin1String("id");
    if (!orders.FilterSql().isEmpty()) static_cast<void>(orders.SetFilterSql(QString()));
    if (orders.Order() != QLatin1String("id"))
        static_cast<void>(orders.SetOrder(QStringLiteral("id")));
    if (!orders.IsActive()) {
        // Opening a closed table reads it, so no refresh follows.
        if (!dm.OpenTableWithRights(orders, false, false))
            return Error{QStringLiteral("Ordretabellen er ikke åpen"), 0, QString()};
    } else if (!reread) {
        if (Status refreshed = orders.Refresh(); !refreshed) {
            ReportError(refreshed.error().In(what));
            return refreshed;
        }
    }
    if (Status appended = orders.Append(); !appended) {
        ReportError(appended.error().In(what));
        return appended;
    }
    // Saving at once stores the drawn number and the defaults. A failure with empty error text is
    // returned without a report.
    if (Status posted = PostOrAsk(orders); !posted) {
        if (!posted.error().text.isEmpty()) ReportError(posted.error().In(what));
        return posted;
    }
    // The saved order goes back into editing for the user to fill in.
    return orders.Edit();
}

}  // namespace sales
