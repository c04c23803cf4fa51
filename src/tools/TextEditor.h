#pragma once

#include <QString>

namespace tools {

// Opens a text file (an ini file, the hosts file) in the desktop's text editor through its
// handler (xdg-open). Unlike the shell's open, a file marked executable is never started as
// a program. False (logged) when the handler could not be started.
bool OpenInTextEditor(const QString& path);

}  // namespace tools
