#pragma once

#include "frame/Subscription.h"

namespace data {
class DataModule;
}

namespace projects {

// Time registration: the work-time settings and the summaries of hours per project, order and
// asset.
class TimeRules {
  public:
    explicit TimeRules(data::DataModule& dataModule);
    ~TimeRules();
    TimeRules(const TimeRules&) = delete;
    TimeRules& operator=(const TimeRules&) = delete;

  private:
    data::DataModule& dm_;
    frame::Subscriptions subscriptions_;
};

}  // namespace projects
