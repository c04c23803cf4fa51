// The browser window: what it costs at program start (its module's windows made, no web
// engine loaded), its first use (the embedded browser's module loaded and started, a page
// from a loopback server shown), and each later opening after it was closed (target <= 1 s).
// Beside it the embedded browser alone, made and loading the same page in the same process.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchSupport.h"
#include "SilentPrompter.h"
#include "frame/AppContext.h"
#include "frame/WindowRegistry.h"
#include "tools/BrowserSettings.h"
#include "tools/WebAddress.h"
#include "tools/ui/BrowserEngine.h"
#include "tools/ui/BrowserForm.h"
#include "tools/ui/BrowserModule.h"
#include "tools/ui/ToolsSubsystem.h"

using namespace frame;
using namespace tools;
using namespace tools_ui;

namespace {

constexpr int kRuns = 5;

bool WebEngineMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// python3 -m http.server on the loopback, serving `folder`.
class Server {
  public:
    explicit Server(const QString& folder) {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("python3"), {"-u", "-m", "http.server", "--bind", "127.0.0.1",
                                                   "--directory", folder, "0"});
        const QRegularExpression portText(QStringLiteral("port (\\d+)"));
        QByteArray out;
        while (port_ == 0 && process_.waitForReadyRead(10000)) {
            out += process_.readAll();
            const auto m = portText.match(QString::fromUtf8(out));
            if (m.hasMatch()) port_ = m.captured(1).toInt();
        }
        if (port_ == 0) {
            std::fprintf(stderr, "http.server did not start\n");
            std::exit(1);
        }
    }
    ~Server() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    QString Url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(QString::fromLatin1(path));
    }

  private:
    QProcess process_;
    int port_ = 0;
};

// Runs the event loop until `done` holds; exits on a page that never comes.
void WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000) {
            std::fprintf(stderr, "the page did not come\n");
            std::exit(1);
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    AppContext ctx(std::make_unique<SilentPrompter>());
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("side.html")));
    if (!page.open(QIODevice::WriteOnly)) return 1;
    page.write("<html><head><title>Nordlys AS</title></head><body><h1>Nordlys</h1></body></html>");
    page.close();
    Server server(dir.path());
    WriteBrowserSettings(ctx.config(), {server.Url("side.html"), QString(), true});

    // The program's start: the module's windows made; the web engine stays out.
    ToolsSubsystem tools;
    const double start = bench::Seconds([&] { tools.MakeWindows(nullptr); });
    std::printf("%-50s %8.4f s, web engine loaded: %s\n", "at program start (windows made)", start,
                WebEngineMapped() ? "YES" : "no");

    auto openAndLoad = [&] {
        OpenWebAddress(server.Url("side.html"));
        WaitFor([&] { return tools.Browser() && tools.Browser()->Title() == "Nordlys AS"; });
    };
    auto close = [&] {
        tools.Browser()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    const double first = bench::Seconds(openAndLoad);
    std::printf("%-50s %8.3f s (target <= 1 s)%s\n", "first use (engine loaded, page shown)", first,
                first <= 1.0 ? "" : "  ** OVER **");
    close();
    double later = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        later = std::min(later, bench::Seconds(openAndLoad));
        close();
    }
    // The embedded browser alone, in a plain widget.
    double bare = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        bare = std::min(bare, bench::Seconds([&] {
                            QWidget holder;
                            Result<BrowserEngine*> engine = MakeBrowserEngine(&holder);
                            if (!engine) bench::Check(Status(engine.error()));
                            holder.show();
                            (*engine)->Navigate(QUrl(server.Url("side.html")));
                            WaitFor([&] { return (*engine)->Title() == "Nordlys AS"; });
                        }));
    }
    // The target is the time itself; the ratio says what the window adds to the browser.
    std::printf("%-50s %8.3f s | browser alone %8.3f s | ratio %.2f (target <= 1 s)%s\n",
                "browser window opened again, page shown", later, bare,
                bare > 0 ? later / bare : 0.0, later <= 1.0 ? "" : "  ** OVER **");
    tools.DestroyWindows();
    return 0;
}
