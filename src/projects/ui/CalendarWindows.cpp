#include "projects/ui/CalendarWindows.h"

namespace projects_ui {

void MakeCalendarWindows(QWidget* mainWindow, WindowSet& windows) {
    static_cast<void>(mainWindow);
    static_cast<void>(windows);
}

}  // namespace projects_ui
