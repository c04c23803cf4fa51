/*
 * Creates the project list, subproject list, project window, subproject window and project print
 * window on the main window. Each one is appended to the set of windows that the subsystem owns.
 */
#include "projects/ui/ProjectWindows.h"

#include "projects/ui/ProjectDataForm.h"
#include "projects/ui/ProjectListForm.h"
#include "projects/ui/ProjectPrintForm.h"
#include "projects/ui/SubProjectDataForm.h"
#include "projects/ui/SubProjectListForm.h"

namespace projects_ui {

// The record windows after their lists, so that they go first.
void MakeProjectWindows(QWidget* mainWindow, WindowSet& windows) {
    windows.push_back(std::make_unique<ProjectListForm>(mainWindow));
    windows.push_back(std::make_unique<SubProjectListForm>(mainWindow));
    windows.push_back(std::make_unique<ProjectDataForm>(mainWindow));
    windows.push_back(std::make_unique<SubProjectDataForm>(mainWindow));
    windows.push_back(std::make_unique<ProjectPrintForm>(mainWindow));
}

}  // namespace projects_ui
