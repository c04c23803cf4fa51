// Web addresses: how a typed address is read, which arguments the browser takes from the
// command line, where OpenWebAddress sends an address, and the browser window's start.
#include "ToolsFixture.h"
#include "tools/BrowserSettings.h"
#include "tools/WebAddress.h"

using namespace tools;

namespace {

// Adds only a teardown to the tools fixture, for the browser state these tests touch.
class WebAddressTest : public ToolsFixture {
  protected:
    ~WebAddressTest() override {
        SetShownAddress(QString());
        RemoveBrowserWindow(this);
    }
};

// Each typed text is paired with the URL WebUrlOf must give. Blanks around the text are dropped,
// and a bare host or host:port gets http. An upper-case scheme comes out lower-case, an absolute
// path becomes a file URL with its blank encoded as %20, and blank input gives an invalid URL.
TEST(WebUrlOf, ReadsTypedAddressesAsTheBrowserTakesThem) {
    struct Case {
        const char* typed;
        const char* url;  // empty: invalid
    };
    const Case cases[] = {
        {"www.firma.no", "http://www.firma.no"},
        {"  www.firma.no/side?a=1  ", "http://www.firma.no/side?a=1"},
        {"127.0.0.1:8000/side.html", "http://127.0.0.1:8000/side.html"},
        {"localhost:8000", "http://localhost:8000"},
        {"https://www.firma.no/", "https://www.firma.no/"},
        {"HTTP://www.firma.no/", "http://www.firma.no/"},
        {"file:///home/kari/side.html", "file:///home/kari/side.html"},
        {"/home/kari/min side.html", "file:///home/kari/min%20side.html"},
        {"about:blank", "about:blank"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        const QUrl url = WebUrlOf(QString::fromUtf8(c.typed));
        // The URL is fully encoded so the %20 can be compared, and an invalid URL maps to an empty
        // string to match the empty expectation. The typed text names the failing case.
        EXPECT_EQ(url.isValid() ? url.toString(QUrl::FullyEncoded) : QString(), c.url) << c.typed;
    }
}

TEST(ForeignArguments, LeaveTheProgramsOwnOptionsOut) {
    struct Case {
        QStringList arguments;
        QStringList foreign;
        bool withoutBorder;
    };
    const Case cases[] = {
        {{}, {}, false},
        {{"--debug", "--user", "kari", "-ip", "10.0.0.2"}, {}, false},
        {{"www.firma.no"}, {"www.firma.no"}, false},
        {{"--caption", "Butikk", "www.firma.no", "-f"}, {"www.firma.no", "-f"}, false},
        {{"www.firma.no", "kiosk"}, {"www.firma.no", "kiosk"}, true},
        {{"--debug", "www.firma.no", "--quit-after-start", "-x"}, {"www.firma.no", "-x"}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ForeignArguments(c.arguments), c.foreign) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(BrowserWithoutBorder(c.arguments), c.withoutBorder)
            << c.arguments.join(' ').toStdString();
    }
}

TEST_F(WebAddressTest, TheUsersChoiceSendsAnAddressToTheDesktopOrTheWindow) {
    int shown = 0;
    SetBrowserWindow(this, [&shown] { return ++shown > 0; });

    // Off (also when missing): the desktop's browser, and the window stays closed.
    EXPECT_TRUE(OpenWebAddress("https://www.firma.no/"));
    EXPECT_EQ(Opened(), QStringList{"https://www.firma.no/"});
    // A typed address without a scheme is a web address, not a file.
    EXPECT_TRUE(OpenWebAddress("www.bygg.no"));
    // The desktop gets the schemeless address as WebUrlOf reads it, with http in front.
    const QStringList desktop{"https://www.firma.no/", "http://www.bygg.no"};
    EXPECT_EQ(Opened(2), desktop);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(ShownAddress().isEmpty());

    // With the user's "StandardNettleser" key at 1, the window takes the address exactly as typed,
    // with no scheme added, and the desktop's record stays at its two targets.
    SetUserKey("StandardNettleser", "1");
    EXPECT_TRUE(OpenWebAddress("www.leverandor.no"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ShownAddress(), "www.leverandor.no");
    EXPECT_EQ(Opened(2), desktop);
    // A later address replaces what the window shows.
    EXPECT_TRUE(OpenWebAddress("https://www.firma.no/b"));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(ShownAddress(), "https://www.firma.no/b");
    EXPECT_TRUE(prompter_->messages().empty());
}

TEST_F(WebAddressTest, SettingsBelongToTheLoggedOnUserOnly) {
    // These are written while kari is logged on. Switching CurrentUserName to "ola" must give the
    // empty defaults, which shows the keys live in the per-user ini.
    WriteBrowserSettings(ctx_.config(), {"https://kari.no/", "https://portal.firma.no", true});
    EXPECT_TRUE(UsesOwnBrowser(ctx_.config()));
    ctx_.logon().CurrentUserName = QStringLiteral("ola");
    const BrowserSettings ola = ReadBrowserSettings(ctx_.config());
    EXPECT_TRUE(ola.homePage.isEmpty());
    EXPECT_TRUE(ola.webPortal.isEmpty());
    EXPECT_FALSE(ola.ownWindow);
    ctx_.logon().CurrentUserName = QStringLiteral("kari");
    const BrowserSettings kari = ReadBrowserSettings(ctx_.config());
    EXPECT_EQ(kari.homePage, "https://kari.no/");
    EXPECT_EQ(kari.webPortal, "https://portal.firma.no");
    EXPECT_TRUE(kari.ownWindow);
    // The company ini holds none of them.
    EXPECT_FALSE(QString::fromUtf8(TempHome::Read(ctx_.config().CompanyIniPath()))
                     .contains("StandardNettleser"));
}

TEST_F(WebAddressTest, TheStartAsksForAHomePageOnceAndRemembersIt) {
    prompter_->Input(QStringLiteral("www.kari.no"));
    BrowserStart start = StartOfBrowser();
    EXPECT_EQ(start.address, "www.kari.no");
    EXPECT_EQ(start.caption, "Sevrante nettleser");
    ASSERT_EQ(prompter_->events().size(), 1u);
    EXPECT_EQ(prompter_->events()[0].text, "Åpne nettside");
    EXPECT_EQ(UserKey("NettleserHjemmeside"), "www.kari.no");
    // Asked no more.
    EXPECT_EQ(StartOfBrowser().address, "www.kari.no");
    EXPECT_EQ(prompter_->events().size(), 1u);
    // A handed address goes before the home page, for the rest of the run.
    SetShownAddress(QStringLiteral("https://www.firma.no/x"));
    EXPECT_EQ(StartOfBrowser().address, "https://www.firma.no/x");
}

TEST_F(WebAddressTest, AnEmptyAnswerGivesTheDefaultHomePage) {
    prompter_->CancelInput();
    EXPECT_EQ(StartOfBrowser().address, kDefaultHomePage);
}

TEST_F(WebAddressTest, TheCommandLineGivesTheAddressAndTheCaption) {
    ctx_.commandLine() = ParseCommandLine({"--debug", "--caption", "Kiosk", "www.firma.no"});
    ctx_.log().SetVerbose(true);
    const BrowserStart start = StartOfBrowser();
    EXPECT_EQ(start.address, "www.firma.no");
    EXPECT_EQ(start.caption, "Kiosk");
    const QStringList log = LogMessages();
    EXPECT_TRUE(log.contains("PARAM_1: --debug")) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains("PARAM_4: www.firma.no"));
    EXPECT_TRUE(log.filter(QRegularExpression("^PARAM_0: .+")).size() == 1);
    EXPECT_EQ(log.filter(QRegularExpression("^BRUKER: kari \\(.*\\)$")).size(), 1);
    EXPECT_EQ(log.filter(QRegularExpression("^COMPUTER: .+")).size(), 1);
}

}  // namespace
