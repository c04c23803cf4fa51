// The data module's datasets: construction from the catalogue, access by key and tag, and
// the events every dataset shares.
#include "data/DataModule.h"

#include <QDate>

#include <algorithm>
#include <utility>

#include "data/RecordFilter.h"
#include "data/RecordHeader.h"
#include "data/SelectBuilder.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;

namespace data {

namespace {

// The module constructed last; each module keeps the one before it in previous_ and puts it back
// when destroyed, so nested modules behave like a stack.
DataModule* g_current = nullptr;

// Dataset numbers shown by the general table window ("Tabell <number>").
int TagOf(CatalogueTable t) {
    // Tables not listed here, such as package, deviations, certificate and productview, get 0.
    switch (t) {
        case CatalogueTable::company:
            return 101;
        case CatalogueTable::contact:
            return 102;
        case CatalogueTable::document:
            return 103;
        case CatalogueTable::news:
            return 104;
        case CatalogueTable::project:
            return 105;
        case CatalogueTable::subproject:
            return 106;
        case CatalogueTable::calendar:
            return 107;
        case CatalogueTable::users:
            return 108;
        case CatalogueTable::groups:
            return 109;
        case CatalogueTable::product:
            return 110;
        case CatalogueTable::asset:
            return 111;
        case CatalogueTable::banner:
            return 112;
        case CatalogueTable::jobs:
            return 113;
        case CatalogueTable::items:
            return 114;
        case CatalogueTable::orders:
            return 115;
        case CatalogueTable::accounts:
            return 116;
        case CatalogueTable::entries:
            return 117;
        case CatalogueTable::po:
            return 118;
        case CatalogueTable::offer:
            return 119;
        case CatalogueTable::invoice:
            return 120;
        default:
            return 0;
    }
}

bool In(CatalogueTable t, std::initializer_list<CatalogueTable> list) {
    for (CatalogueTable x : list)
        if (x == t) return true;
    return false;
}

using CT = CatalogueTable;

// Re-read after every save, so rows written by other workstations appear.
bool RefreshesAfterPost(CT t) {
    return In(t, {CT::company, CT::users, CT::project, CT::subproject, CT::asset, CT::orders,
                  CT::offer, CT::po, CT::invoice, CT::contact});
}

// The columns the lookups of a table read.
QStringList LookedUpColumns(int catalogueIndex) {
    // Gathers the columns of every lookup whose table key maps to this index; a column read by two
    // lookups appears twice.
    QStringList columns;
    for (std::size_t i = 0; i < kLookupCount; ++i) {
        const Lookup which = static_cast<Lookup>(i);
        if (CatalogueIndex(LookupTableKey(which)) == catalogueIndex)
            columns += LookupColumns(which);
    }
    return columns;
}

// Deleting a row asks first (invoices and line items have their own checks).
bool ConfirmsDelete(CT t) {
    return In(t, {CT::company,     CT::users,      CT::calendar,   CT::project,  CT::product,
                  CT::news,        CT::asset,      CT::subproject, CT::groups,   CT::banner,
                  CT::orders,      CT::accounts,   CT::entries,    CT::po,       CT::offer,
                  CT::productview, CT::deviations, CT::contact,    CT::document, CT::jobs});
}

// Their modules give their own new-record values instead of the common header defaults.
bool OwnHeaderDefaults(CT t) { return In(t, {CT::deviations, CT::package, CT::certificate}); }

// The documents list's columns; it never reads the two data columns.
const char* kDocumentColumns =
    "document.created,document.document_created,document.updated,document.subject,"
    "document.category,document.userid,document.companyid,document.document_name,"
    "document.document_path,document.user,document.usergroup,document.id,document.systemid,"
    "document.jobid,document.productid,document.assetid,document.projectid,document.persons,"
    "document.document_size,document.document_type,document.regnumber,document.object_text,"
    "document.document_info,document.dataincluded,document.document_mime,"
    "document.document_info, document.rwx_group, document.rwx_all, initials";

}  // namespace

DataModule::DataModule()
    : previous_(g_current),
      documentTable_(connection_, QStringLiteral("document")),
      noTable_(connection_),
      contactQuery_(connection_, ContactBaseSql()),
      documentQuery_(connection_),
      jobQuery_(connection_),
      itemsQuery_(connection_) {
    g_current = this;
    const auto& entries = CatalogueEntries();
    // Only the 24 named entries are built; "unknown" gets no dataset. Table holders get a Table
    // owned by tables_, and the four query holders use the member queries.
    for (int i = 0; i < kCatalogueUnknown; ++i) {
        const CatalogueEntry& e = entries[static_cast<std::size_t>(i)];
        const CT t = static_cast<CT>(i);
        Dataset* dataset = nullptr;
        if (e.holder == CatalogueHolder::Table) {
            auto table = std::make_unique<Table>(connection_, e.key);
            // A closed table only keeps its order and filter: nothing is read, nothing fails.
            static_cast<void>(table->SetOrder(e.defaultOrder));
            // Logon and Owner filters are left unset here: entries gets its year filter below, and
            // users and the document query get theirs elsewhere.
            if (e.filterSource == CatalogueFilterSource::Fixed)
                static_cast<void>(table->SetFilterSql(e.defaultFilter));
            dataset = table.get();
            tables_[static_cast<std::size_t>(i)] = std::move(table);
        } else if (t == CT::contact) {
            dataset = &contactQuery_;
        } else if (t == CT::document) {
            dataset = &documentQuery_;
        } else if (t == CT::jobs) {
            // Jobs and line items start from the catalogue's fixed SQL.
            jobQuery_.SetSql(e.querySql);
            dataset = &jobQuery_;
        } else if (t == CT::items) {
            itemsQuery_.SetSql(e.querySql);
            dataset = &itemsQuery_;
        }
        // A Query entry outside the four handled above would get no dataset and be skipped.
        if (!dataset) continue;
        // Every dataset built here is registered and gets the common events.
        Register(*dataset, i, TagOf(t));
        InstallEvents(*dataset, i);
    }
    // The document list's own statement needs the logged-on user; until the documents module
    // builds it, the base statement is set when the query is prepared.
    documentQuery_.SetUpdateTable(QStringLiteral("document"));
    contactQuery_.SetUpdateTable(QStringLiteral("contact"));
    // The document table shares the document index with the document query, so KeyOf gives
    // "document" for both, but it has tag 0 and no common events.
    Register(documentTable_, static_cast<int>(CT::document), 0);

    // The current year's filter, which the catalogue's Logon source leaves to be set; the year is
    // read once, when the module is constructed.
    static_cast<void>(EntriesTable().SetFilterSql(EntriesYearFilter(QDate::currentDate().year())));
    // Subprojects follow the current project.
    SubProjectTable().SetMasterLink(&ProjectTable(), QStringLiteral("id"),
                                    QStringLiteral("project"));
    // Every workstation books stock with relative updates: a saved product never compares or
    // overwrites the counters, it adds the typed change.
    ProductTable().SetCounterColumns(
        {QStringLiteral("instock"), QStringLiteral("insale"), QStringLiteral("inorder")});

    // One read-only query per lookup; OpenLookups opens them later.
    for (std::size_t i = 0; i < kLookupCount; ++i) {
        const Lookup which = static_cast<Lookup>(i);
        lookups_[i] = std::make_unique<Query>(connection_, LookupSql(which));
        lookups_[i]->SetReadOnly(true);
    }
}

// Closing a dataset changes its state, which InstallEvents routes to NotifyRecordWindows, so the
// notifiers are emptied first.
DataModule::~DataModule() {
    // Windows are gone by now; closing must not reach them.
    for (auto& notifiers : recordWindowNotifiers_) notifiers.Clear();
    CloseAll();
    // Only a module that is still the current one hands the role back to its predecessor.
    if (g_current == this) g_current = previous_;
}

// Dereferences without a check, so a module must exist (HasCurrent) before this is called.
DataModule& DataModule::Current() { return *g_current; }
bool DataModule::HasCurrent() { return g_current != nullptr; }

QString DataModule::SchemaName() const {
    const QString db = connection_.Params().database;
    // An empty database parameter falls back to a fixed schema name.
    return db.isEmpty() ? QStringLiteral("varlokken") : db;
}

// Registering the same dataset again overwrites its index and tag.
void DataModule::Register(Dataset& dataset, int catalogueIndex, int tag) {
    registered_[&dataset] = Registered{catalogueIndex, tag};
}

// Unknown keys give null. Note that "document" gives the document query, not the document table.
Dataset* DataModule::DatasetByKey(const QString& catalogueKey) {
    const int i = CatalogueIndex(catalogueKey);
    if (i >= kCatalogueUnknown) return nullptr;
    const CT t = static_cast<CT>(i);
    if (tables_[static_cast<std::size_t>(i)]) return tables_[static_cast<std::size_t>(i)].get();
    switch (t) {
        case CT::contact:
            return &contactQuery_;
        case CT::document:
            return &documentQuery_;
        case CT::jobs:
            return &jobQuery_;
        case CT::items:
            return &itemsQuery_;
        default:
            return nullptr;
    }
}

// Callers always get a reference: "document" gives the document table, and any key with no table
// (unknown, or contact, jobs and items, which are queries) is logged and gives the closed
// noTable_.
Table& DataModule::TableByKey(const QString& catalogueKey) {
    const int i = CatalogueIndex(catalogueKey);
    if (i < kCatalogueUnknown) {
        if (tables_[static_cast<std::size_t>(i)]) return *tables_[static_cast<std::size_t>(i)];
        if (static_cast<CT>(i) == CT::document) return documentTable_;
    }
    if (AppContext::HasCurrent())
        Ctx().log().WriteLog(QStringLiteral("FEIL: ingen tabell ") + catalogueKey);
    // Closed on every miss, so a fallback table left open by an earlier caller starts closed
    // again.
    noTable_.Close();
    return noTable_;
}

QString DataModule::KeyOf(const Dataset& dataset) const {
    const auto it = registered_.find(&dataset);
    // Datasets never registered give an empty key, and Tag gives 0.
    return it == registered_.end() ? QString() : CatalogueAt(it->second.catalogueIndex).key;
}

int DataModule::Tag(const Dataset& dataset) const {
    const auto it = registered_.find(&dataset);
    return it == registered_.end() ? 0 : it->second.tag;
}

QString DataModule::ContactBaseSql() {
    return ComposeSelect(QStringLiteral("contact.*, companyname"), QStringLiteral("contact"),
                         QStringLiteral("company"), QStringLiteral("contact.companyid=company.id"),
                         QString(), QString(), QStringLiteral("realname"));
}

// Joins users for the initials and applies the record filter for "document", ordering by document
// id.
QString DataModule::DocumentBaseSql() {
    return ComposeSelect(QString::fromUtf8(kDocumentColumns), QStringLiteral("document"),
                         QStringLiteral("users"), QStringLiteral("document.user=users.id"),
                         RecordFilter(QStringLiteral("document"), true, connection_), QString(),
                         QStringLiteral("document.id"));
}

// In the log-on order, each lookup sets the progress text, then is refreshed when already active
// or opened otherwise; a failure logs its SQL and the rest still run, and the result is false if
// any failed.
bool DataModule::OpenLookups() {
    bool all = true;
    for (Lookup which : LookupLogonOrder()) {
        ProgressText(LookupProgressText(which));
        Query& q = LookupQuery(which);
        if (q.IsActive() ? q.Refresh() : q.Open()) continue;
        all = false;
        Ctx().log().WriteLog(QStringLiteral("SQLERROR: ") + q.Sql());
    }
    return all;
}

void DataModule::CloseAll() {
    // Slots of query-held entries are empty, hence the check.
    for (auto& t : tables_)
        if (t) t->Close();
    documentTable_.Close();
    contactQuery_.Close();
    documentQuery_.Close();
    jobQuery_.Close();
    itemsQuery_.Close();
    for (auto& q : lookups_)
        if (q) q->Close();
}

void DataModule::ApplyLastProductTable() {
    const QString name =
        Ctx()
            .config()
            .ReadKey(ConfigStore::StandardSection, QStringLiteral("LastProductTable"))
            .trimmed();
    // An empty key keeps the current table; the name is only set when it differs.
    if (!name.isEmpty() && name != ProductTable().TableName()) ProductTable().SetTableName(name);
}

QString DataModule::EntriesYearFilter(int year) {
    const QString y = QString::number(year);
    return QStringLiteral("entrydate<='") + y + QStringLiteral(".12.31' AND entrydate>='") + y +
           QStringLiteral(".01.01'");
}

// ------------------------------------------------------------------ common events

void DataModule::InstallEvents(Dataset& dataset, int catalogueIndex) {
    const CT t = static_cast<CT>(catalogueIndex);
    // Every subscription is kept in installedEvents_, so the handlers live as long as the module.
    // Any state change of the dataset notifies the record windows of its catalogue index.
    installedEvents_ += dataset.OnStateChange().Add(
        [this, catalogueIndex](Dataset&) { NotifyRecordWindows(catalogueIndex); });
    if (RefreshesAfterPost(t)) {
        // A refresh that fails leaves the rows as they were; its error stays in LastFailure.
        // The table's lookups are read again only when the post may have changed what they
        // hold: a new row, or a column one of them reads.
        installedEvents_ +=
            dataset.AfterPost().Add([this, looked = LookedUpColumns(catalogueIndex)](Dataset& d) {
                // For example, editing an existing row in a column that no lookup reads keeps the
                // lookups; a new row or a change in a looked-up column lets them refresh.
                // std::exchange keeps the outer marker so that a refresh nested inside another
                // restores it afterwards.
                const bool keep =
                    !d.LastPostInserted() &&
                    std::none_of(looked.begin(), looked.end(),
                                 [&d](const QString& c) { return d.LastPostChanged(c); });
                const Dataset* previous = std::exchange(lookupsKeptOn_, keep ? &d : nullptr);
                static_cast<void>(d.Refresh());
                lookupsKeptOn_ = previous;
            });
    }
    // One AfterRefresh handler for each lookup that reads from this table.
    for (std::size_t i = 0; i < kLookupCount; ++i) {
        const Lookup which = static_cast<Lookup>(i);
        if (CatalogueIndex(LookupTableKey(which)) != catalogueIndex) continue;
        installedEvents_ +=
            dataset.AfterRefresh().Add([this, which, looked = LookupColumns(which)](Dataset& d) {
                Query& q = LookupQuery(which);
                // Lookups not yet opened are left for OpenLookups; a dataset marked by the
                // AfterPost handler above skips them too.
                if (!q.IsActive() || lookupsKeptOn_ == &d) return;
                // One row read again changes the lookup only through a column it reads.
                if (d.RefreshingOneRow() &&
                    std::none_of(looked.begin(), looked.end(),
                                 [&d](const QString& c) { return d.LastPostChanged(c); }))
                    return;
                static_cast<void>(q.Refresh());
            });
    }
    if (ConfirmsDelete(t)) {
        installedEvents_ += dataset.BeforeDelete().Add([this](Dataset& d, Veto& veto) {
            // A "no" cancels without a message.
            if (confirmDelete_ && !d.DeleteQuestionAnswered() &&
                !AskYesNo(QStringLiteral("Slette denne posten?"), false))
                veto.Refuse();
        });
    }
    // The three tables with their own defaults skip the common header values.
    if (!OwnHeaderDefaults(t)) {
        installedEvents_ +=
            dataset.OnNewRecord().Add([](Dataset& d) { ApplyNewRecordDefaults(d, Ctx().logon()); });
    }
    if (t == CT::news) {
        installedEvents_ += dataset.OnNewRecord().Add([](Dataset& d) {
            d.SetDateTime(QStringLiteral("newsdate"), QDateTime(QDate::currentDate(), QTime(0, 0)));
            d.SetInteger(QStringLiteral("author"), Ctx().logon().CurrentUserId);
            // Status 1 matches the catalogue's news filter "status=1", so a new news row stays in
            // the filtered list.
            d.SetInteger(QStringLiteral("status"), 1);
        });
    }
}

void DataModule::NotifyRecordWindows(int catalogueIndex) {
    // An index outside the array is reported and ignored.
    if (!VL_SOFT_ASSERT(catalogueIndex >= 0 && catalogueIndex < kCatalogueSize)) return;
    recordWindowNotifiers_[static_cast<std::size_t>(catalogueIndex)].Fire();
}

Subscription DataModule::AddRecordWindowNotifier(const QString& catalogueKey,
                                                 std::function<void()> notify) {
    // An unknown key maps to index 24, the "unknown" slot. The notifier stays installed only while
    // the returned Subscription is kept.
    return recordWindowNotifiers_[static_cast<std::size_t>(CatalogueIndex(catalogueKey))].Add(
        std::move(notify));
}

}  // namespace data
