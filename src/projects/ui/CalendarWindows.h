#pragma once

#include "projects/ui/ProjectsSubsystem.h"

namespace projects_ui {

// The calendar list, the appointment and to-do windows, the calendar chooser and the date picker,
// each registered by name.
void MakeCalendarWindows(QWidget* mainWindow, WindowSet& windows);

}  // namespace projects_ui
