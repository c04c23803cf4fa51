#pragma once

#include <QString>

#include "frame/Subscription.h"

namespace data {
class DataModule;
}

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
// a save, which first splits the hours) and the list state.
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

// Builds the calendar filter from the list state and `extra` (an SQL condition on calendar,
// may be empty; callers quote what they put in it), applies it to CalendarTable, remembers
// `extra` as lastCalendarCondition and returns the filter text.
QString SetCalendarFilter(const QString& extra);

}  // namespace projects
