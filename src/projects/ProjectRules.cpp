#include "projects/ProjectRules.h"

#include "data/DataModule.h"

using namespace data;

namespace projects {

ProjectRules::ProjectRules(DataModule& dataModule) : dm_(dataModule) {}

ProjectRules::~ProjectRules() = default;

}  // namespace projects
