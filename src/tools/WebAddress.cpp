/*
 * Keeps the run-wide state behind web addresses: the browser-window hook that some owner installs
 * and the last address shown in it, both held in function-local statics. OpenWebAddress sends an
 * address to that hook when the user's setting asks for the program's own browser and a hook
 * exists; otherwise it goes through WebUrlOf to the desktop handler. OpenHomePage screens an
 * address before handing it to OpenWebAddress. StartOfBrowser picks what the browser window opens
 * on: ShownAddress first, then the command line's foreign arguments, then the stored home page.
 * ShowInBrowserWindow must therefore set ShownAddress before it calls the hook.
 */
#include "tools/WebAddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/FileOps.h"
#include "platform/Environment.h"
#include "platform/MachineFacts.h"
#include "tools/BrowserSettings.h"

using namespace platform;
using namespace frame;

namespace tools {

namespace {
// Only one window is installed at a time. The owner pointer is only compared, never dereferenced,
// so a removal by a stale owner leaves a newer hook in place.
struct BrowserHook {
    const void* owner = nullptr;
    BrowserWindow show;
};
BrowserHook& Hook() {
    static BrowserHook hook;
    return hook;
}
// This is empty until the first ShowInBrowserWindow or SetShownAddress, and StartOfBrowser treats
// an empty value as no address.
QString& Shown() {
    static QString address;
    return address;
}
}  // namespace

void SetBrowserWindow(const void* owner, BrowserWindow window) {
    // An empty function also clears the owner, so a later RemoveBrowserWindow from the old owner
    // does nothing.
    Hook() = window ? BrowserHook{owner, std::move(window)} : BrowserHook{};
}

void RemoveBrowserWindow(const void* owner) {
    if (Hook().owner == owner) Hook() = BrowserHook{};
}

QString ShownAddress() { return Shown(); }
void SetShownAddress(const QString& address) { Shown() = address; }

bool ShowInBrowserWindow(const QString& address) {
    // Without a hook the address is not recorded, so ShownAddress keeps its earlier value.
    if (!Hook().show) return false;
    Shown() = address;
    return Hook().show();
}

bool OpenWebAddress(const QString& address) {
    // The own window is used only when the setting is on and a hook exists. With the setting on
    // but no hook, the address falls through to the desktop handler.
    if (UsesOwnBrowser(Ctx().config()) && Hook().show) return ShowInBrowserWindow(address);
    const QUrl url = WebUrlOf(address);
    // FullyEncoded makes the handler receive spaces and non-ASCII characters percent-encoded. An
    // invalid URL, such as one from blank text, gets the same message as a handler that failed to
    // start.
    if (!url.isValid() || !frame::ShellOpen(url.toString(QUrl::FullyEncoded))) {
        ShowError(QStringLiteral("Kan ikke åpne nettadressen."));
        return false;
    }
    return true;
}

bool OpenHomePage(const QString& address) {
    const QUrl url = WebUrlOf(address);
    if (!MayOpenAsAddress(url.isValid() ? url.toString() : address.trimmed())) return false;
    return OpenWebAddress(address);
}

QStringList ForeignArguments(const QStringList& arguments) {
    static const QStringList flags = {QStringLiteral("--debug"), QStringLiteral("-install"),
                                      QStringLiteral("--quit-after-start")};
    static const QStringList withValue = {QStringLiteral("-ip"), QStringLiteral("--caption"),
                                          QStringLiteral("--user")};
    QStringList foreign;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (flags.contains(a)) continue;
        if (withValue.contains(a)) {
            ++i;  // its value
            continue;
        }
        foreign << a;
    }
    return foreign;
}

bool BrowserWithoutBorder(const QStringList& arguments) {
    const QStringList foreign = ForeignArguments(arguments);
    // "site.no -f" keeps the border, while "site.no x" loses it. The first foreign argument is
    // also the address StartOfBrowser uses.
    return foreign.size() >= 2 && foreign.at(1) != QLatin1String("-f");
}

BrowserStart StartOfBrowser() {
    AppContext& ctx = Ctx();
    const QStringList& arguments = ctx.commandLine().arguments;
    BrowserStart start;
    start.caption = QStringLiteral("Sevrante nettleser");
    // A shown address wins and returns at once, before the "--caption" value is read and before
    // any verbose logging.
    if (!Shown().isEmpty()) {
        start.address = Shown();
        return start;
    }
    ConfigStore& config = ctx.config();
    if (!ctx.commandLine().caption.isEmpty()) start.caption = ctx.commandLine().caption;
    const QStringList foreign = ForeignArguments(arguments);
    if (!foreign.isEmpty()) {
        start.address = foreign.first();
    } else {
        BrowserSettings settings = ReadBrowserSettings(config);
        if (settings.homePage.trimmed().isEmpty()) {
            // The user is asked only when the stored home page is blank. The answer is written
            // even when it is blank, so the question comes back on the next start.
            settings.homePage = AskInput(QStringLiteral("Åpne nettside")).trimmed();
            WriteBrowserSettings(config, settings);
        }
        start.address =
            settings.homePage.trimmed().isEmpty() ? kDefaultHomePage : settings.homePage.trimmed();
    }
    Log& log = ctx.log();
    if (log.Verbose()) {
        QStringList all = arguments;
        // The program path becomes PARAM_0, so the numbering matches argv. Without an application
        // instance, the path comes from ProgramPath instead.
        all.prepend(QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                 : ProgramPath());
        for (qsizetype n = 0; n < all.size(); ++n)
            log.WriteLog(QStringLiteral("PARAM_%1: %2").arg(n).arg(all.at(n)));
        log.WriteLog(QStringLiteral("BRUKER: %1 (%2)").arg(config.UserName(), OsUserName()));
        log.WriteLog(QStringLiteral("COMPUTER: ") + ComputerName());
    }
    return start;
}

QUrl WebUrlOf(const QString& address) {
    const QString text = address.trimmed();
    if (text.isEmpty()) return QUrl();
    // An absolute path is a local file.
    if (text.startsWith(QLatin1Char('/'))) return QUrl::fromLocalFile(QDir::cleanPath(text));
    // "<scheme>://..." and the schemes written without slashes are taken as they stand; a
    // host with a port ("localhost:8000") has no scheme.
    static const QRegularExpression withScheme(
        QStringLiteral("^([a-z][a-z0-9+.-]*://|(file|about|data|mailto):)"),
        QRegularExpression::CaseInsensitiveOption);
    if (withScheme.match(text).hasMatch()) return QUrl(text, QUrl::TolerantMode);
    return QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode);
}

}  // namespace tools
