// The calendar table's rules and its filter.
#include "projects/CalendarRules.h"

#include <QDateTime>

#include "data/DataModule.h"
#include "data/RecordFilter.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "projects/CalendarCodes.h"
#include "projects/CalendarDates.h"
#include "projects/PeriodCondition.h"
#include "projects/ProjectsModule.h"
#include "projects/TimeSplit.h"

using namespace frame;
using namespace db;
using namespace data;

namespace projects {

namespace {

// One looked-up column: its name, the calendar column holding the id, the lookup source and the
// column shown from it.
struct LookedUp {
    const char* name;
    const char* key;
    Lookup lookup;
    const char* result;
};
const LookedUp kLookedUp[] = {
    {"calendar_initials", "userid", Lookup::Users, "initials"},
    {"projectnumber", "projectid", Lookup::Projects, "projectnumber"},
    {"systemnumber", "systemid", Lookup::Subprojects, "systemnumber"},
    {"ordernumber", "orderid", Lookup::Orders, "ordernumber"},
    {"assetnumber", "assetid", Lookup::Assets, "assetnumber"},
};

// Today at a configured hh:mm; now when the text is no time.
QDateTime TodayAt(const QString& key) {
    // Blank gives today at midnight, "7:30" today at 07:30, and an unreadable text the current
    // moment.
    const QString text = Ctx().config().ReadIniString(key).trimmed();
    const QDate today = QDate::currentDate();
    if (text.isEmpty()) return QDateTime(today, QTime(0, 0));
    const std::optional<QTime> time = ReadTimeText(text);
    return time ? QDateTime(today, *time) : QDateTime::currentDateTime();
}

}  // namespace

CalendarRules::CalendarRules(DataModule& dataModule) : dm_(dataModule) {
    Table& calendar = dm_.CalendarTable();
    // Only missing columns are added, so the table never gets the same looked-up column twice.
    for (const LookedUp& l : kLookedUp)
        if (!calendar.FieldByName(QLatin1String(l.name)))
            calendar.AddLookupField(QLatin1String(l.name), QLatin1String(l.key),
                                    dm_.LookupQuery(l.lookup), QStringLiteral("id"),
                                    QLatin1String(l.result));
    subscriptions_.Keep(
        calendar.OnNewRecord().Add([](Dataset& d) { CalendarTableNewRecord(d); }),
        calendar.BeforePost().Add([](Dataset& d, Veto& veto) { CalendarTableBeforePost(d, veto); }),
        dm_.BeforeLogonCalendar().Add([] { SetCalendarFilter(QString()); }));
}

CalendarRules::~CalendarRules() = default;

CalendarListState& CalendarState() { return Projects().calendar().state(); }

void CalendarTableNewRecord(Dataset& d) {
    d.SetDateTime(QStringLiteral("time_from"), TodayAt(QStringLiteral("Arbeid_ArbeidstidStart")));
    d.SetDateTime(QStringLiteral("time_to"), TodayAt(QStringLiteral("Arbeid_ArbeidstidSlutt")));
    d.SetInteger(QStringLiteral("userid"), Ctx().logon().CurrentUserId);
    for (const char* column :
         {"rwx_all", "allday", "outdoor", "status", "timetype", "timetype2", "read_order"})
        d.SetInteger(QLatin1String(column), 0);
    // The to-do flag is read only when a projects module exists, since CalendarState reaches it
    // through Projects().
    const bool todo = ProjectsModule::HasCurrent() && CalendarState().todoMode;
    d.SetInteger(QStringLiteral("event_type"), todo ? kEventTodo : kEventCalendar);
}

void CalendarTableBeforePost(Dataset& d, Veto& veto) {
    // The entry-type rule runs only when the hour split did not refuse the save.
    SplitHours(d, veto);
    if (!veto.Refused()) EntryTypeRule(d);
}

void EntryTypeRule(Dataset& d) {
    const QString eventType = QStringLiteral("event_type");
    const qint64 timetype = d.AsInteger(QStringLiteral("timetype"));
    qint64 type = d.AsInteger(eventType);
    const qint64 before = type;
    if (timetype == 0) {
        // The asset test comes first: a row with both an asset and a project gets 5.
        if (type < 1 && d.AsInteger(QStringLiteral("assetid")) > 0) type = kEventAsset;
        if (type < 1 && d.AsInteger(QStringLiteral("projectid")) > 0) type = kEventProject;
    } else if (timetype > 0) {
        // With a time group a to-do becomes 0; groups 2 and 3 then give 4, so timetype 3 on a
        // to-do ends at 4.
        if (type == kEventTodo) type = kEventCalendar;
        if (timetype == 2 || timetype == 3) type = kEventProjectHours;
        if (timetype == 7) type = kEventTimeOff;
        if (timetype == 9) type = kEventHoliday;
    }
    // The column is written only when the type changed or was null.
    if (type != before || d.IsNull(eventType)) d.SetInteger(eventType, type);
}

QString SetCalendarFilter(const QString& extra) {
    CalendarListState& s = CalendarState();
    const LogonValues& logon = Ctx().logon();
    DataModule& dm = Projects().dataModule();
    Connection& connection = dm.connection();
    // To-do mode lists only to-dos; otherwise every other entry type.
    QString condition =
        s.todoMode ? QStringLiteral("event_type=1024") : QStringLiteral("event_type<>1024");
    // Time mode lists time registrations within the current period; otherwise only rows without a
    // time group.
    if (s.timeMode) {
        const Period& period = Ctx().period();
        condition += QStringLiteral(" AND timetype>0 AND ") +
                     PeriodCondition(connection, period.PeriodFrom(), period.PeriodTo());
    } else {
        condition += QStringLiteral(" AND timetype=0");
    }
    // With user 7, mine-only on and extra "read_order=1" the condition is "event_type<>1024 AND
    // timetype=0 AND userid=7 AND read_order=1".
    if (s.mineOnly && s.userLimitOn)
        condition += QStringLiteral(" AND userid=") + QString::number(logon.CurrentUserId);
    if (s.statusFilterOn)
        condition +=
            s.showDone ? QStringLiteral(" AND status=20") : QStringLiteral(" AND status<20");
    if (s.readFilterOn)
        condition +=
            s.showRead ? QStringLiteral(" AND read_order=1") : QStringLiteral(" AND read_order=0");
    if (!extra.isEmpty()) condition += QStringLiteral(" AND ") + extra;
    // The record filter for calendar comes first, joined with AND.
    const QString filter = RecordFilter(QStringLiteral("calendar"), false, logon, connection) +
                           QStringLiteral(" AND ") + condition;

    Table& calendar = dm.CalendarTable();
    BusyCursor busy;
    const QString previous = calendar.FilterSql();
    const bool wasOpen = calendar.IsActive();
    const Status applied = calendar.SetFilterSql(filter);
    // A refused filter or an open table that closed counts as failure; the error comes from the
    // status or, when the status was fine, from the table's last failure.
    if (!applied || (wasOpen && !calendar.IsActive())) {
        ReportError((applied ? calendar.LastFailure() : applied.error())
                        .In(QStringLiteral("Kan ikke filtrere kalenderen:")));
        // The previous filter is put back and a table that was open is reopened, both results
        // ignored.
        static_cast<void>(calendar.SetFilterSql(previous));
        if (wasOpen && !calendar.IsActive()) static_cast<void>(calendar.Open());
    }
    // Stored after the attempt whatever its result; the full filter is then offered to the SQL
    // window and returned.
    s.lastCalendarCondition = extra;
    dm.OfferToSqlWindow(filter);
    return filter;
}

}  // namespace projects
