// The project window, on the project rules and the shared project fields.
#include "projects/ui/ProjectDataForm.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>

#include "data/DataModule.h"
#include "db/Query.h"
#include "db/Table.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/SetupKeys.h"
#include "frame/WindowRegistry.h"
#include "projects/ProjectFilters.h"
#include "projects/ProjectRules.h"
#include "projects/ui/ProjectFields.h"
#include "projects/ui/ProjectRelatedLists.h"
#include "sales/SalesModule.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"
#include "ui/DbTextCombo.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace ui;
using namespace projects;
using namespace sales;

namespace projects_ui {

// The three panels are the detail levels in order. Their captions are first given one width so the
// fields line up in every panel.
ProjectDataForm::ProjectDataForm(QWidget* parent)
    : RecordWindowBase(QStringLiteral("ProjectDataForm"), QStringLiteral("Prosjektdata"),
                       DM().ProjectTable(), parent) {
    BuildCommands();
    const std::vector<QWidget*> panels{BuildStandardPanel(),
                                       StatusAndDatesPanel(*this, QStringLiteral("projectstatus")),
                                       BuildAddressPanel()};
    AlignFieldCaptions(panels);
    SetPanels(panels);
    resize(720, sizeHint().height());
    // After a scroll or a post the current project id may change (a new record gets its id on
    // post), so the take-out project is set again each time. Both handlers are held in
    // subscriptions_.
    subscriptions_.Keep(dataset().AfterScroll().Add([this](Dataset&) { FollowProject(); }),
                        dataset().AfterPost().Add([this](Dataset&) { FollowProject(); }));
    // By name the argument is ignored. ProjectTable is opened when inactive, then the window is
    // shown and raised.
    RegisterByName([this](const QString&) { ShowOnTable(*this, DM().ProjectTable()); });
}

ProjectDataForm::~ProjectDataForm() = default;

// The window's dataset is ProjectTable, so this is the id of that table's current row.
int ProjectDataForm::ProjectId() const { return CurrentRowId(dataset()); }

void ProjectDataForm::BuildCommands() {
    QAction* add = Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny post"));
    add->setIconText(QStringLiteral("Nytt prosjekt"));
    // "Slett" is left out of this window, and the context menu below does not list it either.
    LeaveOutCommand(Command(QStringLiteral("Slett")));

    QAction* calc = commands().Add("Kalkulasjon", [] { ShowProjectCalculation(); });
    QAction* parts =
        commands().Add("Prosjektdeler", [] { ShowWindow(QStringLiteral("SubProjectListForm")); });
    QAction* print =
        commands().Add("Utskrift", [] { ShowWindow(QStringLiteral("ProjectPrintForm")); });
    QAction* accounts = commands().Add("Kontoplan", [this] { ShowProjectAccounts(ProjectId()); });
    // Only these four commands get toolbar buttons; the ones below are reached from the context
    // menu.
    for (QAction* a : {calc, parts, print, accounts}) AddToolButton(a);

    // The context menu's further commands.
    QAction* systems = commands().Add("Prosjektsystemer",
                                      [] { ShowWindow(QStringLiteral("SubProjectListForm")); });
    QAction* documents = commands().Add(
        "Dokumenter", [this] { ShowProjectRelated(ProjectRelated::Documents, ProjectId()); });
    QAction* hours =
        commands().Add("Timeregistreringer", [this] { ShowProjectTimeList(ProjectId()); });
    QAction* entries = commands().Add("Regnskapsposteringer", [this] {
        ShowProjectRelated(ProjectRelated::Entries, ProjectId());
    });
    // The null entry separates the record commands from the project commands.
    SetContextMenu({Command(QStringLiteral("Lagre")), Command(QStringLiteral("Avbryt")), add,
                    Command(QStringLiteral("Forrige post")), Command(QStringLiteral("Neste post")),
                    nullptr, calc, systems, documents, hours, entries});
}

QWidget* ProjectDataForm::BuildStandardPanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 4, 0, 0);
    QFont bold = font();
    bold.setBold(true);
    // Project number and name are in bold, both caption and field.
    for (const auto& [caption, column] :
         {std::pair{"Prosjektnummer:", "projectnumber"}, {"Prosjektnavn:", "projectname"}}) {
        DbLineEdit* edit = TextEdit(QString::fromLatin1(column), panel);
        edit->setFont(bold);
        auto* label = new QLabel(QString::fromUtf8(caption), panel);
        label->setFont(bold);
        form->addRow(label, edit);
    }
    form->addRow(QStringLiteral("Ansvarlig:"),
                 LookupCombo(QStringLiteral("internalcontact"), DM().LookupQuery(Lookup::Users),
                             QStringLiteral("initials"), panel));
    AddCompanyAndContactRows(*this, form, QStringLiteral("projectcompany"),
                             QStringLiteral("projectcontact"), panel);
    auto* department = new DbTextCombo(&dataset(), QStringLiteral("department"), false, panel);
    department->setObjectName(QStringLiteral("department"));
    form->addRow(QStringLiteral("Avdeling:"), department);
    form->addRow(QStringLiteral("Skjema:"), TextEdit(QStringLiteral("schemafile"), panel));

    DbLineEdit* persons = TextEdit(QStringLiteral("persons"), panel);
    // Lets eventFilter catch a double-click in the persons field.
    persons->installEventFilter(this);
    QToolButton* pick = SmallButton(QStringLiteral("pickPersons"), QStringLiteral("..."),
                                    QStringLiteral("Velg ansatte ..."), panel);
    // The picker's result is not used here; the field shows whatever was written.
    connect(pick, &QToolButton::clicked, this, [this] { PickProjectPersons(); });
    form->addRow(QStringLiteral("Personer:"), FieldWithButton(persons, pick));

    auto* notes = new DbMemo(&dataset(), QStringLiteral("object_text"), panel);
    notes->setObjectName(QStringLiteral("object_text"));
    notes->setMinimumHeight(70);
    form->addRow(QStringLiteral("Notat:"), notes);
    return panel;
}

QWidget* ProjectDataForm::BuildAddressPanel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 4, 0, 0);
    for (const auto& [caption, column] : {std::pair{"Administrasjonsadresse:", "adminaddress"},
                                          {"Prosjektadresse:", "projectlocation"}}) {
        auto* memo = new DbMemo(&dataset(), QString::fromLatin1(column), panel);
        memo->setObjectName(QString::fromLatin1(column));
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setMinimumHeight(64);
        form->addRow(QString::fromUtf8(caption), memo);
    }
    return panel;
}

bool ProjectDataForm::PickProjectPersons() {
    // ChooseInWindow reports 1 when the picker wrote to the project; any other result gives false.
    return ChooseInWindow(QStringLiteral("PersonsSelectForm"), QStringLiteral("project")) == 1;
}

// The take-out project follows the window's row while it is shown.
void ProjectDataForm::FollowProject() {
    // While hidden, the window leaves the take-out project alone; hideEvent resets it to 0.
    if (isVisible()) Sales().lines().takeOutProjectId = ProjectId();
}

void ProjectDataForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is restored
    // from being minimised. They skip the reload; only shows made by code reopen the lookups and
    // refresh the department entries.
    if (event->spontaneous()) return;
    OpenFieldLookups();
    if (auto* department = findChild<DbTextCombo*>(QStringLiteral("department")))
        department->SetEntries(DepartmentChoices(Ctx().config()));
    FollowProject();
}

void ProjectDataForm::hideEvent(QHideEvent* event) {
    RecordWindowBase::hideEvent(event);
    if (event->spontaneous()) return;
    // Only a hide made by code clears the take-out project; minimising keeps it.
    Sales().lines().takeOutProjectId = 0;
}

bool ProjectDataForm::eventFilter(QObject* watched, QEvent* event) {
    // The persons field is looked up on each event, and only its double-click is consumed;
    // everything else goes to the base class.
    if (event->type() == QEvent::MouseButtonDblClick &&
        watched == Field<DbLineEdit>(QStringLiteral("persons"))) {
        PickProjectPersons();
        return true;
    }
    return RecordWindowBase::eventFilter(watched, event);
}

}  // namespace projects_ui
