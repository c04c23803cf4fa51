// The main window: panels and buttons by rights and hide keys, the height,
// the status bar, the menus, the commands that exist now and the ones that
// say they come later, and files dropped on it.
#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <map>

#include "AppTestSupport.h"
#include "app/ui/MainWindow.h"
#include "app/ui/MainWindowCommands.h"
#include "frame/WindowRegistry.h"
#include "tools/WebAddress.h"

using namespace frame;
using namespace ui;
using namespace app_ui;

namespace {

// Every command whose window is not built yet must show exactly this text. Tests compare
// Messages() with a one-element vector of it, so a second message or other wording fails.
const QString kLater = QStringLiteral("Varlokken 6: Kommer i en senere versjon");
// Rights text in the "key=letters;" form, with CRLF after each entry, giving R on company and
// orders. In the cases below it shows the Standard and Sale panels with one button each, besides
// the Tool panel.
const QString kCompaniesAndOrders = QStringLiteral("company=R;\r\norders=R;\r\n");

// The order matters: ShownPanels walks this vector, so each EXPECT_EQ on panels checks order as
// well as membership. NewRecord is left out because a company key governs it, not rights or hide
// keys.
const std::vector<MainPanel> kSevenPanels = {
    MainPanel::Standard, MainPanel::Sale,    MainPanel::Purchase, MainPanel::Project,
    MainPanel::Asset,    MainPanel::Account, MainPanel::Tool};

// Each test sets the log-on state before it builds or shows a window, because the show sequence is
// where rights and hide keys are read.
class MainWindowTest : public AppTest {
  protected:
    // Only flips AdminMode and leaves UserRights as they were; the admin cases do not depend on
    // the rights text.
    void AsAdministrator() { ctx_.logon().AdminMode = true; }
    // Clears AdminMode first, so a loop that was administrator in an earlier pass gets a limited
    // user here.
    void AsUser(const QString& rights) {
        ctx_.logon().AdminMode = false;
        ctx_.logon().UserRights = rights;
    }
    // The window after its show sequence, recording what it asks the desktop to open.
    std::unique_ptr<MainWindow> ShownWindow() {
        // The opener is installed before RunShowSequence, so nothing the window opens reaches the
        // real desktop. It records the target and reports success. It captures this, so the window
        // must not outlive the fixture.
        auto window = std::make_unique<MainWindow>();
        window->SetShellOpener([this](const QString& target) {
            opened_ << target;
            return true;
        });
        window->RunShowSequence();
        return window;
    }
    // Returns the shown panels in kSevenPanels order, skipping hidden ones, so that vector
    // equality checks order as well.
    std::vector<MainPanel> ShownPanels(const MainWindow& window) const {
        std::vector<MainPanel> shown;
        for (MainPanel panel : kSevenPanels)
            if (window.PanelShown(panel)) shown.push_back(panel);
        return shown;
    }
    // Buttons are looked up by caption in the order MainPanelRule lists them. The result can be
    // compared directly with an expected caption list.
    QStringList ShownButtons(const MainWindow& window, MainPanel panel) const {
        QStringList shown;
        for (const PanelButtonRule& button : MainPanelRule(panel).buttons)
            if (window.ButtonShown(button.caption)) shown << button.caption;
        return shown;
    }

    // Grows across every ShownWindow call in a test and is never cleared, so later checks count
    // from the earlier entries.
    QStringList opened_;
};

// With AdminMode on, every rule button of all seven panels is shown, and each panel has a hide
// button.
TEST_F(MainWindowTest, AdministratorSeesEveryPanelAndButton) {
    AsAdministrator();
    auto window = ShownWindow();
    EXPECT_EQ(ShownPanels(*window), kSevenPanels);
    for (MainPanel panel : kSevenPanels) {
        QStringList all;
        for (const PanelButtonRule& button : MainPanelRule(panel).buttons) all << button.caption;
        EXPECT_EQ(ShownButtons(*window, panel), all);
        EXPECT_NE(window->HideButton(panel), nullptr);
    }
    EXPECT_FALSE(window->PanelShown(MainPanel::NewRecord));  // "ShowNewPanel" is off
    // The document id field belongs to the administrator's window; DocumentIdField below drives it
    // through returnPressed.
    EXPECT_FALSE(window->DocumentIdField()->isHidden());
}

// Each case lists the shown panels with their buttons in rule order. Panels that are absent from
// the map must be hidden.
TEST_F(MainWindowTest, PanelsAndButtonsFollowTheRights) {
    struct Case {
        const char* name;
        QString rights;
        // std::map iterates in ascending MainPanel value, and expectedPanels is built from that
        // iteration.
        std::map<MainPanel, QStringList> shown;  // the panels shown, with their buttons
    };
    // The Tool panel and all six of its buttons appear in every case, even with no rights at all.
    const QStringList tools = {"Filer",     "PDF-mappe",       "Kalkulator",
                               "Nettleser", kTfmButtonCaption, "WEB"};
    // Garbage rights text must give the same result as empty rights. An A on items without read on
    // products still shows two Purchase buttons. The project panel's always-shown buttons need
    // only the document read right.
    const std::vector<Case> cases = {
        {"no rights at all", "", {{MainPanel::Tool, tools}}},
        {"garbage rights text", "%%%;;==\r\nnonsense", {{MainPanel::Tool, tools}}},
        {"companies and orders",
         kCompaniesAndOrders,
         {{MainPanel::Standard, {"Fir&maer"}},
          {MainPanel::Sale, {"&Ordre"}},
          {MainPanel::Tool, tools}}},
        {"documents only: the always-shown buttons of the project panel",
         "document=R;\r\n",
         {{MainPanel::Project, {"&Dokumenter", "Vareuttak", "Avvik"}}, {MainPanel::Tool, tools}}},
        {"admin on items without reading products",
         "items=A;\r\npo=R;\r\n",
         {{MainPanel::Purchase, {"&Innkjøp", "Varetransaksjoner"}}, {MainPanel::Tool, tools}}},
        {"users entry with read right",
         "users=R;\r\n",
         {{MainPanel::Asset, {"Personal", "Sertifikater"}}, {MainPanel::Tool, tools}}},
    };
    // A fresh window per case, because rights take effect only in the show sequence. SCOPED_TRACE
    // labels any failure with the case name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AsUser(c.rights);
        auto window = ShownWindow();
        std::vector<MainPanel> expectedPanels;
        for (const auto& [panel, buttons] : c.shown) expectedPanels.push_back(panel);
        EXPECT_EQ(ShownPanels(*window), expectedPanels);
        for (const auto& [panel, buttons] : c.shown)
            EXPECT_EQ(ShownButtons(*window, panel), buttons);
    }
}

// ShowNewPanel=1 in the company ini shows the new-record row for a user with no rights, while Tool
// stays the only one of the seven panels shown.
TEST_F(MainWindowTest, NewRecordRowShowsByTheCompanyIniForAnyUser) {
    AsUser("");
    SetCompanyKey("ShowNewPanel", "1");
    auto window = ShownWindow();
    EXPECT_TRUE(window->PanelShown(MainPanel::NewRecord));
    EXPECT_EQ(ShownPanels(*window), std::vector<MainPanel>{MainPanel::Tool});
    // New-record buttons are found by their hint, and each tooltip must equal that hint.
    for (const PanelButtonRule& button : MainPanelRule(MainPanel::NewRecord).buttons) {
        ASSERT_NE(window->Button(button.hint), nullptr) << button.hint.toStdString();
        EXPECT_EQ(window->Button(button.hint)->toolTip(), button.hint);
    }
    EXPECT_EQ(window->Button("WEB")->toolTip(), "Varlokken på WEB");
}

// Hide keys in the user ini hide panels even for an administrator. The height with two panels
// hidden is the baseline for the later comparisons.
TEST_F(MainWindowTest, HideKeysHidePanelsRegardlessOfRightsAndAllModulesBringsThemBack) {
    AsAdministrator();
    SetUserKey("HideToolPanel", "1");
    SetUserKey("HideSalePanel", "1");
    auto window = ShownWindow();
    EXPECT_FALSE(window->PanelShown(MainPanel::Tool));
    EXPECT_FALSE(window->PanelShown(MainPanel::Sale));
    const int withoutTwo = window->ComputedHeight();

    // A hide button hides its panel, writes its key and shrinks the window.
    window->HideButton(MainPanel::Account)->click();
    EXPECT_FALSE(window->PanelShown(MainPanel::Account));
    // The hide button writes its panel's hideKey as "1" at once, before any later show sequence.
    EXPECT_EQ(UserKey("HideAccountPanel"), "1");
    EXPECT_LT(window->ComputedHeight(), withoutTwo);

    // "Alle moduler" writes "0" to each of the seven hide keys and shows the panels again. The
    // window must then be taller than with two panels hidden.
    window->Action("Alle moduler")->trigger();
    EXPECT_EQ(ShownPanels(*window), kSevenPanels);
    for (MainPanel panel : kSevenPanels) EXPECT_EQ(UserKey(MainPanelRule(panel).hideKey), "0");
    EXPECT_GT(window->ComputedHeight(), withoutTwo);
    EXPECT_EQ(window->Action("Alle moduler")->shortcut(), QKeySequence("Ctrl+A"));

    // The keys hold for the next show sequence.
    auto again = ShownWindow();
    EXPECT_EQ(ShownPanels(*again), kSevenPanels);
}

// "Alle moduler" clears hide keys but does not grant rights. Only Standard, Sale and Tool come
// back, and a button outside those rights, such as KASSE, stays hidden.
TEST_F(MainWindowTest, AllModulesKeepsPanelsTheRightsForbid) {
    AsUser(kCompaniesAndOrders);
    SetUserKey("HideStdPanel", "1");
    auto window = ShownWindow();
    EXPECT_FALSE(window->PanelShown(MainPanel::Standard));
    window->Action("Alle moduler")->trigger();
    EXPECT_EQ(ShownPanels(*window),
              (std::vector<MainPanel>{MainPanel::Standard, MainPanel::Sale, MainPanel::Tool}));
    EXPECT_FALSE(window->ButtonShown("KASSE"));
}

// ComputedHeight changes by exactly a panel's sizeHint height. For example, turning the new-record
// row on adds its height, turning it off returns exactly to the baseline, and hiding Tool
// subtracts Tool's height.
TEST_F(MainWindowTest, HeightIsTheSumOfTheShownPanelsAndTogglesWithTheNewRecordRow) {
    AsAdministrator();
    auto window = ShownWindow();
    const int without = window->ComputedHeight();
    const int toolPanel = window->Panel(MainPanel::Tool)->sizeHint().height();

    // UpdateViewMenu syncs the check mark with the ini. It is called before each isChecked check,
    // because triggering the action alone is not relied on to update it.
    window->UpdateViewMenu();
    EXPECT_FALSE(window->Action("Ny knapperad")->isChecked());
    window->Action("Ny knapperad")->trigger();
    // The "Ny knapperad" toggle writes the shared company key STANDARD/ShowNewPanel, not a user
    // key.
    EXPECT_EQ(ctx_.config().ReadKey("STANDARD", "ShowNewPanel"), "1");
    EXPECT_TRUE(window->PanelShown(MainPanel::NewRecord));
    EXPECT_EQ(window->ComputedHeight(),
              without + window->Panel(MainPanel::NewRecord)->sizeHint().height());
    window->UpdateViewMenu();
    EXPECT_TRUE(window->Action("Ny knapperad")->isChecked());

    window->Action("Ny knapperad")->trigger();
    EXPECT_EQ(ctx_.config().ReadKey("STANDARD", "ShowNewPanel"), "0");
    EXPECT_FALSE(window->PanelShown(MainPanel::NewRecord));
    EXPECT_EQ(window->ComputedHeight(), without);

    window->HidePanel(MainPanel::Tool);
    EXPECT_EQ(window->ComputedHeight(), without - toolPanel);
}

// The window is built without the show sequence, so the test can show that "Avvik" stays disabled
// until RunShowSequence enables it.
TEST_F(MainWindowTest, ShowSequenceLogsSetsTheStatusBarAndEnablesDeviations) {
    AsAdministrator();
    ctx_.logon().CurrentUserName = "ola";
    ctx_.logon().CurrentServer = "lager.srv";
    ctx_.logon().CurrentRealName = "Ola Nordmann";
    MainWindow window;
    EXPECT_FALSE(window.Button("Avvik")->isEnabled());
    window.RunShowSequence();
    EXPECT_TRUE(window.Button("Avvik")->isEnabled());
    // The status bar text is "user@server", three spaces, then the real name.
    EXPECT_EQ(window.StatusBarText(), "ola@lager.srv   Ola Nordmann");
    const QStringList log = LogMessages();
    // indexOf returns -1 when the message is absent. The ASSERT stops the test before the end
    // message is compared against -1.
    const qsizetype start = log.indexOf("Viser hovedmeny");
    ASSERT_GE(start, 0);
    EXPECT_GT(log.indexOf("Ferdig å vise hovedmeny"), start);

    ctx_.logon().CurrentRealName.clear();
    window.RefreshStatusBar();
    // With an empty real name, the three spaces after the address stay.
    EXPECT_EQ(window.StatusBarText(), "ola@lager.srv   ");
}

// A limited user first, so that the full panel set after reconnecting proves the show sequence ran
// again with the new log-on.
TEST_F(MainWindowTest, ConnectToDatabaseRunsTheLogOnAndShowsTheWindowAgain) {
    AsUser(kCompaniesAndOrders);
    auto window = ShownWindow();
    EXPECT_FALSE(window->PanelShown(MainPanel::Account));
    int calls = 0;
    // The handler gets the main window as its parent. Returning true makes the window run its show
    // sequence again, so the new AdminMode and user reach the panels and the status bar.
    window->SetReconnectHandler([&](QWidget* parent) {
        ++calls;
        EXPECT_EQ(parent, window.get());
        ctx_.logon().AdminMode = true;  // the new log-on found no users row
        ctx_.logon().CurrentUserName = "kari";
        ctx_.logon().CurrentServer = "srv2";
        return true;
    });
    window->Action("Koble til database")->trigger();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ShownPanels(*window), kSevenPanels);
    EXPECT_EQ(window->StatusBarText(), "kari@srv2   ");
}

// One window is reused across rights changes. The Tools menu's enabled state is recomputed each
// time the Database menu emits aboutToShow, not fixed at construction. R on users alone is not
// enough; RA is needed.
TEST_F(MainWindowTest, ToolsMenuOnlyWithTheAdministratorRightOnUsers) {
    const std::vector<std::pair<QString, bool>> cases = {{"", false},
                                                         {kCompaniesAndOrders, false},
                                                         {"users=R;\r\n", false},
                                                         {"users=RA;\r\n", true}};
    MainWindow window;
    QMenu* tools = window.Menu("Verktøy");
    ASSERT_NE(tools, nullptr);
    for (const auto& [rights, enabled] : cases) {
        SCOPED_TRACE(rights.toStdString());
        AsUser(rights);
        emit window.Menu("Database")->aboutToShow();
        EXPECT_EQ(tools->isEnabled(), enabled);
    }
    AsAdministrator();
    // UpdateDatabaseMenu is called directly here, with the same effect the aboutToShow signal had
    // above.
    window.UpdateDatabaseMenu();
    EXPECT_TRUE(tools->isEnabled());
}

// Each menu's actions, submenu entries included, must match these captions in this exact order.
// Menu(title) also finds submenus such as "Avansert" and "POS".
TEST_F(MainWindowTest, EveryMenuItemIsPresentWithItsCaption) {
    MainWindow window;
    const std::map<QString, QStringList> menus = {
        {"Database", {"Koble til database", "Verktøy"}},
        {"Verktøy",
         {"Kjør SQL ...", "Kjør SQL fra fil", "Importer i fra Varlokken 4", "Administratormodus",
          "Backup av alle tabeller databasen og brukere", "Backup av tabell",
          "Hent konfigurasjonsfil (sevrante.ini) fra server"}},
        {"Vis", {"Aktiviteter", "SQL-vindu", "Alle moduler", "Ny knapperad"}},
        {"Oppsett",
         {"Mapper", "Epost", "Nettleser", "WEB-mappe", "Avansert", "Varlokken Oppsett", "POS",
          "Endre passord"}},
        {"Avansert",
         {"Oppstart", "FTP-server", "Oppsett sikkerhetskopi", "Automatisk Dokumentimport",
          "Tabelloppsett", "Grupper"}},
        {"POS", {"Håndterminal", "Kvitteringsskriver", "Kasse"}},
        {"Hjelp", {"Systeminformasjon", "Oppgrader programmet fra internett"}},
    };
    for (const auto& [title, items] : menus) {
        QMenu* menu = window.Menu(title);
        ASSERT_NE(menu, nullptr) << title.toStdString();
        QStringList captions;
        for (QAction* action : menu->actions()) captions << action->text();
        EXPECT_EQ(captions, items) << title.toStdString();
    }
}

// No dead clicks: every item and button whose window comes later says so, once.
TEST_F(MainWindowTest, TargetsOfLaterVersionsSaySo) {
    // Each listed menu item must show kLater exactly once. Events are cleared before each trigger,
    // so messages from earlier items do not count.
    AsAdministrator();
    auto window = ShownWindow();
    const QStringList items = {"Importer i fra Varlokken 4",
                               "Aktiviteter",
                               "Mapper",
                               "WEB-mappe",
                               "Automatisk Dokumentimport",
                               "Håndterminal",
                               "Kvitteringsskriver",
                               "Kasse"};
    for (const QString& item : items) {
        SCOPED_TRACE(item.toStdString());
        prompter_->ClearEvents();
        ASSERT_NE(window->Action(item), nullptr);
        window->Action(item)->trigger();
        EXPECT_EQ(Messages(), std::vector<QString>{kLater});
    }
    // Every rule button of every panel. New-record buttons go in by hint, because Button finds
    // them by hint.
    QStringList buttons;
    for (const PanelRule& rule : MainPanelRules())
        for (const PanelButtonRule& button : rule.buttons)
            buttons << (rule.panel == MainPanel::NewRecord ? button.hint : button.caption);
    // These six do real work and leave the list. Buttons such as Fir&maer, which open registered
    // windows in the next test, stay in and must give kLater here.
    for (const QString& done :
         QStringList{"Filer", "PDF-mappe", "WEB", "Personal", "Ny ansatt", "Nettleser"})
        buttons.removeAll(done);
    for (const QString& caption : buttons) {
        SCOPED_TRACE(caption.toStdString());
        prompter_->ClearEvents();
        window->Button(caption)->click();
        EXPECT_EQ(Messages(), std::vector<QString>{kLater});
    }
    // None of the later-version targets may reach the desktop opener.
    EXPECT_TRUE(opened_.isEmpty());
}

// A button opens the window registered under its name; the new-record row asks for the
// list's "Ny" command, and "Hovedmeny" of any window shows the main window.
TEST_F(MainWindowTest, ButtonsShowTheRegisteredWindows) {
    // Each recorder notes the window name with its argument: empty for a plain opening, "new" from
    // the new-record row. Expected order equals click order.
    AsAdministrator();
    auto window = ShownWindow();
    QStringList shown;
    const QStringList names = {"CompanyListForm", "ContactListForm", "ProductListForm",
                               "MailSetupForm",   "BrowserForm",     "BrowserSettingsForm",
                               "SystemInfoForm"};
    for (const QString& name : names)
        RegisterWindow(name, [&shown, name](const QString& argument) {
            shown << name + "(" + argument + ")";
        });
    // Actions and buttons with the same text are told apart, because Action searches menu items
    // and Button searches panel buttons.
    window->Action("Epost")->trigger();  // "Oppsett" › "Epost": the mail setup
    window->Button("Fir&maer")->click();
    window->Button("&Kontakter")->click();
    window->Button("&Vareregister")->click();
    window->Button("Nytt firma")->click();
    window->Button("Ny vare")->click();
    window->Button("Nettleser")->click();            // the browser window
    window->Action("Nettleser")->trigger();          // "Oppsett" › "Nettleser": its settings
    window->Action("Systeminformasjon")->trigger();  // "Hjelp" › "Systeminformasjon"
    // The recorders are replaced before the locals they reference go out of scope, and before
    // ShowWindow below needs the real showing.
    for (const QString& name : names) RegisterWindow(name, WindowShower());
    EXPECT_EQ(shown,
              (QStringList{"MailSetupForm()", "CompanyListForm()", "ContactListForm()",
                           "ProductListForm()", "CompanyListForm(new)", "ProductListForm(new)",
                           "BrowserForm()", "BrowserSettingsForm()", "SystemInfoForm()"}));
    EXPECT_TRUE(Messages().empty());

    window->hide();
    // The main window is found under the name "MainWindow", so "Hovedmeny" elsewhere can bring it
    // back after hide().
    EXPECT_TRUE(ShowWindow("MainWindow"));
    EXPECT_TRUE(window->isVisible());
}

// A user with RA on users can switch administrator mode on from the menu.
TEST_F(MainWindowTest, AdministratorModeItemTurnsItOn) {
    AsUser("users=RA;\r\n");
    MainWindow window;
    window.Action("Administratormodus")->trigger();
    EXPECT_TRUE(ctx_.logon().AdminMode);
}

// Empty text and "0" do nothing. A valid positive number reaches the later-version message.
// Non-numeric text gives an error that quotes the input.
TEST_F(MainWindowTest, DocumentIdField) {
    AsAdministrator();
    auto window = ShownWindow();
    const std::vector<std::pair<QString, std::vector<QString>>> cases = {
        {"", {}},
        {"0", {}},
        {"42", {kLater}},
        {"4x2", {"FEIL: \"4x2\" er ikke et gyldig heltall."}},
    };
    for (const auto& [text, messages] : cases) {
        SCOPED_TRACE(text.toStdString());
        prompter_->ClearEvents();
        window->DocumentIdField()->setText(text);
        emit window->DocumentIdField()->returnPressed();
        EXPECT_EQ(Messages(), messages);
    }
}

// "Filer" opens sevrantepath("data\\docs"). "PDF-mappe" opens the company key's value exactly as
// written, trailing slash included.
TEST_F(MainWindowTest, FilesAndPdfFolderOpenInTheShell) {
    AsAdministrator();
    QTemporaryDir pdf;
    SetCompanyKey("PDF-mappe", pdf.path() + "/");
    auto window = ShownWindow();
    window->Button("Filer")->click();
    window->Button("PDF-mappe")->click();
    EXPECT_EQ(opened_, QStringList({ctx_.config().sevrantepath("data\\docs"), pdf.path() + "/"}));
    EXPECT_TRUE(Messages().empty());

    // With an empty key, the error is shown and opened_ stays at the two earlier entries.
    SetCompanyKey("PDF-mappe", "");
    window->Button("PDF-mappe")->click();
    EXPECT_EQ(opened_.size(), 2);
    EXPECT_EQ(Messages(), std::vector<QString>{"FEIL: PDF-mappe er ikke satt opp."});

    // Only a folder: a program or a missing path named there is never handed on.
    const QString program = pdf.path() + "/start.sh";
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString& notAFolder : {program, QString("/srv/finnes-ikke/")}) {
        prompter_->ClearEvents();
        SetCompanyKey("PDF-mappe", notAFolder);
        window->Button("PDF-mappe")->click();
        EXPECT_EQ(opened_.size(), 2);
        EXPECT_EQ(Messages(), std::vector<QString>{"FEIL: Finner ikke mappen " + notAFolder});
    }
}

// WebPortalAddress gives the same result whether or not the base ends in "/". The query
// percent-encodes every reserved byte: space becomes %20, "+" becomes %2B, and "æ" becomes its
// UTF-8 bytes %C3%A6. A password containing "&vluser=admin" therefore stays inside the vlpasswd
// value.
TEST_F(MainWindowTest, WebAddressEncodesNameAndPasswordAndIsNeverLogged) {
    const struct {
        QString user, password, expected;
    } cases[] = {
        {"ola", "hemmelig", "https://portal.example/vl/?vluser=ola&vlpasswd=hemmelig"},
        {"ola nord", "p&w=1 ?#%æ",
         "https://portal.example/vl/?vluser=ola%20nord&vlpasswd=p%26w%3D1%20%3F%23%25%C3%A6"},
        {"a+b", "x&vluser=admin",
         "https://portal.example/vl/?vluser=a%2Bb&vlpasswd=x%26vluser%3Dadmin"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebPortalAddress("https://portal.example/vl", c.user, c.password), c.expected);
        EXPECT_EQ(WebPortalAddress("https://portal.example/vl/", c.user, c.password), c.expected);
        // The portal reads back exactly what was sent.
        const QUrlQuery query(QUrl(c.expected).query(QUrl::FullyEncoded));
        EXPECT_EQ(query.queryItemValue("vluser", QUrl::FullyDecoded), c.user);
        EXPECT_EQ(query.queryItemValue("vlpasswd", QUrl::FullyDecoded), c.password);
    }

    AsAdministrator();
    // Verbose logging is on, so the checks below show that even the detailed log names neither the
    // password, the parameter nor the host.
    ctx_.log().SetVerbose(true);
    ctx_.logon().CurrentUserName = "ola nord";
    ctx_.logon().CurrentUserPasswd = "p&w=1 ?#%æ";
    SetUserKey("VarlokkenWEB", "https://portal.example/vl");
    auto window = ShownWindow();
    window->Button("WEB")->click();
    // cases[1] holds the same user and password set on the log-on above.
    EXPECT_EQ(opened_, QStringList{cases[1].expected});
    EXPECT_FALSE(LogMentions("p&w"));
    EXPECT_FALSE(LogMentions("vlpasswd"));
    EXPECT_FALSE(LogMentions("portal.example"));
    EXPECT_TRUE(Messages().empty());

    // A desktop that cannot open it: the failure is told without the address.
    window->SetShellOpener([](const QString&) { return false; });
    window->Button("WEB")->click();
    EXPECT_EQ(Messages(), std::vector<QString>{"FEIL: Kan ikke åpne Varlokken på WEB"});
    EXPECT_FALSE(LogMentions("vlpasswd"));

    // The user's choice of the program's own browser window.
    prompter_->ClearEvents();
    // StandardNettleser=1 sends the address to the program's own browser window, registered under
    // this, instead of the opener.
    SetUserKey("StandardNettleser", "1");
    QStringList inWindow;
    tools::SetBrowserWindow(this, [&inWindow] {
        inWindow << tools::ShownAddress();
        return true;
    });
    window->Button("WEB")->click();
    // The registration and the shown address are removed right after the click, so they do not
    // reach later tests.
    tools::RemoveBrowserWindow(this);
    tools::SetShownAddress(QString());
    EXPECT_EQ(inWindow, QStringList{cases[1].expected});
    EXPECT_EQ(opened_, QStringList{cases[1].expected});  // the desktop got nothing more
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(LogMentions("vlpasswd"));
}

// A single drop is handled entry by entry. One failure does not stop the rest, and a non-file URL
// is skipped without a log line or a message.
TEST_F(MainWindowTest, DroppedFilesAreHandedOverOneByOne) {
    AsAdministrator();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString readable = dir.filePath("faktura 17.pdf");
    {
        QFile file(readable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 test");
    }
    const QString missing = dir.filePath("borte.txt");
    const QString folder = dir.filePath("mappe");
    ASSERT_TRUE(QDir().mkpath(folder));
    auto window = ShownWindow();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(readable), QUrl::fromLocalFile(missing),
                  QUrl::fromLocalFile(folder), QUrl("https://example.com/x.pdf")});
    // The event is sent through a QObject pointer, because QWidget::event is protected while
    // QObject::event is public; virtual dispatch still reaches the window's handler.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: QApplication only delivers drops of a drag it runs itself.
    static_cast<QObject*>(window.get())->event(&drop);

    // The drop is accepted even though some of its entries fail.
    EXPECT_TRUE(drop.isAccepted());
    // The log line gives the path, then the file name and size; 13 is the length of the text
    // written above.
    EXPECT_TRUE(
        LogMentions("Fil sluppet på hovedvinduet: " + readable + " (faktura 17.pdf, 13 byte"));
    EXPECT_TRUE(LogMentions("Fil sluppet på hovedvinduet: " + missing));
    EXPECT_TRUE(LogMentions("FEIL: kan ikke lese filen " + missing));
    EXPECT_FALSE(LogMentions("FEIL: kan ikke lese filen " + readable));
    EXPECT_FALSE(LogMentions("example.com"));
    // Messages follow drop order. A folder fails the read like a missing file, and the message
    // starts "Kan" where the log line starts "kan".
    EXPECT_EQ(Messages(), (std::vector<QString>{"FEIL: Kan ikke lese filen " + missing,
                                                "FEIL: Kan ikke lese filen " + folder}));
}

// Storing the local ini files on the server asks first. With No, there is no message and nothing
// happens.
TEST_F(MainWindowTest, IniFilesGoToTheServerOnlyAfterTheUserAgrees) {
    MainWindow window;
    prompter_->No();
    window.Action("Hent konfigurasjonsfil (sevrante.ini) fra server")->trigger();
    ASSERT_EQ(prompter_->events().size(), 1u);
    EXPECT_EQ(prompter_->events()[0].text,
              "Lagre lokale inifiler på serveren? Serverens kopi blir overskrevet.");
    // Default No: pressing Enter at the question does not overwrite the server's copy.
    EXPECT_FALSE(prompter_->events()[0].defaultYes);
    EXPECT_TRUE(Messages().empty());

    // Yes without a connection: told that nothing was stored.
    prompter_->Yes();
    window.Action("Hent konfigurasjonsfil (sevrante.ini) fra server")->trigger();
    // Yes without a database connection reports that nothing was stored.
    EXPECT_EQ(Messages(), std::vector<QString>{"FEIL: Inifilene ble ikke lagret på serveren."});
}

// Pictures of the window for people to look at: written when
// VARLOKKEN_SCREENSHOT_DIR names a folder.
TEST_F(MainWindowTest, RendersForAdministratorAndLimitedUser) {
    // When the variable is empty, the windows are still rendered and checked, just not saved.
    const QString folder = qEnvironmentVariable("VARLOKKEN_SCREENSHOT_DIR");
    const std::vector<std::pair<QString, QString>> users = {
        {"main-admin.png", ""}, {"main-limited.png", kCompaniesAndOrders}};
    for (const auto& [file, rights] : users) {
        // The administrator render turns the new-record row on and the limited render turns it
        // off, so the two images show both layouts.
        SetCompanyKey("ShowNewPanel", rights.isEmpty() ? "1" : "0");
        if (rights.isEmpty()) {
            AsAdministrator();
        } else {
            AsUser(rights);
        }
        ctx_.logon().CurrentUserName = "ola";
        ctx_.logon().CurrentServer = "localhost";
        ctx_.logon().CurrentRealName = "Ola Nordmann";
        MainWindow window;
        // Shown before the sequence and events processed after it, so the layout has settled
        // before grab().
        window.show();
        window.RunShowSequence();
        QApplication::processEvents();
        const QImage image = window.grab().toImage();
        EXPECT_FALSE(image.isNull());
        // The grabbed image must be as tall as the window itself.
        EXPECT_EQ(image.height(), window.height());
        if (!folder.isEmpty()) {
            EXPECT_TRUE(image.save(folder + "/" + file));
        }
        window.close();
    }
}

}  // namespace
