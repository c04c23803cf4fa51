#pragma once

#include <QString>

namespace ui {
class RecordWindowBase;
}

namespace projects_ui {

// What the appointment, to-do and time windows share: "Ny" as "Ny post" on the button
// `newButton`, "Hovedmeny" (F10) and the context menu "Lagre", "Avbryt", "Ny post", "Slett",
// "Forrige post", "Neste post", "Hovedmeny".
void AddCalendarRecordCommands(ui::RecordWindowBase& window,
                               const QString& newButton = QStringLiteral("Ny oppføring"));
// Whether the window of that name (its object name) is shown.
bool IsWindowShown(const QString& name);
// Shows a calendar record window, opening CalendarTable by the user's rights when closed.
void ShowCalendarRecord(ui::RecordWindowBase& window);

}  // namespace projects_ui
