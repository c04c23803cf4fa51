#pragma once

#include "frame/Subscription.h"

namespace data {
class DataModule;
}

namespace projects {

// The calendar's rules on the data module's CalendarTable (new rows, the entry-type rule before a
// save, which then splits the hours) and its filter state (SetCalendarFilter).
class CalendarRules {
  public:
    explicit CalendarRules(data::DataModule& dataModule);
    ~CalendarRules();
    CalendarRules(const CalendarRules&) = delete;
    CalendarRules& operator=(const CalendarRules&) = delete;

  private:
    data::DataModule& dm_;
    frame::Subscriptions subscriptions_;
};

}  // namespace projects
