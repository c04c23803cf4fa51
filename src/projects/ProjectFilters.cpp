// The project and subproject lists' filters, searches and orders.
#include "projects/ProjectFilters.h"

#include "data/SearchCondition.h"
#include "db/Connection.h"
#include "db/Table.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"

using namespace frame;
using namespace db;

namespace projects {

namespace {

// Shows why the table could not be read and logs the statement.
void ReportFailure(Table& table, const Status& status, const QString& what) {
    // Logs the table's SELECT statement on every failure, including when the filter or order was
    // accepted but the table did not open.
    Ctx().log().WriteLog(QStringLiteral("SQL ERROR: ") + table.SelectSql());
    // A Status that tests true carries no error, so the connection's last failure is shown
    // instead; this covers a statement that was accepted while the table stayed closed.
    const Error error = status ? table.connection().LastFailure() : status.error();
    ReportError(error.In(what));
}

const QString kFilterFailed = QStringLiteral("Kan ikke filtrere prosjektene:");

}  // namespace

QString PersonsMemberCondition(const QString& column, const QString& initials,
                               const Connection& connection) {
    QString entry = initials;
    entry.remove(QLatin1Char(' '));
    // FIND_IN_SET treats its first argument as one entry and returns 0 when that argument holds a
    // comma, so such initials could never match; the fixed "0" says so directly.
    if (entry.isEmpty() || entry.contains(QLatin1Char(','))) return QStringLiteral("0");
    // Compared in utf8mb4, so initials outside the table's characters match nothing instead
    // of failing the statement.
    return QStringLiteral("FIND_IN_SET(") + connection.Quote(entry) +
           QStringLiteral(", REPLACE(CONVERT(") + column +
           QStringLiteral(" USING utf8mb4), ' ', ''))>0");
}

QString ProjectFilterSql(ProjectFilter filter, const Connection& connection,
                         const LogonValues& logon) {
    // Both the AllMine and MineOngoing filters use this clause, and Mine puts it inside an OR.
    const QString responsible =
        QStringLiteral("internalcontact=") + QString::number(logon.CurrentUserId);
    switch (filter) {
        case ProjectFilter::Started:
            // With the status values of ProjectStatusChoices, below 20 means 5, 10 or 15, so every
            // project that is not finished.
            return QStringLiteral("projectstatus<20");
        case ProjectFilter::Ongoing:
            return QStringLiteral("projectstatus=10");
        case ProjectFilter::Stopped:
            return QStringLiteral("projectstatus=15");
        case ProjectFilter::Finished:
            return QStringLiteral("projectstatus=20");
        case ProjectFilter::MineOngoing:
            return QStringLiteral("projectstatus<20 and ") + responsible;
        case ProjectFilter::AllMine:
            return responsible;
        case ProjectFilter::Mine:
            // For user 7 this gives "projectstatus=10 and (internalcontact=7 OR
            // FIND_IN_SET(<quoted initials>, ...)>0)"; the parentheses keep the OR inside the
            // status test.
            return QStringLiteral("projectstatus=10 and (") + responsible + QStringLiteral(" OR ") +
                   PersonsMemberCondition(QStringLiteral("persons"), logon.CurrentInitials,
                                          connection) +
                   QLatin1Char(')');
        case ProjectFilter::All:
            return QString();
    }
    // Reached only for a value outside the enum's named members, which then filters nothing.
    return QString();
}

bool SetListFilter(Table& t, const QString& filter, const QString& what) {
    BusyCursor busy;
    const QString previous = t.FilterSql();
    const bool wasFiltered = t.Filtered();
    const bool wasOpen = t.IsActive();
    // An empty condition, as from ProjectFilter::All, turns filtering off rather than setting an
    // empty filter.
    t.SetFiltered(!filter.isEmpty());
    const Status filtered = t.SetFilterSql(filter);
    // A table that was closed before counts as a success once the filter is accepted; a table that
    // was open must still be open afterwards.
    if (filtered && (!wasOpen || t.IsActive())) return true;
    ReportFailure(t, filtered, what);
    // The previous filter read the table before: put it back, quietly.
    t.SetFiltered(wasFiltered);
    // The result is ignored: restoring the old filter is best effort and reports nothing further.
    static_cast<void>(t.SetFilterSql(previous));
    // Reopens the table only if it was open before the attempt, so a closed list stays closed.
    if (wasOpen && !t.IsActive()) static_cast<void>(t.Open());
    return false;
}

bool FilterProjectsBy(Table& projects, ProjectFilter filter) {
    // The filter text is built from the current logon, so the Mine filters follow whoever is
    // logged on.
    return SetListFilter(projects, ProjectFilterSql(filter, projects.connection(), Ctx().logon()),
                         kFilterFailed);
}

bool FilterProjects(Table& projects, const QString& text) {
    // Returns false without touching the table, so the current filter stays as it is.
    if (text.isEmpty()) return false;
    // Built once and shared by every call; the search text reaches the SQL only through
    // ContainsAnyCondition and the connection.
    static const QStringList columns{"projectname", "department", "projectlocation"};
    return SetListFilter(projects, data::ContainsAnyCondition(projects.connection(), columns, text),
                         kFilterFailed);
}

bool FilterSubProjects(Table& subprojects, const QString& text) {
    if (text.isEmpty()) return false;
    static const QStringList columns{"systemnumber", "systemname", "department"};
    return SetListFilter(subprojects,
                         data::ContainsAnyCondition(subprojects.connection(), columns, text),
                         QStringLiteral("Kan ikke filtrere prosjektdelene:"));
}

bool AskAndFilterProjects(Table& projects) {
    // Whatever AskInput returns goes through FilterProjects, so an empty answer leaves the list
    // unchanged.
    return FilterProjects(projects, AskInput(QStringLiteral("Søk etter:")));
}

bool AskAndFilterSubProjects(Table& subprojects) {
    return FilterSubProjects(subprojects, AskInput(QStringLiteral("Søk etter:")));
}

bool SortListBy(Table& t, const QString& column, const QString& what) {
    // The column must be a field of the table; an empty or unknown name returns false and shows no
    // message.
    if (column.isEmpty() || !t.FieldByName(column)) return false;
    BusyCursor busy;
    const QString previous = t.Order();
    // The column title is quoted as an identifier, so it is never read as an SQL expression.
    const Status ordered = t.SetOrder(Connection::QuoteIdentifier(column));
    // Succeeds only when the table is open with the new order; otherwise the failure is reported
    // and the previous order is put back.
    if (ordered && t.IsActive()) return true;
    ReportFailure(t, ordered, what);
    static_cast<void>(t.SetOrder(previous));
    if (!t.IsActive()) static_cast<void>(t.Open());
    return false;
}

const std::vector<std::pair<QString, QString>>& ProjectStatusChoices() {
    // Each value is the text form of a projectstatus number, and the numeric filters in
    // ProjectFilterSql compare against these values.
    static const std::vector<std::pair<QString, QString>> choices{
        {QStringLiteral("Ikke startet"), QStringLiteral("5")},
        {QStringLiteral("Pågående"), QStringLiteral("10")},
        {QStringLiteral("Midlertidig stoppet"), QStringLiteral("15")},
        {QStringLiteral("Ferdigstilt"), QStringLiteral("20")},
    };
    return choices;
}

}  // namespace projects
