/*
 * Owns the projects rules module and every window made by the calendar, time and project
 * factories. InstallRules creates the ProjectsModule on the data module, and MakeWindows fills one
 * window set in calendar, time, project order. Destruction removes the windows before the rules.
 */
#include "projects/ui/ProjectsSubsystem.h"

#include "projects/ProjectsModule.h"
#include "projects/ui/CalendarWindows.h"
#include "projects/ui/ProjectWindows.h"
#include "projects/ui/TimeWindows.h"

using namespace data;
using namespace projects;

namespace projects_ui {

ProjectsSubsystem::ProjectsSubsystem() = default;

ProjectsSubsystem::~ProjectsSubsystem() {
    DestroyWindows();
    RemoveRules();
}

void ProjectsSubsystem::InstallRules(DataModule& dataModule) {
    // Assigning replaces any module installed earlier, and that module is destroyed.
    rules_ = std::make_unique<ProjectsModule>(dataModule);
}

void ProjectsSubsystem::RemoveRules() { rules_.reset(); }

void ProjectsSubsystem::MakeWindows(QWidget* mainWindow) {
    // The order matters because DestroyWindows pops the newest first: project windows go first and
    // calendar windows last.
    MakeCalendarWindows(mainWindow, windows_);
    MakeTimeWindows(mainWindow, windows_);
    MakeProjectWindows(mainWindow, windows_);
}

// Newest first, so a window never outlives one it was made after.
void ProjectsSubsystem::DestroyWindows() {
    while (!windows_.empty()) windows_.pop_back();
}

}  // namespace projects_ui
