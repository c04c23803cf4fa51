#pragma once

#include "projects/ui/ProjectsSubsystem.h"

namespace projects_ui {

// The time registration list and window, and the hour summaries' windows, each registered by name.
void MakeTimeWindows(QWidget* mainWindow, WindowSet& windows);

}  // namespace projects_ui
