// The commands behind the main window's buttons and several menu items.
#include "app/ui/MainWindowCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QUrl>

#include "app/ui/LogonDialog.h"
#include "app/ui/MainWindow.h"
#include "app/ui/MainWindowTargets.h"
#include "app/ui/ServerSetupForm.h"
#include "app/ui/StartupOptionsForm.h"
#include "crm/CrmModule.h"
#include "data/DataModule.h"
#include "data/ui/UserAccessForm.h"  // UserListForm.h needs both window types complete
#include "data/ui/UserDataForm.h"
#include "data/ui/UserListForm.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/FileOps.h"
#include "frame/TextHelpers.h"
#include "frame/WindowRegistry.h"
#include "platform/ShellOpen.h"
#include "tools/BrowserSettings.h"
#include "tools/WebAddress.h"

using namespace platform;
using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;
using namespace data_ui;
using namespace tools;
using namespace logon;

namespace app_ui {

namespace {
// Connected only when a data module exists, the log-on's ConnectState equals 1 and the connection
// reports itself connected. HasCurrent is tested first, so DM() is reached only when a module
// exists.
bool Connected() {
    return DataModule::HasCurrent() && Ctx().logon().ConnectState == 1 &&
           DM().connection().IsConnected();
}

// A saved log-on of the same user keeps working with the new password.
void UpdateSavedPassword(const QString& password) {
    ConfigStore& config = Ctx().config();
    const QString section = QStringLiteral("VARLOKKEN_SQL");
    const QString saved = config.ReadKey(section, QStringLiteral("Password"));
    const QString savedUser = config.ReadKey(section, QStringLiteral("Username"));
    // Rewrites the saved password only when one was saved and the saved user name matches the
    // current user, ignoring case. Another user's saved log-on is left as it is.
    if (saved.isEmpty() ||
        savedUser.compare(Ctx().logon().CurrentUserName, Qt::CaseInsensitive) != 0)
        return;
    config.WriteKey(section, QStringLiteral("Password"), ScramblePassword(password));
}
}  // namespace

bool ChangePassword() {
    const QString answer = AskInput(QStringLiteral("Nytt passord"));
    // Three characters or fewer is refused before any database work: "abc" fails, "abcd" goes on,
    // and an empty answer fails the same way.
    if (answer.length() <= 3) {
        ReportError(QStringLiteral("Passordet er for kort."));
        return false;
    }
    if (!Connected()) {
        ReportError(QStringLiteral("Ikke koblet til databasen."));
        return false;
    }
    DataModule& dm = DM();
    // The answer goes into the statement through the connection's Quote, not as typed.
    const QString sql = QStringLiteral("SET PASSWORD = PASSWORD(") + dm.connection().Quote(answer) +
                        QLatin1Char(')');
    if (!dm.ExecSql(sql)) {
        // The server's text may quote the statement.
        QString refusal = dm.LastSqlError();
        // Both the raw and the escaped form of the answer are masked, because a refusal may echo
        // the password in either form.
        refusal.replace(answer, QStringLiteral("***"));
        refusal.replace(dm.connection().Escape(answer), QStringLiteral("***"));
        ReportError(refusal);
        return false;
    }
    // The log-on values and the connection get the new password only after the server accepted it,
    // so a refusal leaves both unchanged.
    Ctx().logon().CurrentPassword = answer;
    dm.connection().SetPassword(answer);
    UpdateSavedPassword(answer);
    // Only the user name is logged, never the password.
    Ctx().log().WriteLog(QStringLiteral("Passordet er endret for ") +
                         Ctx().logon().CurrentUserName);
    ShowMessage(QStringLiteral("Endre passord"), QStringLiteral("Passordet er endret."));
    return true;
}

bool StoreIniFilesOnServer() {
    // The question defaults to no, so just confirming the default stores nothing.
    if (!AskYesNo(
            QStringLiteral("Lagre lokale inifiler på serveren? Serverens kopi blir overskrevet."),
            false))
        return false;
    // Short-circuits: without a connection UpDateIniFiles is never called, and both failures give
    // the same message.
    if (!Connected() || !DM().UpDateIniFiles()) {
        ReportError(QStringLiteral("Inifilene ble ikke lagret på serveren."));
        return false;
    }
    return true;
}

QString WebPortalAddress(const QString& base, const QString& user, const QString& password) {
    QString start = base.trimmed();
    while (start.endsWith(QLatin1Char('/'))) start.chop(1);
    // Each value is percent-encoded on its own. For example, user "a b" becomes "a%20b" and "&"
    // becomes "%26", so a value cannot end its parameter early.
    return start + QStringLiteral("/?vluser=") +
           QString::fromLatin1(QUrl::toPercentEncoding(user)) + QStringLiteral("&vlpasswd=") +
           QString::fromLatin1(QUrl::toPercentEncoding(password));
}

// ----------------------------------------------------------------- window commands

void MainWindow::RunButton(const QString& caption) {
    // Captions that have their own command are checked before the target lookup. Any other caption
    // is looked up, and one without a window shows the later-version message.
    if (caption == QLatin1String("Filer")) return OpenFilesFolder();
    if (caption == QLatin1String("PDF-mappe")) return OpenPdfFolder();
    if (caption == QLatin1String("WEB")) return OpenWebPortal();
    if (caption == QLatin1String("Personal")) return ShowUserList(this);
    if (caption == QLatin1String("Ny ansatt")) return NewEmployee();
    const MainWindowTarget target = MainWindowTargetOf(caption);
    if (target.window.isEmpty()) return ShowComesLater();
    // The contact list from here shows every contact.
    if (target.window == QLatin1String("ContactListForm") && CrmModule::HasCurrent())
        Crm().SetContactCondition(QString());
    ShowWindow(target.window, target.argument);
}

void MainWindow::DocumentIdEntered() {
    const QString text = documentId_->text().trimmed();
    // An empty field does nothing. " 42 " is trimmed to 42 and shows the later-version message,
    // "0" does nothing, and "4x" is reported as not a valid integer.
    if (text.isEmpty()) return;
    bool ok = false;
    const qlonglong id = text.toLongLong(&ok);
    if (!ok) {
        ReportError(QLatin1Char('"') + text + QStringLiteral("\" er ikke et gyldig heltall."));
        return;
    }
    if (id != 0) ShowComesLater();
}

bool MainWindow::OpenInShell(const QString& target, bool mayLog) {
    // A set opener takes every target, whatever mayLog says.
    if (shellOpener_) return shellOpener_(target);
    // The frame's ShellOpen logs a failure with the target; addresses with a
    // password go straight to the desktop's handler.
    return mayLog ? frame::ShellOpen(target) : platform::ShellOpen(target);
}

void MainWindow::OpenFilesFolder() {
    const QString folder = Ctx().config().sevrantepath(QStringLiteral("data\\docs"));
    // The folder is opened only when MayOpenAsFolder accepts it; otherwise nothing happens.
    if (MayOpenAsFolder(folder)) OpenInShell(folder, true);
}

void MainWindow::OpenPdfFolder() {
    ConfigStore& config = Ctx().config();
    // Select and restore are paired around the read, so the section selected before is in place
    // again afterwards.
    config.SelectSection(ConfigStore::StandardSection);
    const QString folder = config.ReadIniString(QStringLiteral("PDF-mappe"));
    config.RestoreSection();
    if (folder.trimmed().isEmpty()) {
        ReportError(QStringLiteral("PDF-mappe er ikke satt opp."));
        return;
    }
    // Only a folder: a program file named here is never started.
    if (MayOpenAsFolder(folder)) OpenInShell(folder, true);
}

void MainWindow::OpenWebPortal() {
    AppContext& ctx = Ctx();
    ConfigStore& config = ctx.config();
    // The portal address comes from the user ini, which is opened and closed around the read, with
    // the section restored before closing.
    config.OpenUserIni();
    config.SelectSection(ConfigStore::StandardSection);
    const QString base = config.ReadIniString(QStringLiteral("VarlokkenWEB"));
    config.RestoreSection();
    config.CloseUserIni();
    if (base.trimmed().isEmpty()) {
        ReportError(QStringLiteral("Adressen til Varlokken på WEB er ikke satt opp."));
        return;
    }
    const LogonValues& logon = ctx.logon();
    // The address carries the password: it is never logged.
    ctx.log().WriteLog(QStringLiteral("Åpner Varlokken på WEB"));
    const QString address = WebPortalAddress(base, logon.CurrentUserName, logon.CurrentUserPasswd);
    // The user's own choice of browser: the program's window, or the desktop's.
    if (UsesOwnBrowser(config) && ShowInBrowserWindow(address)) return;
    // mayLog is false, so the address with its password goes straight to the desktop handler, and
    // the failure is logged without the address.
    if (!OpenInShell(address, false)) {
        ctx.log().WriteLog(QStringLiteral("FEIL: kan ikke åpne Varlokken på WEB"));
        ShowError(QStringLiteral("Kan ikke åpne Varlokken på WEB"));
    }
}

void MainWindow::NewEmployee() {
    // The user list's own "Ny ansatt", with the list open behind the new record.
    UserListForm list(this);
    // The timer fires inside list.exec()'s event loop, so the command runs with the list already
    // open and still alive for the reference capture.
    QTimer::singleShot(0, &list, [&list] {
        // Does nothing if the list has no "Ny ansatt" command.
        if (QAction* add = list.Command(QStringLiteral("Ny ansatt"))) add->trigger();
    });
    list.exec();
}

void MainWindow::Reconnect() {
    // Connected or not, the window shows what the log-on left.
    if (reconnect_) {
        reconnect_(this);
    } else {
        ShowLogonDialog(this);
    }
    RefreshStatusBar();
    RunShowSequence();
}

void MainWindow::Upgrade() {
    // Nothing ends unless the updater was actually started.
    if (!UpgradeProgram(this)) return;
    if (quit_) {
        // A set hook replaces both the close and the quit.
        quit_();
        return;
    }
    close();
    QCoreApplication::quit();
}

void MainWindow::ShowStartupOptions() {
    StartupOptionsForm form(this);
    form.exec();
}

void MainWindow::ShowFtpServerSetup() {
    ServerSetupForm form(QStringLiteral("Oppsett FTP-server"), QStringLiteral("FTP"), this);
    form.exec();
}

}  // namespace app_ui
