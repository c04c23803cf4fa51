#pragma once

#include <QDateTime>
#include <QString>

namespace frame {

class ConfigStore;

// File helpers shared by the whole program.

// Size in bytes; -1 when the file is missing.
qint64 FileSizeOf(const QString& path);
// The file's time stamp; the current moment when it is missing.
QDateTime FileDateOf(const QString& path);
// Copies `source` to `target` in blocks (the old target is replaced only by
// a complete copy) and gives the copy the source's time stamp.
bool CopyFileKeepDate(const QString& source, const QString& target);

// Hands the file, folder or address to the desktop's handler (started in `folder`), showing
// the hourglass meanwhile; a failure is logged. Never runs the file itself.
bool ShellOpen(const QString& file, const QString& folder = QString());

// A folder command's check: true for an existing folder; otherwise reports "Finner ikke
// mappen <folder>" (a file, a program or a missing path is never opened as a folder).
bool MayOpenAsFolder(const QString& folder);
// A web or mail button's check: true for an "http", "https" or "mailto" address; otherwise
// reports "Kan ikke åpne <address>: bare adresser som begynner med http://, https:// eller
// mailto: åpnes."
bool MayOpenAsAddress(const QString& address);
// ShellOpen after the folder check above.
bool OpenFolder(const QString& folder);

// Puts a launcher for the program on the user's desktop:
// <desktop folder>/<program file name>.desktop. False (logged) on failure.
bool CreateDesktopShortcut(ConfigStore& store);

// <ini folder><program file name>.txt / .txl through the current context.
QString ProgramTextFile();
QString ProgramTextListFile();

}  // namespace frame
