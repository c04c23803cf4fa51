// The to-do window.
#include "projects/ui/CalendarTodoDataForm.h"

#include <QFormLayout>

#include "data/DataModule.h"
#include "frame/WindowRegistry.h"
#include "projects/CalendarCodes.h"
#include "projects/ui/CalendarWindowParts.h"
#include "ui/DbCheckBox.h"
#include "ui/DbLineEdit.h"
#include "ui/DbMemo.h"

using namespace ui;
using namespace data;
using namespace projects;

namespace projects_ui {

CalendarTodoDataForm::CalendarTodoDataForm(QWidget* parent)
    : RecordWindowBase(QStringLiteral("CalendarTodoDataForm"), QStringLiteral("TODO"),
                       DM().CalendarTable(), parent) {
    // With no second argument the shared "Ny" command gets the button text "Ny oppføring", plus
    // "Hovedmeny" on F10 and the shared context menu.
    AddCalendarRecordCommands(*this);
    AddToolButton(
        commands().Add("Timer", [this] { ShowAs(QStringLiteral("CalendarRegDataForm")); }));
    AddToolButton(
        commands().Add("Kalender", [this] { ShowAs(QStringLiteral("CalendarDataForm")); }));

    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->addRow(QStringLiteral("Emne:"), TextEdit(QStringLiteral("subject"), panel));
    auto* note = new DbMemo(&dataset(), QStringLiteral("object_text"), panel);
    note->setObjectName(QStringLiteral("object_text"));
    note->setMinimumHeight(120);
    form->addRow(QStringLiteral("Notat:"), note);
    auto* done =
        new DbCheckBox(QStringLiteral("Ferdig"), &dataset(), QStringLiteral("status"), panel);
    done->setObjectName(QStringLiteral("status"));
    // The check box stores kStatusDone in "status" in one state and "0" in the other.
    done->SetValues(QString::number(kStatusDone), QStringLiteral("0"));
    form->addRow(QString(), done);
    // Stretch factor 1 gives the form all spare height, so the note grows with the window.
    column()->addWidget(panel, 1);
    resize(440, 300);
    // Showing by name ignores the argument and always goes through ShowRecord.
    RegisterByName([this](const QString&) { ShowRecord(); });
}

QString CalendarTodoDataForm::CaptionText() const { return QStringLiteral("TODO"); }

// ShowCalendarRecord opens CalendarTable when it is inactive, then shows and raises this window.
void CalendarTodoDataForm::ShowRecord() { ShowCalendarRecord(*this); }

void CalendarTodoDataForm::ShowAs(const QString& windowName) {
    // This window is closed before the named one is shown; both sit on CalendarTable's current
    // row, so the same record follows.
    close();
    frame::ShowWindow(windowName);
}

}  // namespace projects_ui
