/*
 * Finds and loads the browser module, keeping the library, its resolved factory and its path
 * together in one static Module. Every public call goes through Load, which returns at once when
 * the factory is already known. The search therefore succeeds at most once per run, while a failed
 * load is tried again on the next call.
 */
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
    // A module named by the environment is the one wanted: no other stands in for it.
    const QString named = qEnvironmentVariable("VARLOKKEN_BROWSER_MODULE");
    if (!named.isEmpty()) return {named};
    const QDir dir(QCoreApplication::applicationDirPath());
    // Candidates are tried in this order: beside the program, then the install path relative to
    // the program's directory, then the build path. The last two are included only when their
    // macros are defined.
    QStringList paths{dir.filePath(kModuleName)};
#ifdef VARLOKKEN_BROWSER_MODULE_INSTALLED
    paths << QDir::cleanPath(dir.filePath(QStringLiteral(VARLOKKEN_BROWSER_MODULE_INSTALLED) +
                                          QLatin1Char('/') + kModuleName));
#endif
#ifdef VARLOKKEN_BROWSER_MODULE_PATH
    paths << QStringLiteral(VARLOKKEN_BROWSER_MODULE_PATH);
#endif
    return paths;
}

struct Module {
    QLibrary library;
    MakeBrowserEngineFunction make = nullptr;
    QString path;  // the file it was loaded from
};
Module& TheModule() {
    static Module module;
    return module;
}

Status Load() {
    Module& module = TheModule();
    // Success is remembered by make alone; after a failure every candidate is searched again.
    if (module.make) return {};
    // The engine's sandbox cannot run for root; it reads these when it starts.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const QStringList candidates = Candidates();
    // With one candidate, such as a module named by the environment, the full path is reported;
    // with several, just the module's file name. A later load or resolve error replaces this text,
    // so the last failure is the one reported.
    QString reason =
        QStringLiteral("fant ikke ") + (candidates.size() == 1 ? candidates.first() : kModuleName);
    for (const QString& path : candidates) {
        // Missing files are skipped and leave the reason as it was.
        if (!QFileInfo::exists(path)) continue;
        module.library.setFileName(path);
        if (!module.library.load()) {
            reason = module.library.errorString();
            continue;
        }
        module.make =
            reinterpret_cast<MakeBrowserEngineFunction>(module.library.resolve(kMakeBrowserEngine));
        if (module.make) {
            module.path = path;
            return {};
        }
        reason = module.library.errorString();
        // A library without the entry is unloaded, so the same QLibrary can take the next
        // candidate.
        module.library.unload();
    }
    return Error{QStringLiteral("Nettleseren kan ikke startes: ") + reason, 0, QString()};
}
}  // namespace

Result<QString> LoadBrowserModule() {
    if (Status loaded = Load(); !loaded) return loaded.error();
    return TheModule().path;
}

Result<BrowserEngine*> MakeBrowserEngine(QWidget* parent) {
    if (Status loaded = Load(); !loaded) return loaded.error();
    return TheModule().make(parent);
}

bool BrowserModuleLoaded() { return TheModule().make != nullptr; }

}  // namespace tools_ui
