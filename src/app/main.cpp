// The program: the frame's start before any window, then the application, the main window
// (created hidden), the data module and the log-on, the main window shown, the event loop,
// and the frame's end after the last window.
//
// With "--quit-after-start", or without a display, the program runs the start and the end
// only, which is what scripts and tests use. "--browser-module" alone says which browser
// module the program loads (or why none), and nothing else.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/ui/EndOnSignals.h"
#include "app/ui/LogonDialog.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProgramModules.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/StartUp.h"
#include "tools/ui/BrowserModule.h"
#include "ui/QtPrompter.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace logon;
using namespace tools_ui;
using namespace app_ui;

namespace {
bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool Headless() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// "--browser-module": the module the browser window would load, found as the window finds it
// and loaded; 0 with its file on standard output, else 1 with the reason on standard error.
int CheckBrowserModule(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication app(argc, argv);
    const frame::Result<QString> module = LoadBrowserModule();
    if (!module) {
        std::fprintf(stderr, "%s\n", qPrintable(module.error().text));
        return 1;
    }
    std::printf("%s\n", qPrintable(*module));
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--browser-module") == 0)
        return CheckBrowserModule(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !HasDisplay()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The embedded browser, loaded when its window is first shown, shares the toolkit's
    // graphics contexts; this must be said before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The Qt application object must exist before the start, which may already show a
    // message through the Qt prompter.
    QApplication app(argc, argv);
    AppContext ctx(std::make_unique<QtPrompter>());
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    RunStart(ctx, arguments, QDir::currentPath());
    int result = 0;
    if (!ctx.commandLine().quitAfterStart && !Headless()) {
        QApplication::setApplicationDisplayName(QStringLiteral("Varlokken 6"));
        MainWindow window;                   // created hidden; takes files dropped from the desktop
        EndOnSignals endOnSignals(&window);  // SIGTERM, SIGHUP: the normal end below
        window.SetReconnectHandler([](QWidget* parent) { return ShowLogonDialog(parent); });
        DataModule dm;
        ProgramModules modules(dm, &window);  // the subsystems' rules and windows, made once
        // "&Avbryt" in the log-on dialog ends the program; a failed log-on goes on without data.
        if (RunStartLogon(nullptr) != LogonOutcome::Cancelled && !endOnSignals.Requested()) {
            window.show();
            window.RunShowSequence();
            result = app.exec();
            window.close();
        }
    }
    RunEnd(ctx);
    return result;
}
