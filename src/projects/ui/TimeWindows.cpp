#include "projects/ui/TimeWindows.h"

#include "projects/ui/CalendarRegDataForm.h"
#include "projects/ui/CalendarRegListForm.h"
#include "projects/ui/HoursSummaryForm.h"

namespace projects_ui {

void MakeTimeWindows(QWidget* mainWindow, WindowSet& windows) {
    windows.push_back(std::make_unique<CalendarRegListForm>(mainWindow));
    windows.push_back(std::make_unique<CalendarRegDataForm>(mainWindow));
    windows.push_back(std::make_unique<HoursSummaryForm>(mainWindow));
}

}  // namespace projects_ui
