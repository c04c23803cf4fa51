// The subproject window, on the shared project fields.
#include "projects/ui/SubProjectDataForm.h"

#include <QAction>
#include <QFormLayout>
#include <QHideEvent>
#include <QShowEvent>

#include "data/DataModule.h"
#include "db/Query.h"
#include "db/Table.h"
#include "frame/ErrorReport.h"
#include "projects/ProjectRules.h"
#include "projects/ui/ProjectFields.h"
#include "sales/SalesModule.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace ui;
using namespace projects;
using namespace sales;

namespace projects_ui {

// Record window on SubProjectTable. "Ny" is renamed for new subprojects, "Slett" is left out, and
// the context menu holds save, cancel and new.
SubProjectDataForm::SubProjectDataForm(QWidget* parent)
    : RecordWindowBase(QStringLiteral("SubProjectDataForm"), QStringLiteral("Prosjektdel"),
                       DM().SubProjectTable(), parent) {
    QAction* add = Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny post"));
    add->setIconText(QStringLiteral("Nytt system"));
    LeaveOutCommand(Command(QStringLiteral("Slett")));
    SetContextMenu({Command(QStringLiteral("Lagre")), Command(QStringLiteral("Avbryt")), add});
    // Three panels: the standard fields, status and dates bound to "systemstatus", and the company
    // and contact fields.
    const std::vector<QWidget*> panels{BuildStandardPanel(),
                                       StatusAndDatesPanel(*this, QStringLiteral("systemstatus")),
                                       BuildCompanyPanel()};
    // The captions are aligned across all panels so that the three forms line up.
    AlignFieldCaptions(panels);
    SetPanels(panels);
    resize(640, sizeHint().height());
    // Both scrolling to another row and posting one update the take-out subproject, so new line
    // items follow the row shown.
    subscriptions_.Keep(dataset().AfterScroll().Add([this](Dataset&) { FollowSubProject(); }),
                        dataset().AfterPost().Add([this](Dataset&) { FollowSubProject(); }));
    // The registry handler ignores its string and shows the window on SubProjectTable's current
    // row.
    RegisterByName([this](const QString&) { ShowOnTable(*this, DM().SubProjectTable()); });
}

SubProjectDataForm::~SubProjectDataForm() = default;

QWidget* SubProjectDataForm::BuildStandardPanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 4, 0, 0);
    form->addRow(QStringLiteral("Systemnummer:"), TextEdit(QStringLiteral("systemnumber"), panel));
    form->addRow(QStringLiteral("Systemnavn:"), TextEdit(QStringLiteral("systemname"), panel));
    form->addRow(QStringLiteral("Systemansvarlig:"),
                 LookupCombo(QStringLiteral("internalcontact"), DM().LookupQuery(Lookup::Users),
                             QStringLiteral("realname"), panel));
    auto* notes = new DbMemo(&dataset(), QStringLiteral("object_text"), panel);
    notes->setObjectName(QStringLiteral("object_text"));
    notes->setMinimumHeight(60);
    form->addRow(QStringLiteral("Notat:"), notes);
    return panel;
}

QWidget* SubProjectDataForm::BuildCompanyPanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 4, 0, 0);
    form->addRow(QStringLiteral("Avdeling:"), TextEdit(QStringLiteral("department"), panel));
    AddCompanyAndContactRows(*this, form, QStringLiteral("systemcompany"),
                             QStringLiteral("systemcontact"), panel);
    return panel;
}

// While hidden the caption is fixed. When shown it is "Systemer for " followed by the project name
// from the current ProjectTable row.
QString SubProjectDataForm::CaptionText() const {
    if (!isVisible()) return QStringLiteral("Prosjektdel");
    return QStringLiteral("Systemer for ") +
           DM().ProjectTable().AsString(QStringLiteral("projectname"));
}

void SubProjectDataForm::FollowSubProject() {
    // Only a visible window sets the take-out subproject. It takes the current row id as it
    // stands, even when there is no row.
    if (isVisible()) Sales().lines().takeOutSubprojectId = CurrentRowId(dataset());
}

void SubProjectDataForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    // Spontaneous shows are skipped, so lookups, caption and take-out subproject are set again
    // only on an explicit show.
    if (event->spontaneous()) return;
    OpenFieldLookups();
    UpdateCaption();
    FollowSubProject();
}

void SubProjectDataForm::hideEvent(QHideEvent* event) {
    RecordWindowBase::hideEvent(event);
    if (event->spontaneous()) return;
    // Hiding clears the take-out subproject to 0 so new line items stop getting it. A spontaneous
    // hide, such as minimizing, keeps it.
    Sales().lines().takeOutSubprojectId = 0;
}

}  // namespace projects_ui
