#include "tools/ui/BrowserModule.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include "tools/ui/BrowserEngine.h"

using namespace frame;

namespace tools_ui {

namespace {
const QString kModuleName = QStringLiteral("varlokken_browser.so");

QStringList Candidates() {
    QStringList paths;
    const QString named = qEnvironmentVariable("VARLOKKEN_BROWSER_MODULE");
    if (!named.isEmpty()) paths << named;
    const QString dir = QCoreApplication::applicationDirPath();
    paths << QDir(dir).filePath(kModuleName)
          << QDir(dir).filePath(QStringLiteral("../lib/varlokken/") + kModuleName);
#ifdef VARLOKKEN_BROWSER_MODULE_PATH
    paths << QStringLiteral(VARLOKKEN_BROWSER_MODULE_PATH);
#endif
    return paths;
}

struct Module {
    QLibrary library;
    MakeBrowserEngineFunction make = nullptr;
};
Module& TheModule() {
    static Module module;
    return module;
}

Status Load() {
    Module& module = TheModule();
    if (module.make) return {};
    // The engine's sandbox cannot run for root; it reads these when it starts.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QString reason = QStringLiteral("fant ikke ") + kModuleName;
    for (const QString& path : Candidates()) {
        if (!QFileInfo::exists(path)) continue;
        module.library.setFileName(path);
        if (!module.library.load()) {
            reason = module.library.errorString();
            continue;
        }
        module.make =
            reinterpret_cast<MakeBrowserEngineFunction>(module.library.resolve(kMakeBrowserEngine));
        if (module.make) return {};
        reason = module.library.errorString();
        module.library.unload();
    }
    return Error{QStringLiteral("Nettleseren kan ikke startes: ") + reason, 0, QString()};
}
}  // namespace

Result<BrowserEngine*> MakeBrowserEngine(QWidget* parent) {
    if (Status loaded = Load(); !loaded) return loaded.error();
    return TheModule().make(parent);
}

bool BrowserModuleLoaded() { return TheModule().make != nullptr; }

}  // namespace tools_ui
