#include "projects/ui/ProjectWindows.h"

namespace projects_ui {

void MakeProjectWindows(QWidget* mainWindow, WindowSet& windows) {
    static_cast<void>(mainWindow);
    static_cast<void>(windows);
}

}  // namespace projects_ui
