// The company list's filters, colours and texts.
#include "crm/CompanyRules.h"

#include "crm/CrmModule.h"
#include "crm/SearchCondition.h"
#include "data/DataModule.h"
#include "data/Rights.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;
using namespace data;

namespace crm {

namespace {
// The columns FilterCompanies searches. The function-local static builds the list once, on the
// first call, and every later call returns that same list.
const QStringList& CompanySearchColumns() {
    static const QStringList columns{"companyname", "postaladdress", "streetaddress",
                                     "city",        "object_text",   "postalcode"};
    return columns;
}

// Shows why the table could not be read and logs the statement.
void ReportFailure(Table& table, const Status& status, const QString& what) {
    // The statement is logged before the dialog is shown, so the log has it even when the user is
    // slow to close the dialog.
    Ctx().log().WriteLog(QStringLiteral("SQL ERROR: ") + table.SelectSql());
    // A true status means SetFilterSql or SetOrder succeeded but the table ended up closed; the
    // cause is then taken from the connection's last failure. Otherwise the status carries its own
    // error.
    const Error error = status ? table.connection().LastFailure() : status.error();
    ReportError(error.In(what));
}
}  // namespace

// A table that was closed before the call counts as a success as soon as the filter is set,
// because nothing had to be read. A table that was open must still be open afterwards. On failure,
// the results of restoring the previous filter and reopening the table are ignored.
bool SetCompanyFilter(Table& t, const QString& filter) {
    BusyCursor busy;
    const QString previous = t.FilterSql();
    const bool wasOpen = t.IsActive();
    const Status filtered = t.SetFilterSql(filter);
    if (filtered && (!wasOpen || t.IsActive())) return true;
    ReportFailure(t, filtered, QStringLiteral("Kan ikke filtrere firmaene:"));
    // The previous filter read the table before: put it back, quietly.
    static_cast<void>(t.SetFilterSql(previous));
    if (wasOpen && !t.IsActive()) static_cast<void>(t.Open());
    return false;
}

bool FilterCompanies(Table& companies, const QString& text) {
    // An empty text returns before SetFiltered, so the table is left exactly as it was.
    if (text.isEmpty()) return false;
    companies.SetFiltered(true);
    return SetCompanyFilter(
        companies, ContainsAnyCondition(companies.connection(), CompanySearchColumns(), text));
}

bool AskAndFilterCompanies(Table& companies) {
    return FilterCompanies(companies, AskInput(QStringLiteral("Søk etter:")));
}

QString CompanyKindFilter(CompanyKind kind) {
    switch (kind) {
        case CompanyKind::Customers:
            return QStringLiteral("customer=1");
        case CompanyKind::Vendors:
            return QStringLiteral("vendor=1");
        case CompanyKind::EquipmentVendors:
            return QStringLiteral("equipvendor=1");
        case CompanyKind::Partners:
            return QStringLiteral("partner=1");
        case CompanyKind::Blacklisted:
            return QStringLiteral("blacklisted=1");
    }
    // Reached only for a value outside the enum. It yields the same empty filter that
    // ShowAllCompanies passes.
    return QString();
}

bool FilterCompaniesBy(Table& companies, CompanyKind kind) {
    companies.SetFiltered(true);
    return SetCompanyFilter(companies, CompanyKindFilter(kind));
}

bool ShowAllCompanies(Table& companies) {
    companies.SetFiltered(false);
    return SetCompanyFilter(companies, QString());
}

bool SortCompanies(Table& t, const QString& column) {
    // Only a column the table actually has is accepted, and its name is quoted as an identifier
    // before it becomes the order.
    if (column.isEmpty() || !t.FieldByName(column)) return false;
    BusyCursor busy;
    const QString previous = t.Order();
    const Status ordered = t.SetOrder(Connection::QuoteIdentifier(column));
    // Unlike SetCompanyFilter, success here needs an open table even if it was closed before. On
    // failure the table is reopened whenever it is closed.
    if (ordered && t.IsActive()) return true;
    ReportFailure(t, ordered, QStringLiteral("Kan ikke sortere firmaene:"));
    // The previous order read the table before: put it back, quietly.
    static_cast<void>(t.SetOrder(previous));
    if (!t.IsActive()) static_cast<void>(t.Open());
    return false;
}

CompanyRowColour RowColourOf(const Dataset& company) {
    // Each check overwrites the one before, so a company that is both a partner and blacklisted is
    // Red. Only the exact value 1 counts.
    CompanyRowColour colour = CompanyRowColour::Normal;
    if (company.AsInteger(QStringLiteral("partner")) == 1) colour = CompanyRowColour::Green;
    if (company.AsInteger(QStringLiteral("equipvendor")) == 1) colour = CompanyRowColour::Blue;
    if (company.AsInteger(QStringLiteral("blacklisted")) == 1) colour = CompanyRowColour::Red;
    return colour;
}

QString CompanyAddressBlock(const Dataset& company) {
    // Example: "Firma AS", "Gate 1", "0150", "Oslo" gives "Firma AS\r\nGate 1\r\n0150 Oslo". Empty
    // fields still leave their separators in place.
    const QString crlf = QStringLiteral("\r\n");
    return company.AsString(QStringLiteral("companyname")) + crlf +
           company.AsString(QStringLiteral("streetaddress")) + crlf +
           company.AsString(QStringLiteral("postalcode")) + QLatin1Char(' ') +
           company.AsString(QStringLiteral("city"));
}

QString CompanyWindowCaption(const Dataset& company) {
    return QStringLiteral("Firmadata [") + company.AsString(QStringLiteral("id")) +
           QLatin1Char(']');
}

bool ShowsCompanyIniButton(const Dataset& company) {
    // The id is read only after all three guards pass.
    if (!company.IsActive() || company.IsEmpty() || company.IsNull(QStringLiteral("id")))
        return false;
    return HasAdminRight(QStringLiteral("users")) &&
           company.AsInteger(QStringLiteral("id")) == Ctx().logon().CurrentCompanyId;
}

void CompanyListClosed() {
    Crm().ClearAddressChooserMode();
    Table& t = DM().CompanyTable();
    // SetFiltered(false) is always applied. The filter is rewritten only when one is set, which
    // saves a re-read of a list that is already unfiltered.
    t.SetFiltered(false);
    if (!t.FilterSql().isEmpty()) SetCompanyFilter(t, QString());
}

int CurrentCompanyRowId() {
    Table& t = DM().CompanyTable();
    // Returns 0 for a row being inserted, as well as for a closed or empty table.
    if (!t.IsActive() || t.IsEmpty() || t.State() == DatasetState::Insert) return 0;
    return static_cast<int>(t.AsInteger(QStringLiteral("id")));
}

}  // namespace crm
