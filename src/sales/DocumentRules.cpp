/*
 * Attaches the rules of each kind to its document table and supplies the defaults and commands for
 * starting a document. A DocumentRules instance registers itself as the current one for its kind
 * and adds the look-up fields. It draws a number in the table's before-insert event and hands it
 * to the new-record event, where NewRecord applies the header and kind defaults. NewDocument
 * drives this sequence: save any edit, show every document, append (draw and defaults), post at
 * once, then edit again.
 */
#include "sales/DocumentRules.h"

#include <QDate>
#include <QStringList>
#include <array>

#include "data/DataModule.h"
#include "data/RecordHeader.h"
#include "db/SaveConflict.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "sales/DocumentNumbering.h"
#include "sales/InvoiceDefaults.h"
#include "sales/OrderRules.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

// The rules that act on each kind's table: the newest (a test may hold two modules on one data
// module).
std::array<DocumentRules*, 4> g_current{};

// The kind's value is used directly as the slot index in the four-slot array.
DocumentRules*& CurrentOf(crm::DocumentKind kind) {
    return g_current[static_cast<std::size_t>(kind)];
}

const QString kCompanyName = QStringLiteral("companyname");
const QString kContactEx = QStringLiteral("contact_ex");
const QString kContactInt = QStringLiteral("contact_int");

void AddLookup(Table& t, const QString& name, const QString& key, Query& lookup,
               const QString& result) {
    // A field already present, for instance one added by an earlier module on the same data
    // module, is kept rather than added twice.
    if (!t.FieldByName(name)) t.AddLookupField(name, key, lookup, QStringLiteral("id"), result);
}

QString NewDocumentFailure(crm::DocumentKind kind) {
    switch (kind) {
        case crm::DocumentKind::Order:
            return QStringLiteral("Kan ikke lage ny ordre:");
        case crm::DocumentKind::Offer:
            return QStringLiteral("Kan ikke lage nytt tilbud:");
        case crm::DocumentKind::PurchaseOrder:
            return QStringLiteral("Kan ikke lage ny bestilling:");
        case crm::DocumentKind::Invoice:
            return QStringLiteral("Kan ikke lage ny faktura:");
    }
    return QString();
}

}  // namespace

DocumentRules::DocumentRules(DataModule& module, crm::DocumentKind kind)
    : module_(module), kind_(kind), previous_(CurrentOf(kind)) {
    CurrentOf(kind_) = this;
    Table& t = crm::DocumentTableOf(kind_);
    AddLookup(t, kCompanyName, QStringLiteral("companyid"), module_.LookupQuery(Lookup::Companies),
              QStringLiteral("companyname"));
    AddLookup(t, kContactEx, QStringLiteral("external_contact"),
              module_.LookupQuery(Lookup::Contacts), QStringLiteral("realname"));
    AddLookup(t, kContactInt, QStringLiteral("userid"), module_.LookupQuery(Lookup::Users),
              QStringLiteral("realname"));
    subscriptions_.Keep(t.BeforeInsert().Add([this](Dataset&, Veto& veto) {
        // The number is cleared first, so that a refused or skipped draw never leaves an earlier
        // number for the new row.
        drawnNumber_.clear();
        // Only the newest rules of the kind draw a number, and none is drawn while numbering is
        // off for a bulk import.
        if (CurrentOf(kind_) != this || !numbering_) return;
        const Result<qint64> drawn = DrawDocumentNumber(module_.connection(), kind_);
        if (!drawn) {
            Ctx().log().WriteLog(QStringLiteral("FEIL: ") + drawn.error().Message());
            // The veto carries the reason the insert is refused.
            veto.Refuse(drawn.error().Message());
            return;
        }
        drawnNumber_ = QString::number(*drawn);
    }),
                        t.OnNewRecord().Add([this](Dataset& d) {
                            // Runs after BeforeInsert, so drawnNumber_ already holds the number
                            // drawn for this row.
                            if (CurrentOf(kind_) == this) NewRecord(d);
                        }));
}

DocumentRules::~DocumentRules() {
    // The subscriptions go first, so that no handler can reach this object while it is being torn
    // down.
    subscriptions_.Clear();
    // Only the rules currently registered restore their predecessor; an older instance leaves the
    // newer registration alone.
    if (CurrentOf(kind_) == this) CurrentOf(kind_) = previous_;
}

void DocumentRules::NewRecord(Dataset& d) {
    ApplyNewRecordDefaults(d, Ctx().logon());
    ApplyNewDocumentDefaults(kind_, d);
    // Set after the defaults so that nothing in them overwrites the number, then cleared so that
    // the next row never reuses it.
    if (!drawnNumber_.isEmpty()) d.SetString(QStringLiteral("ordernumber"), drawnNumber_);
    drawnNumber_.clear();
}

namespace {

// What orders, offers and purchase orders start with.
void ApplyCommonDefaults(Dataset& d, const QString& status) {
    const LogonValues& logon = Ctx().logon();
    d.SetDate(QStringLiteral("orderdate"), QDate::currentDate());
    d.SetInteger(QStringLiteral("userid"), logon.CurrentUserId);
    d.SetString(QStringLiteral("status"), status);
    d.SetString(QStringLiteral("department"), logon.CurrentDepartment);
    d.SetInteger(QStringLiteral("vatcode"), 0);
}

}  // namespace

void ApplyNewOrderDefaults(Dataset& d) {
    ApplyCommonDefaults(d, kOrderNotStarted);
    d.SetInteger(QStringLiteral("external_contact"), 0);
}

void ApplyNewOfferDefaults(Dataset& d) {
    ApplyCommonDefaults(d, kOfferNotSent);
    d.SetInteger(QStringLiteral("external_contact"), 0);
}

void ApplyNewPurchaseOrderDefaults(Dataset& d) {
    ApplyCommonDefaults(d, kPoNotOrdered);
    d.SetString(QStringLiteral("deliveryaddress"), OwnDeliveryAddress());
}

void ApplyNewDocumentDefaults(crm::DocumentKind kind, Dataset& d) {
    switch (kind) {
        case crm::DocumentKind::Order:
            ApplyNewOrderDefaults(d);
            return;
        case crm::DocumentKind::Offer:
            ApplyNewOfferDefaults(d);
            return;
        case crm::DocumentKind::PurchaseOrder:
            ApplyNewPurchaseOrderDefaults(d);
            return;
        case crm::DocumentKind::Invoice:
            ApplyNewInvoiceDefaults(d);
            return;
    }
}

QString OwnDeliveryAddress() {
    ConfigStore& config = Ctx().config();
    // With every setting missing, the result is three empty lines and one line holding a single
    // blank, joined by CRLF.
    const QStringList lines = {
        config.ReadIniString(QStringLiteral("Firma_Navn")),
        config.ReadIniString(QStringLiteral("Firma_PostAdresse")),
        config.ReadIniString(QStringLiteral("Firma_GateAdresse")),
        config.ReadIniString(QStringLiteral("Firma_PostNr")) + QLatin1Char(' ') +
            config.ReadIniString(QStringLiteral("Firma_PostSted")),
    };
    return lines.join(QStringLiteral("\r\n"));
}

Status ShowEveryDocument(crm::DocumentKind kind, const QString& what) {
    Table& table = crm::DocumentTableOf(kind);
    table.SetFiltered(false);
    // Each change reads the first rows again; what is already so is left alone.
    const bool reread = !table.FilterSql().isEmpty() || table.Order() != QLatin1String("id");
    if (!table.FilterSql().isEmpty()) static_cast<void>(table.SetFilterSql(QString()));
    if (table.Order() != QLatin1String("id"))
        static_cast<void>(table.SetOrder(QStringLiteral("id")));
    if (!table.IsActive()) {
        if (!DM().OpenTableWithRights(table, false, false))
            return Error{QStringLiteral("Tabellen %1 er ikke åpen").arg(table.TableName()), 0,
                         QString()};
    } else if (!reread) {
        // With neither the filter nor the order changed, nothing has read the table again, so a
        // refresh shows the rows written since the last read.
        if (Status refreshed = table.Refresh(); !refreshed) {
            ReportError(refreshed.error().In(what));
            return refreshed;
        }
    }
    return {};
}

Status NewDocument(crm::DocumentKind kind) {
    Table& table = crm::DocumentTableOf(kind);
    const QString what = NewDocumentFailure(kind);
    if (table.IsEditing()) {
        if (Status saved = PostOrAsk(table); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error().In(what));
            return saved;
        }
    }
    if (Status shown = ShowEveryDocument(kind, what); !shown) return shown;
    // Append runs BeforeInsert, which draws the number, and OnNewRecord, which sets the defaults.
    if (Status appended = table.Append(); !appended) {
        ReportError(appended.error().In(what));
        return appended;
    }
    // When this post fails, the row stays as PostOrAsk leaves it and Edit is not reached.
    if (Status posted = PostOrAsk(table); !posted) {
        if (!posted.error().text.isEmpty()) ReportError(posted.error().In(what));
        return posted;
    }
    // The returned status is that of putting the saved row back into editing.
    return table.Edit();
}

Status NewOrder() { return NewDocument(crm::DocumentKind::Order); }

}  // namespace sales
