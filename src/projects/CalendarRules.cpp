#include "projects/CalendarRules.h"

#include "data/DataModule.h"

using namespace data;

namespace projects {

CalendarRules::CalendarRules(DataModule& dataModule) : dm_(dataModule) {}

CalendarRules::~CalendarRules() = default;

}  // namespace projects
