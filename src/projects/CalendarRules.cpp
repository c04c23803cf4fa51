#include "projects/CalendarRules.h"

#include "data/DataModule.h"
#include "projects/ProjectsModule.h"

using namespace data;

namespace projects {

CalendarRules::CalendarRules(DataModule& dataModule) : dm_(dataModule) {}

CalendarRules::~CalendarRules() = default;

CalendarListState& CalendarState() { return Projects().calendar().state(); }

QString SetCalendarFilter(const QString& extra) {
    CalendarState().lastCalendarCondition = extra;
    return QString();
}

}  // namespace projects
