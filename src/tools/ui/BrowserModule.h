#pragma once

#include <QString>

#include "frame/Result.h"

class QWidget;

namespace tools_ui {

class BrowserEngine;

// The embedded browser's module, loaded at its first use and kept for the rest of the run.
// Found through VARLOKKEN_BROWSER_MODULE, beside the program, or where the build left it.
// Run as root, the web engine's sandbox is switched off first (it refuses to start
// otherwise).
frame::Result<BrowserEngine*> MakeBrowserEngine(QWidget* parent);
// True once the module has been loaded in this run.
bool BrowserModuleLoaded();

}  // namespace tools_ui
