#pragma once

#include <QString>
#include <vector>

#include "db/Query.h"
#include "frame/Result.h"
#include "frame/Subscription.h"
#include "projects/CalendarCodes.h"

namespace data {
class DataModule;
}

namespace projects {

// What the summary "Timefordeling" groups the hours of the period by.
enum class HourSummary { PerProject, PerOrder };

// Time registration: the summaries of hours per project and per order.
class TimeRules {
  public:
    explicit TimeRules(data::DataModule& dataModule);
    ~TimeRules();
    TimeRules(const TimeRules&) = delete;
    TimeRules& operator=(const TimeRules&) = delete;

    // The summary query the "Timefordeling" window shows.
    db::Query& SummaryQuery() { return summary_; }
    // Gives the summary query the statement of `kind` for the period and the "Mine" choice and
    // opens it; a failure is reported.
    frame::Status OpenSummary(HourSummary kind);

  private:
    data::DataModule& dm_;
    frame::Subscriptions subscriptions_;
    db::Query summary_;
};

// The summary statement: one grouped query over calendar of the rows of the period
// [periodFrom, periodTo] (yyyy.mm.dd) with a project (or an order), only `userId`'s when
// `userId` > 0. The period texts are quoted.
QString HourSummarySql(HourSummary kind, int userId, const QString& periodFrom,
                       const QString& periodTo);

// The absence kinds ("Type fråvær:", column timetype2, with time group 16) in the order the
// time window offers them.
const std::vector<CalendarCode>& AbsenceCodes();

}  // namespace projects
