/*
 * Turns registered hours in the calendar table into work lines of the open order. TakeWorkLine
 * checks the calendar's current row, appends and posts one line on the line query, then marks that
 * row as taken with the open order's id. TakeCalendarRows walks the whole filtered calendar that
 * way inside InTransaction and updates the order's totals when a line was made.
 * FetchHoursFromCalendar and TransferHoursToOrder set the calendar's filter and open it before
 * that walk, while StartHoursEntry appends a fresh calendar row instead. Every public function
 * except AddWorkLine does nothing when DM().OpenDocuments() has no order id.
 */
#include "sales/WorkLines.h"

#include <QDateTime>

#include "data/DataModule.h"
#include "data/Rights.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"
#include "sales/DocumentTotals.h"
#include "sales/DocumentWork.h"
#include "sales/ItemsView.h"
#include "sales/LineAmounts.h"
#include "sales/LineProducts.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace sales {

namespace {

// The status of a finished calendar entry: TakeWorkLine skips entries below it, and
// StartHoursEntry gives new entries this status.
constexpr int kDone = 20;

// Only work is billed: "Timearbeid" (1) and "Prosjekt tillegg" (3), never time off,
// holidays or absence (7, 9, 16).
bool IsWorkTimeType(qint64 type) { return type == 1 || type == 3; }

// Empty when the query fails or the user has no row, and TakeWorkLine then writes the subject
// without the "Arbeid (...)" prefix.
QString InitialsOf(qint64 userId) {
    const QueryResult r = DM().connection().Query(
        QStringLiteral("SELECT initials FROM users WHERE id=") + QString::number(userId));
    return r && r.RowCount() > 0 ? r.Text(0, 0) : QString();
}

// The work line of the entry: false when the entry does not qualify, an error when a post
// failed.
Result<bool> TakeWorkLine(Dataset& calendar, const QString& mark) {
    // A closed or empty calendar has no current entry, so nothing is taken and no error is raised.
    if (!calendar.IsActive() || calendar.IsEmpty()) return false;
    if (calendar.AsInteger(QStringLiteral("read_order")) == 1 ||
        calendar.AsInteger(QStringLiteral("status")) < kDone ||
        !IsWorkTimeType(calendar.AsInteger(QStringLiteral("timetype"))))
        return false;
    Query& items = DM().ItemsQuery();
    // A closed line query is reopened first; when that fails, its last failure is returned as the
    // error rather than a plain false.
    if (!items.IsActive() && !RequeryItems()) return items.LastFailure();
    if (Status s = items.Append(); !s) return s.error();
    const QString subject = calendar.AsString(QStringLiteral("subject"));
    const QString initials = calendar.IsNull(QStringLiteral("userid"))
                                 ? QString()
                                 : InitialsOf(calendar.AsInteger(QStringLiteral("userid")));
    // The plain hours and the hours_50 and hours_100 columns go into one item count, e.g. 6 + 1.5
    // + 0.5 gives 8.
    const Decimal hours = calendar.AsDecimal(QStringLiteral("hours"), kLineInputPlaces) +
                          calendar.AsDecimal(QStringLiteral("hours_50"), kLineInputPlaces) +
                          calendar.AsDecimal(QStringLiteral("hours_100"), kLineInputPlaces);
    items.SetString(
        QStringLiteral("productcode"),
        calendar.AsDate(QStringLiteral("time_from")).toString(QStringLiteral("dd.MM.yyyy")));
    items.SetString(QStringLiteral("producttext"),
                    initials.isEmpty()
                        ? subject
                        : QStringLiteral("Arbeid (") + initials + QStringLiteral(") ") + subject);
    items.SetDecimal(QStringLiteral("price"), HourlyWorkPrice());
    items.SetDecimal(QStringLiteral("itemcount"), hours);
    items.SetString(QStringLiteral("piece"), QStringLiteral("TIM"));
    items.SetDecimal(QStringLiteral("cost"), HourlyWorkCost());
    items.SetString(QStringLiteral("mark"), mark);
    // The appended line is cancelled on a failed post, so the line query is not left holding a
    // half-made line.
    if (Status s = items.Post(); !s) {
        items.Cancel();
        return s.error();
    }
    // The entry is marked only after its line is posted. Its orderid becomes the open order even
    // when the entry named another order or none.
    if (Status s = calendar.Edit(); !s) return s.error();
    calendar.SetInteger(QStringLiteral("read_order"), 1);
    calendar.SetInteger(QStringLiteral("orderid"), DM().OpenDocuments().orderId);
    if (Status s = calendar.Post(); !s) {
        calendar.Cancel();
        return s.error();
    }
    return true;
}

// Hands every row of the calendar table, as it was read, to the open order's work lines,
// with the order's totals, in one transaction. The number of lines made.
Result<int> TakeCalendarRows(int orderId, const QString& mark) {
    Table& calendar = DM().CalendarTable();
    int taken = 0;
    const Status s = InTransaction([&]() -> Status {
        // The order's lines are shown in the line query before any line is appended; when that
        // fails, the query's last failure is returned.
        if (!ShowDocumentLines(DocumentKind::Order, orderId))
            return DM().ItemsQuery().LastFailure();
        // Each entry taken may leave the filter's rows when the table is read again, so the
        // rows are walked as they were read.
        for (calendar.First(); !calendar.Eof(); calendar.Next()) {
            const Result<bool> one = TakeWorkLine(calendar, mark);
            // The first failing entry ends the walk and its error becomes the result. Entries that
            // merely do not qualify are passed over.
            if (!one) return one.error();
            if (*one) ++taken;
        }
        // Totals are recomputed only when at least one line was added.
        if (taken > 0) return UpdateDocumentTotals(DocumentKind::Order);
        return {};
    });
    // On failure the count is dropped and only the error is returned.
    if (!s) return s.error();
    return taken;
}

struct OpenOrder {
    QString number;
    int projectId = 0;
};

// An empty number and project 0 when the query fails or the order has no row.
OpenOrder OrderFacts(int orderId) {
    const QueryResult r = DM().connection().Query(
        QStringLiteral("SELECT ordernumber, projectid FROM orders WHERE id=") +
        QString::number(orderId));
    if (!r || r.RowCount() == 0) return {};
    return {r.Text(0, 0), r.Text(0, 1).toInt()};
}

// A project's or subproject's number by its id, "" for none.
QString NumberOf(const QString& table, const QString& column, qint64 id) {
    // An id of 0 or below means none and costs no query.
    if (id <= 0) return {};
    const QueryResult r =
        DM().connection().Query(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") +
                                table + QStringLiteral(" WHERE id=") + QString::number(id));
    return r && r.RowCount() > 0 ? r.Text(0, 0) : QString();
}

}  // namespace

bool AddWorkLine(Dataset& calendar, const QString& mark) {
    const Result<bool> taken = TakeWorkLine(calendar, mark);
    return taken && *taken;
}

Status FetchHoursFromCalendar() {
    const int orderId = DM().OpenDocuments().orderId;
    // Returns success without doing anything when there is no open order or no write right on
    // items.
    if (orderId == 0 || !HasWriteRight(QStringLiteral("items"))) return {};
    Table& calendar = DM().CalendarTable();
    // The SQL filter repeats TakeWorkLine's checks (not yet taken, status 20, timetype 1 or 3) and
    // narrows to this order, so only qualifying rows are read.
    static_cast<void>(calendar.SetFilterSql(
        QStringLiteral("read_order<>1 AND status=20 AND (timetype=1 OR timetype=3)") +
        QStringLiteral(" AND orderid=") + QString::number(orderId)));
    // A calendar that cannot be opened ends the call without an error.
    if (!DM().OpenTableWithRights(calendar, true, false)) return {};
    const Result<int> taken = TakeCalendarRows(orderId, QString());
    if (!taken) return taken.error();
    if (*taken == 0)
        ShowMessage(QStringLiteral("Hent timer fra kalender"),
                    QStringLiteral("Ingen timer å overføre"));
    return {};
}

QString TransferHoursCaption() {
    const int orderId = DM().OpenDocuments().orderId;
    if (orderId == 0) return {};
    return QStringLiteral("Hent til ordre ") + OrderFacts(orderId).number;
}

Result<int> TransferHoursToOrder() {
    const int orderId = DM().OpenDocuments().orderId;
    if (orderId == 0 || !HasWriteRight(QStringLiteral("items"))) return 0;
    const OpenOrder order = OrderFacts(orderId);
    Table& calendar = DM().CalendarTable();
    // Without a project, the lines get the last mark used.
    QString mark = Sales().lines().lastMark;
    QString filter = QStringLiteral("orderid=") + QString::number(orderId);
    if (order.projectId > 0) {
        // The row the user stands on names the project and subproject; a row without a
        // project leaves the order's project with no subproject.
        const bool onRow = calendar.IsActive() && !calendar.IsEmpty() &&
                           calendar.AsInteger(QStringLiteral("projectid")) > 0;
        // The row is read before the filter below reopens the table. For example, a row with a
        // project numbered 1001 and a subproject numbered 2 gives the mark 1001/2, and a row
        // without a project gives the order project's number followed by "/".
        const qint64 project =
            onRow ? calendar.AsInteger(QStringLiteral("projectid")) : order.projectId;
        const qint64 subproject = onRow ? calendar.AsInteger(QStringLiteral("systemid")) : 0;
        mark = NumberOf(QStringLiteral("project"), QStringLiteral("projectnumber"), project) +
               QLatin1Char('/') +
               NumberOf(QStringLiteral("subproject"), QStringLiteral("systemnumber"), subproject);
        // The OR brings in every row of the project, whatever order it names; TakeWorkLine then
        // gives each one this order's id.
        filter += QStringLiteral(" OR projectid=") + QString::number(order.projectId);
    }
    static_cast<void>(calendar.SetFilterSql(filter));
    if (!DM().OpenTableWithRights(calendar, true, false)) return 0;
    return TakeCalendarRows(orderId, mark);
}

Status StartHoursEntry() {
    const int orderId = DM().OpenDocuments().orderId;
    if (orderId == 0) return {};
    Table& calendar = DM().CalendarTable();
    if (!DM().OpenTableWithRights(calendar, false, false)) return {};
    const Table& order = DM().OrderTable();
    if (Status s = calendar.Append(); !s) return s;
    calendar.SetInteger(QStringLiteral("timetype"), 1);
    calendar.SetInteger(QStringLiteral("orderid"), orderId);
    // Project, subproject and asset are copied from the order table's current row under the same
    // column names; the company goes to external_company.
    for (const char* column : {"projectid", "systemid", "assetid"})
        calendar.SetInteger(QLatin1String(column), order.AsInteger(QLatin1String(column)));
    calendar.SetInteger(QStringLiteral("external_company"),
                        order.AsInteger(QStringLiteral("companyid")));
    calendar.SetInteger(QStringLiteral("status"), kDone);
    // The entry can be saved as it stands; the time window sets the real times.
    const QDateTime now = QDateTime::currentDateTime();
    // Only empty times are filled, with the current time moved back by its seconds, e.g. 14:37:52
    // becomes 14:37:00.
    for (const char* column : {"time_from", "time_to"})
        if (calendar.IsNull(QLatin1String(column)))
            calendar.SetDateTime(QLatin1String(column), now.addSecs(-now.time().second()));
    // When the window cannot be shown, the appended entry is cancelled; success is returned either
    // way.
    if (!ShowWindow(QStringLiteral("CalendarRegDataForm"))) calendar.Cancel();
    return {};
}

}  // namespace sales
