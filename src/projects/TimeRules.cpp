#include "projects/TimeRules.h"

#include "data/DataModule.h"

using namespace data;

namespace projects {

TimeRules::TimeRules(DataModule& dataModule) : dm_(dataModule) {}

TimeRules::~TimeRules() = default;

}  // namespace projects
