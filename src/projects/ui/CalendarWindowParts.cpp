#include "projects/ui/CalendarWindowParts.h"

#include <QAction>

#include "data/DataModule.h"
#include "frame/WindowRegistry.h"
#include "ui/RecordWindow.h"

using namespace data;

namespace projects_ui {

void AddCalendarRecordCommands(ui::RecordWindowBase& window) {
    QAction* add = window.Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny post"));
    add->setIconText(QStringLiteral("Ny oppføring"));
    QAction* mainMenu =
        window.commands().Add("Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
                              [] { frame::ShowWindow(QStringLiteral("MainWindow")); });
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const char* text : {"Lagre", "Avbryt", "Ny post", "Slett", "Forrige post", "Neste post"})
        window.addAction(window.Command(QString::fromUtf8(text)));
    window.addAction(mainMenu);
}

void ShowCalendarRecord(ui::RecordWindowBase& window) {
    db::Table& calendar = DM().CalendarTable();
    if (!calendar.IsActive()) DM().OpenTableWithRights(calendar, false, false);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace projects_ui
