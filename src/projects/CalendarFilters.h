#pragma once

#include <QString>

namespace projects {

// The calendar list's filter commands, each through SetCalendarFilter.
enum class CalendarFilter {
    Open,            // "Ikke utført": the done/open restriction on open rows, last condition
    Done,            // "Utført": the same on done rows
    MineOpen,        // "Mine ikke utført": status<20 AND userid=<me>
    NotTransferred,  // "Ikke anført": read_order<>1 AND (timetype=1 OR timetype=3)
    Transferred,     // "Anført": read_order=1
    Billable,        // "Timearbeid og tillegg": (timetype=1 OR timetype=3)
    Maintenance,     // "Vedlikeholdsjobber": assetid>0 AND status<20
    AllMine,         // "Alle mine" and "Mine": the own-entries restriction, last condition
    AllUsers,        // "Alle": MineOnly off, last condition
    Published,       // "Publisert": rwx_all>0
    Absence,         // "Fravær": (timetype=16)
    ShowAll,         // "Vis alle": no extra condition
};

// Sets the list state the command changes and applies its condition; the filter text.
QString FilterCalendar(CalendarFilter filter);

// "Filtrer etter ..": the condition of a typed search, (subject like '%S%' OR location like
// '%S%') with S quoted ("%" and "_" stay wildcards).
QString CalendarSearchCondition(const QString& text);
// Asks "Søk etter:"; a non-empty answer filters by CalendarSearchCondition. True when the
// filter changed.
bool AskAndSearchCalendar();
// The same for a text already asked for ("" changes nothing).
bool SearchCalendar(const QString& text);

// Clicking a column title of the calendar list orders CalendarTable by that column ("Eier",
// calendar_initials, by userid). False when the column is unknown or the order failed.
bool SortCalendar(const QString& column);

}  // namespace projects
