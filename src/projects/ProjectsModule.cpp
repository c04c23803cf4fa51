/*
 * Keeps a chain of current modules: the constructor saves the previous current module and takes
 * its place, and the destructor restores it. The calendar, time and project rules are created in
 * that order and destroyed in the reverse order. Modules must therefore be destroyed in the
 * reverse order of their creation.
 */
#include "projects/ProjectsModule.h"

#include "data/DataModule.h"
#include "projects/CalendarRules.h"
#include "projects/ProjectRules.h"
#include "projects/TimeRules.h"

using namespace data;

namespace projects {

namespace {
ProjectsModule* current = nullptr;
}

ProjectsModule::ProjectsModule(DataModule& dataModule) : dm_(dataModule), previous_(current) {
    current = this;
    calendar_ = std::make_unique<CalendarRules>(dm_);
    time_ = std::make_unique<TimeRules>(dm_);
    projects_ = std::make_unique<ProjectRules>(dm_);
}

ProjectsModule::ProjectsModule() : ProjectsModule(DM()) {}

ProjectsModule::~ProjectsModule() {
    // The rules are dropped before the previous module becomes current again.
    projects_.reset();
    time_.reset();
    calendar_.reset();
    current = previous_;
}

// Current dereferences the pointer as it stands, so call HasCurrent first wherever no module may
// exist yet.
ProjectsModule& ProjectsModule::Current() { return *current; }
bool ProjectsModule::HasCurrent() { return current != nullptr; }

}  // namespace projects
