/*
 * Helpers that the calendar record windows share: one command set and context menu, a visibility
 * test by object name, and a way to show a record window once CalendarTable is open. The functions
 * keep no state of their own; they act on the window passed in and on the data module's calendar
 * table.
 */
#include "projects/ui/CalendarWindowParts.h"

#include <QAction>
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "data/DataModule.h"
#include "frame/WindowRegistry.h"
#include "ui/RecordWindow.h"

using namespace data;

namespace projects_ui {

void AddCalendarRecordCommands(ui::RecordWindowBase& window, const QString& newButton) {
    QAction* add = window.Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny post"));
    add->setIconText(newButton);
    QAction* mainMenu =
        window.commands().Add("Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
                              [] { frame::ShowWindow(QStringLiteral("MainWindow")); });
    std::vector<QAction*> menu;
    for (const char* text : {"Lagre", "Avbryt", "Ny post", "Slett", "Forrige post", "Neste post"})
        menu.push_back(window.Command(QString::fromUtf8(text)));
    // The null entry marks the break between the record commands and "Hovedmeny" in the context
    // menu.
    menu.push_back(nullptr);
    menu.push_back(mainMenu);
    window.SetContextMenu(menu);
}

// Only top-level widgets are searched. A hidden window or a child widget with that name gives
// false, and when several windows share the name, any one that is visible is enough.
bool IsWindowShown(const QString& name) {
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&name](const QWidget* w) {
        return w->objectName() == name && w->isVisible();
    });
}

void ShowCalendarRecord(ui::RecordWindowBase& window) {
    db::Table& calendar = DM().CalendarTable();
    // The table is opened only when it is inactive, so a filter or edit already on it is left as
    // it is.
    if (!calendar.IsActive()) DM().OpenTableWithRights(calendar, false, false);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace projects_ui
