/*
 * Maps the calendar list's commands and typed searches onto SetCalendarFilter and orders the
 * calendar table by a clicked column. Some commands only change flags in the shared list state and
 * reapply the last extra condition; others pass a new condition, which then becomes the last one.
 * SortCalendar restores the previous order when the new one fails.
 */
#include "projects/CalendarFilters.h"

#include "data/DataModule.h"
#include "data/SearchCondition.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "projects/CalendarRules.h"
#include "projects/ProjectsModule.h"

using namespace frame;
using namespace db;
using namespace data;

namespace projects {

namespace {
QString Me() { return QString::number(Ctx().logon().CurrentUserId); }
}  // namespace

QString FilterCalendar(CalendarFilter filter) {
    CalendarListState& s = CalendarState();
    // Copied first because SetCalendarFilter overwrites lastCalendarCondition.
    const QString last = s.lastCalendarCondition;
    switch (filter) {
        // The status flags stay set for later calls until another command changes them.
        case CalendarFilter::Open:
        case CalendarFilter::Done:
            s.statusFilterOn = true;
            s.showDone = filter == CalendarFilter::Done;
            return SetCalendarFilter(last);
        case CalendarFilter::MineOpen:
            // A condition given here replaces the last one, so a following "Utført" or "Alle mine"
            // reapplies it; for user 7 this is "status<20 AND userid=7".
            return SetCalendarFilter(QStringLiteral("status<20 AND userid=") + Me());
        case CalendarFilter::NotTransferred:
            return SetCalendarFilter(
                QStringLiteral("read_order<>1 AND (timetype=1 OR timetype=3)"));
        case CalendarFilter::Transferred:
            return SetCalendarFilter(QStringLiteral("read_order=1"));
        case CalendarFilter::Billable:
            return SetCalendarFilter(QStringLiteral("(timetype=1 OR timetype=3)"));
        case CalendarFilter::Maintenance:
            return SetCalendarFilter(QStringLiteral("assetid>0 AND status<20"));
        case CalendarFilter::AllMine:
            s.mineOnly = true;
            s.userLimitOn = true;
            return SetCalendarFilter(last);
        // Only mineOnly is cleared; the own-entries restriction needs both flags, so it is off all
        // the same.
        case CalendarFilter::AllUsers:
            s.mineOnly = false;
            return SetCalendarFilter(last);
        case CalendarFilter::Published:
            return SetCalendarFilter(QStringLiteral("rwx_all>0"));
        case CalendarFilter::Absence:
            return SetCalendarFilter(QStringLiteral("(timetype=16)"));
        case CalendarFilter::ShowAll:
            break;
    }
    // Clears the extra condition but keeps every state flag.
    return SetCalendarFilter(QString());
}

QString CalendarSearchCondition(const QString& text) {
    // The parentheses keep the OR of the two columns together when SetCalendarFilter joins it with
    // AND.
    return QLatin1Char('(') +
           ContainsAnyCondition(Projects().dataModule().connection(),
                                {QStringLiteral("subject"), QStringLiteral("location")}, text) +
           QLatin1Char(')');
}

bool SearchCalendar(const QString& text) {
    // Empty text, as from an empty answer, changes nothing and returns false.
    if (text.isEmpty()) return false;
    SetCalendarFilter(CalendarSearchCondition(text));
    return true;
}

bool AskAndSearchCalendar() { return SearchCalendar(AskInput(QStringLiteral("Søk etter:"))); }

bool SortCalendar(const QString& column) {
    Table& calendar = Projects().dataModule().CalendarTable();
    QString order =
        column == QLatin1String("calendar_initials") ? QStringLiteral("userid") : column;
    // The column check runs only on an open table; a closed table accepts any non-empty name.
    if (order.isEmpty() || (calendar.IsActive() && !calendar.FieldByName(order))) return false;
    order = Connection::QuoteIdentifier(order);
    // Compared in quoted form, so clicking the current order column returns true without
    // reordering.
    if (order == calendar.Order()) return true;
    const QString previous = calendar.Order();
    const bool wasOpen = calendar.IsActive();
    const Status sorted = calendar.SetOrder(order);
    // Success needs the new order accepted and a table that was open to still be open.
    if (sorted && (!wasOpen || calendar.IsActive())) return true;
    // When SetOrder succeeded but the table closed, the table's last failure is reported instead.
    ReportError((sorted ? calendar.LastFailure() : sorted.error())
                    .In(QStringLiteral("Kan ikke sortere kalenderen:")));
    // The previous order is put back and a table that was open is reopened; both results are
    // ignored.
    static_cast<void>(calendar.SetOrder(previous));
    if (wasOpen && !calendar.IsActive()) static_cast<void>(calendar.Open());
    return false;
}

}  // namespace projects
