#pragma once

namespace ui {
class RecordWindowBase;
}

namespace projects_ui {

// What the appointment and to-do windows share: "Ny" as "Ny post" on the button "Ny
// oppføring", "Hovedmeny" (F10) and the context menu of the record commands.
void AddCalendarRecordCommands(ui::RecordWindowBase& window);
// Shows a calendar record window, opening CalendarTable by the user's rights when closed.
void ShowCalendarRecord(ui::RecordWindowBase& window);

}  // namespace projects_ui
