// Pictures of the system information's tabs, the browser settings and the browser window on
// a served page, for looking at them: written when VARLOKKEN_RENDER_DIR names a folder.
#include <QElapsedTimer>
#include <QTabWidget>

#include "../ToolsFixture.h"
#include "HttpTestServer.h"
#include "data/DataModule.h"
#include "tools/BrowserSettings.h"
#include "tools/WebAddress.h"
#include "tools/ui/BrowserForm.h"
#include "tools/ui/BrowserSettingsForm.h"
#include "tools/ui/SystemInfoForm.h"
#include "tools/ui/ToolsSubsystem.h"

using namespace tools;
using namespace tools_ui;

namespace {

class ToolsWindowsRenderTest : public ToolsFixture {};

TEST_F(ToolsWindowsRenderTest, SystemInformationSettingsAndBrowser) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    ctx_.logon().CurrentUserName = QStringLiteral("kari");
    // The arguments and user name fill the program tab.
    ctx_.commandLine() = ParseCommandLine({"--debug", "--user", "kari"});

    SystemInfoForm info;
    info.show();
    // The switches are enabled so their tab is drawn in use.
    info.EnableSwitches();
    // One file name per tab, in the tabs' order.
    const char* names[] = {"program", "files",    "system", "companion",
                           "product", "switches", "report"};
    for (int tab = 0; tab < info.Tabs()->count(); ++tab) {
        info.Tabs()->setCurrentIndex(tab);
        QApplication::processEvents();
        EXPECT_TRUE(info.grab().save(folder + "/systeminfo-" + names[tab] + ".png"));
    }
    info.hide();

    WriteBrowserSettings(ctx_.config(),
                         {"https://www.nordlys.no/", "https://portal.nordlys.no", true});
    BrowserSettingsForm settings;
    settings.show();
    QApplication::processEvents();
    EXPECT_TRUE(settings.grab().save(folder + "/browser-settings.png"));
    settings.close();

    HttpTestServer server;
    server.Put("side.html",
               "<html><head><title>Nordlys AS</title></head><body style='font-family:sans-serif'>"
               "<h1>Nordlys Elektro AS</h1><p>Velkommen til v&aring;re nettsider.</p>"
               "<ul><li>Service</li><li>Installasjon</li></ul></body></html>");
    // The command line is cleared before the tools subsystem is built.
    ctx_.commandLine() = CommandLine();
    data::DataModule dm;  // the subsystem's other windows stand on its tables
    ToolsSubsystem tools;
    // Makes the subsystem's windows, so that opening the served page's address shows it in the
    // subsystem's browser window.
    tools.MakeWindows(nullptr);
    ASSERT_TRUE(OpenWebAddress(server.Url("side.html")));
    BrowserForm* browser = tools.Browser();
    ASSERT_NE(browser, nullptr);
    browser->showNormal();
    browser->resize(900, 560);
    QElapsedTimer clock;
    clock.start();
    // Waits up to 30 s, processing events 50 ms at a time, until the page title shows the load is
    // done.
    while (browser->Title() != "Nordlys AS" && clock.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Painting follows the load.
    clock.restart();
    while (clock.elapsed() < 1500) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(browser->grab().save(folder + "/browser.png"));
    // The windows are destroyed and the shown address cleared, so neither outlives the test.
    tools.DestroyWindows();
    SetShownAddress(QString());
}

}  // namespace
