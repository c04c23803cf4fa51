// The account list and its commands, on the accounts' rules.
#include "accounts/ui/AccountListForm.h"

#include <QAction>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>

#include "accounts/AccountFilters.h"
#include "accounts/Balances.h"
#include "accounts/EntryFilters.h"
#include "accounts/ui/PeriodFields.h"
#include "accounts/ui/PeriodListCommands.h"
#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/LaterVersion.h"
#include "frame/WindowRegistry.h"
#include "ui/PeriodDialog.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace accounts;

namespace accounts_ui {

namespace {
// The name under which the list registers and under which ShowWindow("AccountListForm") finds it.
const QString kWindowName = QStringLiteral("AccountListForm");
// The display format of the three amount columns.
const QString kAmount = QStringLiteral("# ### ##0.00");
}  // namespace

// Each column is given as field, caption and, when given, a display format.
AccountListForm::AccountListForm(QWidget* parent)
    : ListWindowBase(kWindowName, DM().AccountTable(),
                     {{"account", "Kontonr.", "0"},
                      {"accountname", "Kontonavn"},
                      {"sum", "Sum", kAmount},
                      {"budget", "Budsjett", kAmount},
                      {"lastyearsum", "Forrige år", kAmount}},
                     parent) {
    setWindowTitle(QStringLiteral("Kontoplan"));
    resize(700, 520);
    SetSearchColumn(QStringLiteral("accountname"));
    // Opening a row shows the account window modally, like ShowNewRecord.
    SetRecordOpener([] { ShowWindow(QStringLiteral("AccountDataForm"), QStringLiteral("modal")); });
    BuildCommands();
    AddRowCountField();
    RegisterByName([this](const QString& argument) { ShowList(argument); });
}

void AccountListForm::BuildCommands() {
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    // The callbacks, in order, serve new, refresh, search, period and show-all. The PeriodFields
    // returned are kept in period_ and refreshed after a period change and on each show.
    period_ = AddPeriodListCommands(
        *this, {QStringLiteral("Ny konto"), [this] { NewRecord(); }, [this] { Refresh(); },
                [] { SearchAccountsCommand(); }, [this] { ChoosePeriod(); },
                [] { SetAccountListFilter(QString()); }});
    // The printed lists come with the print engine.
    QMenu* print = AddSubMenu(QStringLiteral("Utskrift"));
    AddLaterVersionCommand(QStringLiteral("Resultatregnskap"), print);
    QAction* list = AddCommand("Kontoliste", "Utskrift", QKeySequence(ctrl | Qt::Key_P),
                               [] { ShowLaterVersion(); });
    // AddCommand puts the action on the grid. It is taken off there and kept only in the print
    // menu.
    grid()->removeAction(list);
    print->addAction(list);
    QAction* balance =
        commands().Add(QStringLiteral("Saldoliste"), [this] { PrepareBalanceList(); });
    print->addAction(balance);
    QMenu* reports = AddSubMenu(QStringLiteral("Rapporter"));
    QAction* result =
        AddCommand("Resultatregnskap", "Resultat", QKeySequence(), [] { ShowLaterVersion(); });
    grid()->removeAction(result);
    reports->addAction(result);
    AddLaterVersionCommand(QStringLiteral("Kontoliste"), reports);
    reports->addAction(balance);
    AddMenuSeparator();
    AddCommand(
        "Overfør summer til forrige år", "Overfør summer til forrige år", QKeySequence(),
        [] { OkOrReport(TransferSumsToLastYear()); }, false);
    AddCommand("Vis posteringer for denne konto", "Posteringer", QKeySequence(),
               [this] { ShowAccountEntries(); });
    AddMenuSeparator();
    AddCommand(
        "Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
        [] { ShowWindow(QStringLiteral("MainWindow")); }, false);
}

void AccountListForm::ShowList(const QString& argument) {
    if (!isVisible()) show();
    raise();
    activateWindow();
    // "new" first shows the list, then starts a new account.
    if (argument == u"new") NewRecord();
}

bool AccountListForm::Refresh() {
    Table& accounts = DM().AccountTable();
    // If the table cannot be opened, the sums are not recomputed. The recompute's error is
    // reported, and its success is returned.
    if (!DM().OpenTableWithRights(accounts, true, false)) return false;
    // The recomputation reads the list again when it wrote a sum.
    return OkOrReport(RecomputeAllBalances());
}

void AccountListForm::ChoosePeriod() {
    // Only a chosen period refilters the entries and recomputes the sums. The period fields are
    // refreshed in either case.
    if (ShowPeriodDialog(this)) {
        ShowAllEntries();
        Refresh();
    }
    period_->Refresh();
}

int AccountListForm::CurrentAccount() const {
    const Table& accounts = DM().AccountTable();
    // Returns 0 when the table is closed or empty.
    if (!accounts.IsActive() || accounts.IsEmpty()) return 0;
    return static_cast<int>(accounts.AsInteger(QStringLiteral("account")));
}

void AccountListForm::ShowAccountEntries() {
    // Checked before CurrentAccount, so an empty list never filters the entries on account 0.
    if (!DM().AccountTable().IsActive() || DM().AccountTable().IsEmpty()) return;
    if (SetEntriesFilter(AccountEntriesCondition(CurrentAccount())))
        ShowWindow(QStringLiteral("EntriesListForm"));
}

void AccountListForm::PrepareBalanceList() {
    if (!DM().AccountTable().IsActive() || DM().AccountTable().IsEmpty()) return;
    // The later-version notice is shown only when the filter was set.
    if (accounts::PrepareBalanceList(QString::number(CurrentAccount()))) ShowLaterVersion();
}

bool AccountListForm::OpenForNew() {
    Table& accounts = DM().AccountTable();
    // An open table is enough. Otherwise success depends on opening it.
    return accounts.IsActive() || DM().OpenTableWithRights(accounts, false, false);
}

void AccountListForm::ShowNewRecord() {
    ShowWindow(QStringLiteral("AccountDataForm"), QStringLiteral("modal"));
}

void AccountListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    Table& accounts = DM().AccountTable();
    // Not reopened while a row is being edited, so the edit is kept. The result of opening is not
    // checked here.
    if (!accounts.IsEditing()) DM().OpenTableWithRights(accounts, true, false);
    period_->Refresh();
    UpdateStatus();
}

}  // namespace accounts_ui
