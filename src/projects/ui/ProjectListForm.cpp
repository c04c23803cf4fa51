// The project list and its commands, on the project filters.
#include "projects/ui/ProjectListForm.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "db/Table.h"
#include "frame/WindowRegistry.h"
#include "projects/ProjectFilters.h"
#include "projects/ProjectRules.h"
#include "projects/ui/HourLists.h"
#include "projects/ui/ProjectRelatedLists.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace projects;

namespace projects_ui {

namespace {
// The project table and the id of its current row. Commands call these when they run, so they
// always use the row current at that moment.
Table& Projects() { return DM().ProjectTable(); }
int ProjectId() { return CurrentRowId(DM().ProjectTable()); }
}  // namespace

// Dates are shown as day.month.year; the number column is also the search column.
ProjectListForm::ProjectListForm(QWidget* parent)
    : ListWindowBase(QStringLiteral("ProjectListForm"), DM().ProjectTable(),
                     {{"projectnumber", "Prosjektnr."},
                      {"projectname", "Prosjektnavn"},
                      {"startdate", "Startdato", "dd.MM.yyyy"},
                      {"enddate", "Sluttdato", "dd.MM.yyyy"},
                      {"department", "Avdeling"}},
                     parent) {
    setWindowTitle(QStringLiteral("Prosjekter"));
    resize(900, 480);
    SetSearchColumn(QStringLiteral("projectnumber"));
    // A header click sorts the table itself by that field and shows this message when sorting
    // fails.
    model()->SetSortHandler([](const QString& field) {
        SortListBy(Projects(), field, QStringLiteral("Kan ikke sortere prosjektene:"));
    });
    SetRecordOpener([this] { EditProject(); });
    BuildCommands();
    BuildRelatedMenu();
    BuildRelatedPanel();
    AddRowCountField();
    RegisterByName();
}

ProjectListForm::~ProjectListForm() = default;

void ProjectListForm::BuildCommands() {
    // Qt::CTRL is turned into a Key so it can be or-ed with a key into one QKeySequence.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    AddCommand("Ny", "Nytt prosjekt", QKeySequence(ctrl | Qt::Key_N), [this] { NewProject(); });
    // The trailing bool is the same flag the filter table passes as `button`.
    QAction* edit = AddCommand(
        "Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return), [this] { EditProject(); },
        false);
    // Return and the keypad's Enter both open the row.
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    AddCommand(
        "Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [this] { DeleteRecord(); }, false);
    AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { Refresh(); });
    AddMenuSeparator();
    AddCommand("Filtrer etter ...", "Filter", QKeySequence(ctrl | Qt::Key_F),
               [] { AskAndFilterProjects(Projects()); });
    const struct {
        const char* text;
        ProjectFilter filter;
        bool button;
    } filters[] = {
        {"Oppstartet", ProjectFilter::Started, false},
        {"Pågående", ProjectFilter::Ongoing, true},
        {"Midlertidig stoppet", ProjectFilter::Stopped, false},
        {"Ferdigstilt", ProjectFilter::Finished, false},
        {"Mine pågående", ProjectFilter::MineOngoing, false},
        {"Alle mine", ProjectFilter::AllMine, false},
    };
    for (const auto& f : filters) {
        // The filter is copied so that each lambda captures its own value. Only "Pågående" is
        // passed true for `button`.
        const ProjectFilter filter = f.filter;
        AddCommand(
            QString::fromUtf8(f.text), QString::fromUtf8(f.text), QKeySequence(),
            [filter] { FilterProjectsBy(Projects(), filter); }, f.button);
    }
    AddCommand("Vis alle", "Vis alle", QKeySequence(ctrl | Qt::Key_A),
               [] { FilterProjectsBy(Projects(), ProjectFilter::All); });
    // A button only.
    QAction* mine = AddCommand("Mine", "Mine", QKeySequence(),
                               [] { FilterProjectsBy(Projects(), ProjectFilter::Mine); });
    grid()->removeAction(mine);
    AddMenuSeparator();
    AddCommand(
        "Kalkulasjon", "Kalkulasjon", QKeySequence(), [] { ShowProjectCalculation(); }, false);
    // The printed list comes with the project report.
    AddLaterVersionCommand(QStringLiteral("Utskrift"));
    AddMenuSeparator();
}

void ProjectListForm::BuildRelatedMenu() {
    QMenu* related = AddSubMenu(QStringLiteral("Vis tilhørende"));
    // Each command is registered under its text and added to the submenu. The panel later looks
    // these commands up by the same text through Command.
    auto add = [&](const char* text, std::function<void()> run) {
        related->addAction(commands().Add(QString::fromUtf8(text), std::move(run)));
    };
    add("Prosjektdeler", [] { ShowWindow(QStringLiteral("SubProjectListForm")); });
    const struct {
        const char* text;
        ProjectRelated list;
    } lists[] = {
        {"Dokumenter", ProjectRelated::Documents},
        {"Varetransaksjoner", ProjectRelated::ItemTransactions},
        {"Tilbud", ProjectRelated::Offers},
        {"Ordrer", ProjectRelated::Orders},
        {"Innkjøp", ProjectRelated::PurchaseOrders},
        {"Fakturaer", ProjectRelated::Invoices},
        {"Utstyr", ProjectRelated::Assets},
    };
    for (const auto& l : lists) {
        const ProjectRelated list = l.list;
        // The id is read when the command runs; these lists get it unchecked.
        add(l.text, [list] { ShowProjectRelated(list, ProjectId()); });
    }
    add("Timeregistreringer", [] {
        // Hours are shown only when there is a current project (id above 0).
        if (ProjectId() > 0) ShowProjectHours(ProjectId(), false);
    });
    add("Tilleggstimer", [] {
        if (ProjectId() > 0) ShowProjectHours(ProjectId(), true);
    });
    // Buttons of the panel only.
    commands().Add(QStringLiteral("Vareuttak"), [] { ShowProjectTakeOut(); });
    commands().Add(QStringLiteral("Kontoplan for prosjekt"),
                   [] { ShowProjectAccounts(ProjectId()); });
    commands().Add(QStringLiteral("Tegningsliste"), [] {
        const Table& t = Projects();
        // For example, number "P-100" and name "Bygg" give the title "Tegningsliste for P-100
        // Bygg".
        ShowProjectDrawings(ProjectId(), QStringLiteral("Tegningsliste for ") +
                                             t.AsString(QStringLiteral("projectnumber")) +
                                             QLatin1Char(' ') +
                                             t.AsString(QStringLiteral("projectname")));
    });
}

void ProjectListForm::BuildRelatedPanel() {
    relatedPanel_ = new QGroupBox(QStringLiteral("TILKNYTNINGER"), this);
    relatedPanel_->setObjectName(QStringLiteral("related"));
    auto* row = new QHBoxLayout(relatedPanel_);
    row->setContentsMargins(6, 2, 6, 4);
    row->setSpacing(4);
    // Every text must match a command registered above, because Command looks it up by text. The
    // order here is the button order.
    for (const char* text : {"Prosjektdeler", "Dokumenter", "Timeregistreringer", "Tilleggstimer",
                             "Varetransaksjoner", "Tilbud", "Ordrer", "Innkjøp", "Fakturaer",
                             "Utstyr", "Vareuttak", "Kontoplan for prosjekt", "Tegningsliste"}) {
        QToolButton* button = commands().Button(Command(QString::fromUtf8(text)), relatedPanel_);
        button->setAutoRaise(true);
        row->addWidget(button);
    }
    row->addStretch();
    // Between the grid and the status bar.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertWidget(box->count() - 1, relatedPanel_);
}

bool ProjectListForm::NewProject() { return NewRecord(); }

bool ProjectListForm::OpenForNew() {
    Table& t = Projects();
    // True when the table is already open or opens with the user's rights; false when that open
    // fails.
    return t.IsActive() || DM().OpenTableWithRights(t, false, false);
}

void ProjectListForm::ShowNewRecord() { ShowWindow(QStringLiteral("ProjectDataForm")); }

void ProjectListForm::EditProject() {
    const Table& t = Projects();
    // With the table closed or empty there is no row to edit, so no window opens.
    if (t.IsActive() && !t.IsEmpty()) ShowWindow(QStringLiteral("ProjectDataForm"));
}

// This reopens the table with the same arguments as a show does.
bool ProjectListForm::Refresh() { return DM().OpenTableWithRights(Projects(), true, false); }

void ProjectListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    // Only shows made by code reopen the table; restoring from minimised does not.
    if (event->spontaneous()) return;
    Table& t = Projects();
    // The reopen is skipped while a record is being edited. UpdateStatus then refreshes the status
    // bar.
    if (!t.IsEditing()) DM().OpenTableWithRights(t, true, false);
    UpdateStatus();
}

}  // namespace projects_ui
