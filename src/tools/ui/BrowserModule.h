#pragma once

#include <QString>

#include "frame/Result.h"

class QWidget;

namespace tools_ui {

class BrowserEngine;

// The embedded browser's module, loaded at its first use and kept for the rest of the run.
// The file VARLOKKEN_BROWSER_MODULE names (that one only), else the first that loads of: beside
// the program, where the package installs it relative to the program, where the build left
// it. Run as root, the web engine's sandbox is switched off first (it refuses to start
// otherwise).
frame::Result<BrowserEngine*> MakeBrowserEngine(QWidget* parent);
// Loads the module as MakeBrowserEngine does: the file it was loaded from, or why it cannot be.
frame::Result<QString> LoadBrowserModule();
// True once the module has been loaded in this run.
bool BrowserModuleLoaded();

}  // namespace tools_ui
