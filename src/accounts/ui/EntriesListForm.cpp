// The entry list and its commands, on the accounts' rules.
#include "accounts/ui/EntriesListForm.h"

#include <QAction>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>

#include "accounts/EntryFilters.h"
#include "accounts/EntryRules.h"
#include "accounts/FilterTable.h"
#include "accounts/ui/PeriodFields.h"
#include "accounts/ui/PeriodListCommands.h"
#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/LaterVersion.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"
#include "ui/PeriodDialog.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace accounts;

namespace accounts_ui {

namespace {
// Registered under this name in the constructor through RegisterByName; kRelatedName is a second
// registration of the same window, for ShowRelated.
const QString kWindowName = QStringLiteral("EntriesListForm");
const QString kRelatedName = QStringLiteral("EntriesListForm.related");
// The display format shared by the three amount columns: "Sum", "inkl. mva." and "MVA".
const QString kAmount = QStringLiteral("### ##0.00");

// Looked up through DM() on each call, so the lambdas below can use the table without capturing
// it.
Table& Entries() { return DM().EntriesTable(); }

// The column a title click orders by.
QString SortColumnOf(const QString& field) {
    // The calculated columns are not stored in the table, so they order by a stored one: a click
    // on "Firma" orders by companyid, on "inkl. mva." by sum; any other field is its own column.
    if (field == kEntryCompanyName) return QStringLiteral("companyid");
    if (field == kEntryInclVat) return QStringLiteral("sum");
    return field;
}
}  // namespace

// Each column gives field, title and format; the fourth value true is set on the stored columns
// only, and the two calculated ones, kEntryInclVat and kEntryCompanyName, leave it out.
EntriesListForm::EntriesListForm(QWidget* parent)
    : ListWindowBase(kWindowName, Entries(),
                     {{"entryno", "Nr.", "0", true},
                      {"entrydate", "Dato", "", true},
                      {"from_account", "Fra konto", "0", true},
                      {"to_account", "Til konto", "0", true},
                      {"sum", "Sum", kAmount, true},
                      {kEntryInclVat, "inkl. mva.", kAmount},
                      {"companyid", "Firmanr.", "0", true},
                      {kEntryCompanyName, "Firma"},
                      {"entrytext", "Tekst", "", true},
                      {"vatcode", "MVA-kode", "0", true},
                      {"vatsum", "MVA", kAmount, true},
                      {"invoiceno", "Fakturanr.", "", true},
                      {"department", "Avdeling", "", true}},
                     parent) {
    setWindowTitle(QStringLiteral("Posteringsliste"));
    resize(1100, 520);
    SetSearchColumn(QStringLiteral("entrytext"));
    model()->SetSortHandler([](const QString& field) {
        const QString column = SortColumnOf(field);
        Table& t = Entries();
        // A second click on the same title reverses the order: "sum" becomes "sum DESC"; a third
        // click compares "sum DESC" with "sum", finds them different and orders ascending again.
        OkOrReport(t.SetOrder(t.Order() == column ? column + QStringLiteral(" DESC") : column));
    });
    // The entry window works on the table's current row, so opening it shows the row selected in
    // the grid.
    SetRecordOpener([] { ShowWindow(QStringLiteral("EntriesDataForm")); });
    BuildCommands();
    AddRowCountField();
    RegisterByName([this](const QString& argument) { ShowList(argument); });
    RegisterWindow(kRelatedName, this,
                   [this](const QString& condition) { ShowRelated(condition); });
}

// Undoes the constructor's RegisterWindow under kRelatedName for this window.
EntriesListForm::~EntriesListForm() { UnregisterWindow(kRelatedName, this); }

void EntriesListForm::BuildCommands() {
    // The fields fill PeriodListActions in order: the "Ny" button text, then add, refresh, search,
    // choosePeriod and showAll; period_ keeps the returned fields for later Refresh calls.
    period_ = AddPeriodListCommands(*this, {QStringLiteral("Ny postering"), [this] { NewEntry(); },
                                            [this] { Refresh(); }, [] { SearchEntriesCommand(); },
                                            [this] { ChoosePeriod(); }, [] { ShowAllEntries(); }});
    // The printed lists come with the print engine.
    QMenu* print = AddSubMenu(QStringLiteral("Utskrift"));
    // Added as an ordinary command, then taken off the grid and moved into the "Utskrift" submenu;
    // both print entries end in ShowLaterVersion, "Saldoliste" by way of BalanceList.
    QAction* list =
        AddCommand("Posteringsliste", "Utskrift", QKeySequence(), [] { ShowLaterVersion(); });
    grid()->removeAction(list);
    print->addAction(list);
    print->addAction(commands().Add(QStringLiteral("Saldoliste"), [this] { BalanceList(); }));
    AddMenuSeparator();
    AddCommand(
        "Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
        [] { ShowWindow(QStringLiteral("MainWindow")); }, false);
}

// The grid computes the calculated columns of every row it paints.
QString EntriesListForm::InclVatText(int row) const {
    // Reads the text the model itself gives for the kEntryInclVat column, so it matches what the
    // grid shows in that row.
    return model()->CellText(row, model()->ColumnOf(kEntryInclVat));
}

void EntriesListForm::ShowList(const QString& argument) {
    // A hidden window is shown first; every call brings it forward, and only the argument "new"
    // goes on to start a new entry, leaving any filter already set in place.
    if (!isVisible()) show();
    raise();
    activateWindow();
    if (argument == u"new") NewEntry();
}

void EntriesListForm::ShowRelated(const QString& condition) {
    // The other window's condition as it is, without the period.
    if (!condition.isEmpty() &&
        !SetTableFilter(Entries(), condition, QString(),
                        QStringLiteral("Posteringslisten kunne ikke leses:")))
        return;
    ShowList();
}

bool EntriesListForm::NewEntry() { return NewRecord(); }

// Reopens the table and returns whether that succeeded.
bool EntriesListForm::Refresh() { return DM().OpenTableWithRights(Entries(), true, false); }

void EntriesListForm::ChoosePeriod() {
    // Only an accepted dialog drops the list's filters through ShowAllEntries; the fields are
    // refreshed either way.
    if (ShowPeriodDialog(this)) ShowAllEntries();
    period_->Refresh();
}

void EntriesListForm::BalanceList() {
    const Table& t = Entries();
    // The prompt is prefilled with the current row's to_account, or left empty when the table is
    // closed or has no rows.
    const QString start =
        t.IsActive() && !t.IsEmpty() ? t.AsString(QStringLiteral("to_account")) : QString();
    const QString typed = AskInput(QStringLiteral("Kontonummer"), start);
    if (PrepareBalanceList(typed)) ShowLaterVersion();
}

bool EntriesListForm::OpenForNew() {
    // An already open table is used as it is; otherwise it is opened with the second flag false,
    // unlike Refresh and showEvent.
    return Entries().IsActive() || DM().OpenTableWithRights(Entries(), false, false);
}

void EntriesListForm::ShowNewRecord() { ShowWindow(QStringLiteral("EntriesDataForm")); }

void EntriesListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    // Shows that come from the window system, such as a restore, skip reloading; only shows the
    // program makes reopen the table.
    if (event->spontaneous()) return;
    // An entry being edited keeps the table as it is; otherwise the table is reopened and moved to
    // its last row.
    if (!Entries().IsEditing() && DM().OpenTableWithRights(Entries(), true, false))
        Entries().Last();
    period_->Refresh();
    UpdateStatus();
}

}  // namespace accounts_ui
