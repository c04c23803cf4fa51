// The browser window with the real embedded browser: a page served on the loopback shown and
// its title read back from the browser, addresses without a scheme, local files, a host that
// does not answer; and the web engine loaded only when the window is first shown.
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>

#include "../ToolsFixture.h"
#include "HttpTestServer.h"
#include "data/DataModule.h"
#include "frame/WindowRegistry.h"
#include "tools/WebAddress.h"
#include "tools/ui/BrowserForm.h"
#include "tools/ui/BrowserModule.h"
#include "tools/ui/ToolsSubsystem.h"

using namespace tools;
using namespace tools_ui;

namespace {

bool WebEngineMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

class BrowserFormTest : public ToolsFixture {
  protected:
    BrowserFormTest() {
        server_.Put("side.html",
                    "<html><head><title>Hei fra Varlokken</title></head><body>Side</body></html>");
        tools_.MakeWindows(nullptr);
    }
    ~BrowserFormTest() override {
        tools_.DestroyWindows();
        SetShownAddress(QString());
    }
    // Waits for the page load the browser window reports; false when none came.
    bool WaitForPage(bool* ok = nullptr) {
        BrowserForm* form = tools_.Browser();
        if (!form) return false;
        bool loaded = false;
        QMetaObject::Connection c =
            QObject::connect(form, &BrowserForm::PageLoaded, [&](bool result) {
                loaded = true;
                if (ok) *ok = result;
            });
        QElapsedTimer clock;
        clock.start();
        while (!loaded && clock.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        QObject::disconnect(c);
        return loaded;
    }
    // Waits until the browser reports `title`.
    bool WaitForTitle(const QString& title) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            if (tools_.Browser() && tools_.Browser()->Title() == title) return true;
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return false;
    }

    HttpTestServer server_;
    // The subsystem's other windows stand on the data module's tables (not opened here).
    data::DataModule dm_;
    ToolsSubsystem tools_;
};

TEST_F(BrowserFormTest, APageIsShownAndItsTitleRead) {
    EXPECT_FALSE(WebEngineMapped());  // nothing of the browser before its window
    SetUserKey("StandardNettleser", "1");
    // Without a scheme: a web address.
    const QString address = server_.Url("side.html").mid(QStringLiteral("http://").size());
    ASSERT_TRUE(OpenWebAddress(address));
    ASSERT_NE(tools_.Browser(), nullptr);
    EXPECT_TRUE(tools_.Browser()->isVisible());
    EXPECT_TRUE(tools_.Browser()->isMaximized());
    EXPECT_EQ(tools_.Browser()->windowTitle(), "Sevrante nettleser");
    ASSERT_TRUE(WaitForTitle("Hei fra Varlokken")) << tools_.Browser()->Title().toStdString();
    EXPECT_TRUE(WebEngineMapped());
    EXPECT_TRUE(Opened(0).isEmpty());
    EXPECT_TRUE(prompter_->messages().empty());
}

TEST_F(BrowserFormTest, WithTheDesktopsBrowserTheWindowStaysClosed) {
    ASSERT_TRUE(OpenWebAddress(server_.Url("side.html")));
    EXPECT_EQ(Opened(), QStringList{server_.Url("side.html")});
    EXPECT_EQ(tools_.Browser(), nullptr);
    EXPECT_FALSE(BrowserModuleLoaded());
    EXPECT_FALSE(WebEngineMapped());
}

TEST_F(BrowserFormTest, TheButtonAsksForAHomePageAndALaterAddressReplacesIt) {
    SetUserKey("StandardNettleser", "1");
    prompter_->Input(server_.Url("side.html"));
    ASSERT_TRUE(ShowWindow("BrowserForm"));
    ASSERT_TRUE(WaitForTitle("Hei fra Varlokken"));
    EXPECT_EQ(UserKey("NettleserHjemmeside"), server_.Url("side.html"));

    // A local file.
    const QString file = home_.Path("lokal side.html");
    TempHome::Write(file, "<html><head><title>Lokal fil</title></head></html>");
    BrowserForm* first = tools_.Browser();
    ASSERT_TRUE(OpenWebAddress(QUrl::fromLocalFile(file).toString()));
    EXPECT_EQ(tools_.Browser(), first);  // the same window
    ASSERT_TRUE(WaitForTitle("Lokal fil"));
    // Closing destroys it; the button then shows the last handed address.
    first->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tools_.Browser(), nullptr);
    ASSERT_TRUE(ShowWindow("BrowserForm"));
    ASSERT_TRUE(WaitForTitle("Lokal fil"));
}

TEST_F(BrowserFormTest, AHostThatDoesNotAnswerGivesTheBrowsersErrorPage) {
    SetUserKey("StandardNettleser", "1");
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    ASSERT_TRUE(OpenWebAddress(QStringLiteral("http://127.0.0.1:%1/borte.html").arg(port)));
    bool ok = true;
    ASSERT_TRUE(WaitForPage(&ok));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(tools_.Browser()->isVisible());
    EXPECT_TRUE(prompter_->messages().empty());
    // The program goes on: the next address is shown.
    ASSERT_TRUE(OpenWebAddress(server_.Url("side.html")));
    ASSERT_TRUE(WaitForTitle("Hei fra Varlokken"));
}

TEST_F(BrowserFormTest, DownloadsAreLoggedWhenVerbose) {
    SetUserKey("StandardNettleser", "1");
    ctx_.log().SetVerbose(true);
    server_.Put("prisliste.zip", QByteArray(20000, 'x'));
    ASSERT_TRUE(OpenWebAddress(server_.Url("side.html")));
    ASSERT_TRUE(WaitForTitle("Hei fra Varlokken"));
    tools_.Browser()->Navigate(server_.Url("prisliste.zip"));
    QElapsedTimer clock;
    clock.start();
    while (!LogMessages().join('\n').contains("FERDIG NEDLASTET:") && clock.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const QStringList log = LogMessages();
    EXPECT_EQ(
        log.filter(QRegularExpression("^STARTER NEDLASTING: http://127\\.0\\.0\\.1:\\d+/")).size(),
        1)
        << log.join('\n').toStdString();
    EXPECT_EQ(
        log.filter(QRegularExpression("^FERDIG NEDLASTET: http://127\\.0\\.0\\.1:\\d+/")).size(),
        1);
    EXPECT_TRUE(tools_.Browser()->isVisible());
}

// A browser that cannot start: OpenWebAddress fails with the reason shown, leaves no empty
// window behind and hands the address to no one else; the "Nettleser" button says the same.
TEST_F(BrowserFormTest, ABrowserThatCannotStartIsAFailureWithItsReason) {
    SetUserKey("StandardNettleser", "1");
    const QString missing = home_.Path("ingen/varlokken_browser.so");
    home_.Set("VARLOKKEN_BROWSER_MODULE", missing);
    EXPECT_FALSE(OpenWebAddress(server_.Url("side.html")));
    EXPECT_EQ(tools_.Browser(), nullptr);
    EXPECT_EQ(prompter_->messages(),
              std::vector<QString>{"FEIL: Nettleseren kan ikke startes: fant ikke " + missing});
    EXPECT_TRUE(LogMessages().contains("FEIL: Nettleseren kan ikke startes: fant ikke " + missing));
    EXPECT_TRUE(ShowWindow("BrowserForm"));
    EXPECT_EQ(tools_.Browser(), nullptr);
    EXPECT_EQ(prompter_->messages().size(), 2u);

    // A file that is no module: the loader's own reason.
    prompter_->ClearEvents();
    const QString notAModule = home_.Path("ingen/tekst.so");
    TempHome::Write(notAModule, "ikke et bibliotek");
    home_.Set("VARLOKKEN_BROWSER_MODULE", notAModule);
    EXPECT_FALSE(OpenWebAddress(server_.Url("side.html")));
    ASSERT_EQ(prompter_->messages().size(), 1u);
    EXPECT_TRUE(prompter_->messages()[0].startsWith("FEIL: Nettleseren kan ikke startes: "))
        << prompter_->messages()[0].toStdString();
    EXPECT_TRUE(prompter_->messages()[0].contains(notAModule))
        << prompter_->messages()[0].toStdString();
    EXPECT_FALSE(BrowserModuleLoaded());
    EXPECT_TRUE(Opened(0).isEmpty());
}

}  // namespace
