#include "projects/ui/TimeWindows.h"

namespace projects_ui {

void MakeTimeWindows(QWidget* mainWindow, WindowSet& windows) {
    static_cast<void>(mainWindow);
    static_cast<void>(windows);
}

}  // namespace projects_ui
