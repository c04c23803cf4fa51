// The subproject list and its commands.
#include "projects/ui/SubProjectListForm.h"

#include <QAction>
#include <QMenu>
#include <QShowEvent>

#include "data/DataModule.h"
#include "db/Table.h"
#include "frame/WindowRegistry.h"
#include "projects/ProjectFilters.h"
#include "projects/ProjectRules.h"
#include "projects/ui/ProjectRelatedLists.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace projects;

namespace projects_ui {

namespace {
// Every command reads the subproject table through this function at the time it runs.
Table& SubProjects() { return DM().SubProjectTable(); }
}  // namespace

// Date columns are shown as dd.MM.yyyy and searching uses systemnumber. Sorting reports failures
// under the given text. Opening a row edits it, and the caption follows the project list's row.
SubProjectListForm::SubProjectListForm(QWidget* parent)
    : ListWindowBase(QStringLiteral("SubProjectListForm"), DM().SubProjectTable(),
                     {{"systemnumber", "Nr."},
                      {"systemname", "Navn"},
                      {"startdate", "Startdato", "dd.MM.yyyy"},
                      {"enddate", "Sluttdato", "dd.MM.yyyy"},
                      {"department", "Avdeling"}},
                     parent) {
    setWindowTitle(QStringLiteral("Prosjektsystemer"));
    resize(760, 400);
    SetSearchColumn(QStringLiteral("systemnumber"));
    model()->SetSortHandler([](const QString& field) {
        SortListBy(SubProjects(), field, QStringLiteral("Kan ikke sortere prosjektdelene:"));
    });
    SetRecordOpener([this] { EditSubProject(); });
    BuildCommands();
    AddRowCountField();
    // The list follows the project list's row.
    Table& projects = DM().ProjectTable();
    auto follow = [this](Dataset&) {
        // A hidden list skips the caption; its showEvent updates the caption on the next show.
        if (isVisible()) UpdateCaption();
    };
    subscriptions_.Keep(projects.AfterScroll().Add(follow), projects.AfterPost().Add(follow));
    RegisterByName();
}

SubProjectListForm::~SubProjectListForm() = default;

void SubProjectListForm::BuildCommands() {
    // Qt::CTRL is cast to a key so that it combines with the other keys through |.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    AddCommand("Ny", "Nytt system", QKeySequence(ctrl | Qt::Key_N), [this] { NewSubProject(); });
    QAction* edit = AddCommand(
        "Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return), [this] { EditSubProject(); },
        false);
    // Both the main Return key and the keypad Enter open the editor.
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    AddCommand(
        "Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [this] { DeleteRecord(); }, false);
    AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { Refresh(); });
    AddMenuSeparator();
    AddCommand("Filtrer etter ...", "Filter", QKeySequence(ctrl | Qt::Key_F),
               [] { AskAndFilterSubProjects(SubProjects()); });
    AddCommand("Vis alle", "Vis alle", QKeySequence(ctrl | Qt::Key_A), [] {
        // An empty filter string removes the filter, so every subproject of the table is listed.
        SetListFilter(SubProjects(), QString(),
                      QStringLiteral("Kan ikke filtrere prosjektdelene:"));
    });
    // The printed list is not offered here.
    QAction* print = AddCommand("Utskrift", "Utskrift", QKeySequence(), [] {});
    // The print command is taken off the grid and disabled, so neither the grid nor its shortcut
    // can start it.
    grid()->removeAction(print);
    print->setEnabled(false);
    AddMenuSeparator();

    // Reads the current project and subproject when a command runs, not when the menu is built.
    auto ids = [] {
        return std::pair{CurrentRowId(DM().ProjectTable()), CurrentRowId(SubProjects())};
    };
    QMenu* related = AddSubMenu(QStringLiteral("Vis tilhørende"));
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
    // The hours entry comes first; ShowSubProjectHours itself ignores ids that are not positive.
    related->addAction(commands().Add(QStringLiteral("Timeregistreringer"), [ids] {
        const auto [p, s] = ids();
        ShowSubProjectHours(p, s);
    }));
    for (const auto& l : lists) {
        const ProjectRelated list = l.list;
        related->addAction(commands().Add(QString::fromUtf8(l.text), [ids, list] {
            const auto [p, s] = ids();
            // Without a current subproject (s of zero or less) these entries do nothing.
            if (s > 0) ShowProjectRelated(list, p, s);
        }));
    }
    // The goods button.
    QAction* goods =
        AddCommand("Vareuttak", "Vareuttak", QKeySequence(), [] { ShowProjectTakeOut(); });
    // The goods command stays a command but is taken off the grid.
    grid()->removeAction(goods);
}

void SubProjectListForm::UpdateCaption() {
    setWindowTitle(SubProjectListCaption(DM().ProjectTable()));
}

bool SubProjectListForm::NewSubProject() { return NewRecord(); }

bool SubProjectListForm::OpenForNew() {
    // A subproject belongs to the current project: none without one.
    if (CurrentRowId(DM().ProjectTable()) <= 0) return false;
    // The table is opened with the user's rights only when it is not active already; if that
    // opening fails, no new record is started.
    Table& t = SubProjects();
    return t.IsActive() || DM().OpenTableWithRights(t, false, false);
}

void SubProjectListForm::ShowNewRecord() { ShowWindow(QStringLiteral("SubProjectDataForm")); }

void SubProjectListForm::EditSubProject() {
    const Table& t = SubProjects();
    // Nothing opens while the table is closed or empty.
    if (t.IsActive() && !t.IsEmpty()) ShowWindow(QStringLiteral("SubProjectDataForm"));
}

bool SubProjectListForm::Refresh() { return DM().OpenTableWithRights(SubProjects(), true, false); }

void SubProjectListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    Table& t = SubProjects();
    // A table in edit is not reopened, so showing the list leaves the unsaved changes in place.
    if (!t.IsEditing()) DM().OpenTableWithRights(t, true, false);
    UpdateCaption();
    UpdateStatus();
}

}  // namespace projects_ui
