#pragma once

#include <QString>

#include "frame/Subscription.h"

namespace data {
class DataModule;
}
namespace db {
class Dataset;
class Veto;
}  // namespace db

namespace projects {

// The state the calendar list, the time list and the hour summaries share (all off and empty
// at start).
struct CalendarListState {
    bool todoMode = false;        // to-dos only
    bool timeMode = false;        // time registrations of the period only
    bool mineOnly = false;        // "Mine"
    bool userLimitOn = false;     // the own-entries restriction (with mineOnly)
    bool statusFilterOn = false;  // done/open restriction
    bool showDone = false;
    bool readFilterOn = false;  // transferred/not transferred restriction
    bool showRead = false;
    QString lastCalendarCondition;  // the extra condition last given to SetCalendarFilter
};

// The calendar's rules on the data module's CalendarTable (new rows, the entry-type rule before
// a save, which first splits the hours), its looked-up columns (calendar_initials,
// projectnumber, systemnumber, ordernumber, assetnumber) and the list state. The log-on
// opens the calendar with SetCalendarFilter's filter.
class CalendarRules {
  public:
    explicit CalendarRules(data::DataModule& dataModule);
    ~CalendarRules();
    CalendarRules(const CalendarRules&) = delete;
    CalendarRules& operator=(const CalendarRules&) = delete;

    CalendarListState& state() { return state_; }

  private:
    data::DataModule& dm_;
    frame::Subscriptions subscriptions_;
    CalendarListState state_;
};

// The current module's calendar list state.
CalendarListState& CalendarState();

// A new calendar row: time_from and time_to today at the work start and end of the
// configuration ("Arbeid_ArbeidstidStart", "Arbeid_ArbeidstidSlutt", hh:mm; now when a text
// is no time), userid the logged-on user, allday, outdoor, status, timetype, timetype2 and
// read_order 0, event_type 1024 in to-do mode, else 0. The common header is the data module's.
void CalendarTableNewRecord(db::Dataset& calendar);
// Before a calendar row is saved: the hour split, then EntryTypeRule. A working day that cannot
// be read refuses the save through `veto`.
void CalendarTableBeforePost(db::Dataset& calendar, db::Veto& veto);
// The entry type a row gets from its time group, asset and project: timetype 0 with no entry
// type gives 5 for an asset, else 1028 for a project; a time group turns a to-do into 0, and
// groups 2 and 3 give 4, 7 gives 16, 9 gives 20. A negative time group changes nothing.
void EntryTypeRule(db::Dataset& calendar);

// Builds the calendar filter from the list state and `extra` (an SQL condition on calendar,
// may be empty; callers quote what they put in it), applies it to CalendarTable (read again
// when open), remembers `extra` as lastCalendarCondition, offers the filter to the SQL window
// and returns the filter text. A filter the server refuses is reported and the previous one
// stays in force.
QString SetCalendarFilter(const QString& extra);

}  // namespace projects
