// The main window's menus. Items whose window arrives in a later version say so.
#include <QAction>
#include <QFrame>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/ui/MainWindow.h"
#include "app/ui/MainWindowCommands.h"
#include "app/ui/ProgramSetupForm.h"
#include "data/Rights.h"
#include "data/tools/SqlToolCommands.h"
#include "data/ui/BackupSetupForm.h"
#include "data/ui/GroupsForm.h"
#include "data/ui/SqlWindowForm.h"
#include "data/ui/TableSetupForm.h"
#include "frame/AppContext.h"
#include "frame/WindowRegistry.h"
#include "ui/WorkProgress.h"

using namespace frame;
using namespace ui;
using namespace sqltools;
using namespace data;
using namespace data_ui;

namespace app_ui {

// Each item is also kept in actions_ under its caption for Action(), and a later item with the
// same caption would replace the earlier one there. Using this as the connection's context ends
// the connection together with the window.
QAction* MainWindow::AddItem(QMenu* menu, const QString& caption, std::function<void()> command) {
    QAction* action = menu->addAction(caption);
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    actions_.insert(caption, action);
    return action;
}

void MainWindow::BuildMenus() {
    // Shared by every item whose window comes in a later version.
    auto later = [] { ShowComesLater(); };
    auto addMenu = [this](QMenu* parent, const QString& title) {
        // A null parent puts the menu on the menu bar. Every menu is kept in menus_ under its
        // title for Menu().
        QMenu* menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
        menus_.insert(title, menu);
        return menu;
    };

    QMenu* database = addMenu(nullptr, QStringLiteral("Database"));
    // Runs each time the menu opens, so the tools submenu follows the current user's rights, also
    // after a reconnect.
    connect(database, &QMenu::aboutToShow, this, &MainWindow::UpdateDatabaseMenu);
    AddItem(database, QStringLiteral("Koble til database"), [this] { Reconnect(); });
    toolsMenu_ = addMenu(database, QStringLiteral("Verktøy"));
    AddItem(toolsMenu_, QStringLiteral("Kjør SQL ..."), [] { RunSqlCommand(); });
    AddItem(toolsMenu_, QStringLiteral("Kjør SQL fra fil"), [this] {
        // The progress window lives for the whole RunSqlFileCommand call. The callback captures it
        // by reference and passes each done/total pair to it.
        WorkProgress progress(this, QStringLiteral("Kjør SQL fra fil"),
                              QStringLiteral("Gjenoppretter sikkerhetskopien ..."));
        RunSqlFileCommand([&](qint64 done, qint64 total) { progress.Report(done, total); });
    });
    AddItem(toolsMenu_, QStringLiteral("Importer i fra Varlokken 4"), later);
    AddItem(toolsMenu_, QStringLiteral("Administratormodus"), [] {
        // Only sets the flag and logs it; no item here clears it again.
        Ctx().logon().AdminMode = true;
        Ctx().log().WriteLog(QStringLiteral("Administratormodus"));
    });
    AddItem(toolsMenu_, QStringLiteral("Backup av alle tabeller databasen og brukere"),
            [] { BackupAllCommand(); });
    AddItem(toolsMenu_, QStringLiteral("Backup av tabell"), [] { BackupTableCommand(); });
    AddItem(toolsMenu_, QStringLiteral("Hent konfigurasjonsfil (sevrante.ini) fra server"),
            [] { StoreIniFilesOnServer(); });

    QMenu* view = addMenu(nullptr, QStringLiteral("Vis"));
    connect(view, &QMenu::aboutToShow, this, &MainWindow::UpdateViewMenu);
    AddItem(view, QStringLiteral("Aktiviteter"), later);
    AddItem(view, QStringLiteral("SQL-vindu"), [this] { ShowSqlWindow(this); });
    QAction* all = AddItem(view, QStringLiteral("Alle moduler"), [this] { ShowAllModules(); });
    // With WindowShortcut, Ctrl+A works whenever the main window is active, not only while the
    // menu is open.
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    all->setShortcutContext(Qt::WindowShortcut);
    newRowAction_ = AddItem(view, QStringLiteral("Ny knapperad"), [this] { ToggleNewRecordRow(); });
    // Checkable so that UpdateViewMenu can mirror the row's visibility each time the menu opens.
    newRowAction_->setCheckable(true);

    QMenu* setup = addMenu(nullptr, QStringLiteral("Oppsett"));
    AddItem(setup, QStringLiteral("Mapper"), later);
    AddItem(setup, QStringLiteral("Epost"), [] { ShowWindow(QStringLiteral("MailSetupForm")); });
    AddItem(setup, QStringLiteral("Nettleser"),
            [] { ShowWindow(QStringLiteral("BrowserSettingsForm")); });
    AddItem(setup, QStringLiteral("WEB-mappe"), later);
    QMenu* advanced = addMenu(setup, QStringLiteral("Avansert"));
    AddItem(advanced, QStringLiteral("Oppstart"), [this] { ShowStartupOptions(); });
    AddItem(advanced, QStringLiteral("FTP-server"), [this] { ShowFtpServerSetup(); });
    AddItem(advanced, QStringLiteral("Oppsett sikkerhetskopi"), [this] { ShowBackupSetup(this); });
    AddItem(advanced, QStringLiteral("Automatisk Dokumentimport"), later);
    AddItem(advanced, QStringLiteral("Tabelloppsett"), [this] { ShowTableSetup(this); });
    AddItem(advanced, QStringLiteral("Grupper"), [this] { ShowGroups(this); });
    AddItem(setup, QStringLiteral("Varlokken Oppsett"), [this] { OpenProgramSetup(this); });
    QMenu* pos = addMenu(setup, QStringLiteral("POS"));
    AddItem(pos, QStringLiteral("Håndterminal"), later);
    AddItem(pos, QStringLiteral("Kvitteringsskriver"), later);
    AddItem(pos, QStringLiteral("Kasse"), later);
    AddItem(setup, QStringLiteral("Endre passord"), [] { ChangePassword(); });

    QMenu* help = addMenu(nullptr, QStringLiteral("Hjelp"));
    AddItem(help, QStringLiteral("Systeminformasjon"),
            [] { ShowWindow(QStringLiteral("SystemInfoForm")); });
    AddItem(help, QStringLiteral("Oppgrader programmet fra internett"), [this] { Upgrade(); });
}

void MainWindow::UpdateDatabaseMenu() {
    // Checked each time the Database menu opens. Without the admin right on "users", the whole
    // Verktøy submenu is disabled but stays visible.
    toolsMenu_->setEnabled(HasAdminRight(QStringLiteral("users")));
}

void MainWindow::UpdateViewMenu() {
    // at() needs the NewRecord panel built by BuildPanels, and it throws std::out_of_range if that
    // panel is absent.
    newRowAction_->setChecked(!panels_.at(MainPanel::NewRecord).frame->isHidden());
}

// An unknown caption gives nullptr, and the same holds for an unknown title in Menu.
QAction* MainWindow::Action(const QString& caption) const { return actions_.value(caption); }

QMenu* MainWindow::Menu(const QString& title) const { return menus_.value(title); }

}  // namespace app_ui
