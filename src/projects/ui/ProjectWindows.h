#pragma once

#include "projects/ui/ProjectsSubsystem.h"

namespace projects_ui {

// The project and subproject lists and windows, the project print window and the department and
// hour-account choosers, each registered by name.
void MakeProjectWindows(QWidget* mainWindow, WindowSet& windows);

}  // namespace projects_ui
