#pragma once

#include <QString>
#include <QStringList>

namespace platform {
// Hands `target` (a document, a folder or an address) to the desktop's handler (xdg-open),
// started in `folder`. Nothing is ever started directly: a program file given here is
// opened as the desktop opens files of its kind, not run. True when the handler could be
// started.
bool ShellOpen(const QString& target, const QString& folder = QString());

// Whether `address` is one the program opens from a record: an "http" or "https" address
// with a host, or a "mailto:" address (the scheme in any case).
bool IsWebOrMailAddress(const QString& address);

// Starts `program` with `arguments` in `folder`, detached from the program. Only for the
// program files the program itself chose and checked (the verified updater, a companion
// program beside the program).
bool StartProgram(const QString& program, const QStringList& arguments = {},
                  const QString& folder = QString());
}  // namespace platform
