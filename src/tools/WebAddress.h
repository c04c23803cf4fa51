#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace tools {

// Shows the program's browser window (not modal) on ShownAddress; installed by the tools
// windows' module. False when the window cannot start (the reason has been shown).
using BrowserWindow = std::function<bool()>;
// Installs the browser window for `owner` (an empty function removes it).
void SetBrowserWindow(const void* owner, BrowserWindow window);
// Removes it only when `owner` installed it.
void RemoveBrowserWindow(const void* owner);

// Shows the address in the program's browser window (it becomes ShownAddress); false when no
// browser window is installed or it cannot start (the reason has been shown).
bool ShowInBrowserWindow(const QString& address);

// The one way the program shows a web address: in the program's browser window when the
// user's "StandardNettleser" is on (the address becomes ShownAddress), otherwise through the
// desktop's handler, a typed address read as WebUrlOf reads it ("www.firma.no" is a web
// address). False when it could not be shown; the reason has been shown.
bool OpenWebAddress(const QString& address);

// A home page from a record (a company's, a contact's, a staff member's), which anyone who
// may edit the record can write: opened as OpenWebAddress does, but only when it reads (as
// WebUrlOf reads it) as an "http", "https" or "mailto" address; anything else (a path, a
// "file:" address, another scheme) is refused with a message and goes nowhere.
bool OpenHomePage(const QString& address);

// The last address handed to the browser window; kept for the rest of the run.
QString ShownAddress();
void SetShownAddress(const QString& address);

// What the browser window's start gives it.
struct BrowserStart {
    QString address;  // where to go
    QString caption;  // the window's caption
};
// The browser window's start: ShownAddress when there is one; otherwise the first address on
// the program's command line (its own options left out), else the user's home page, asked for
// ("Åpne nettside") and remembered when there is none, else kDefaultHomePage. The caption is the
// "--caption" value, else "Sevrante nettleser". With verbose logging on, the arguments, the user
// and the computer are logged.
BrowserStart StartOfBrowser();

// The arguments after the program name that are none of the program's own options
// ("--debug", "-install", "--quit-after-start", and "-ip", "--caption", "--user" with
// their values).
QStringList ForeignArguments(const QStringList& arguments);
// The window has no border when at least two such arguments were given and the second is
// not "-f".
bool BrowserWithoutBorder(const QStringList& arguments);

// A typed address as the browser takes it: one without a scheme is a web address
// ("www.firma.no" → "http://www.firma.no"), a local path a "file:" address; an empty or
// unreadable text gives an invalid URL.
QUrl WebUrlOf(const QString& address);

}  // namespace tools
