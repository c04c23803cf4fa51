// The system information window: the program's arguments, the machine's facts, the clicks
// that open files and folders, the shell switches that do nothing here, and the test page.
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTextDocumentFragment>

#include "../ToolsFixture.h"
#include "frame/WindowRegistry.h"
#include "print/PrintEngine.h"
#include "print/PrintRun.h"
#include "tools/SystemFacts.h"
#include "tools/ui/SystemInfoForm.h"

using namespace print;
using namespace tools;
using namespace tools_ui;

namespace {

class SystemInfoFormTest : public ToolsFixture {
  protected:
    // A label's text as the user reads it.
    static QString ShownText(QLabel* label) {
        // Rich label text is turned into plain text, and its non-breaking spaces (U+00A0) into
        // ordinary ones, so checks compare what the user reads.
        return QTextDocumentFragment::fromHtml(label->text())
            .toPlainText()
            .replace(QChar(0xA0), QLatin1Char(' '));
    }
    static void DoubleClick(QWidget* widget) {
        // Sends a left double-click at (2,2) straight to the widget; it is handled before
        // sendEvent returns.
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &click);
    }
};

TEST_F(SystemInfoFormTest, TheProgramTabListsTheArguments) {
    {
        // This form is built in its own scope with no program arguments, so a label named
        // Parametere says so and no list exists. The form is destroyed before the next one is
        // built.
        SystemInfoForm form;
        auto* none = form.findChild<QLabel*>("Parametere");
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->text(), "Ingen parametere til programmet");
        EXPECT_EQ(form.findChild<QListWidget*>("Parametere"), nullptr);
    }
    // With one argument, the same name now belongs to a list holding that argument.
    ctx_.commandLine() = ParseCommandLine({"--debug"});
    SystemInfoForm form;
    auto* list = form.findChild<QListWidget*>("Parametere");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "--debug");
    EXPECT_EQ(form.windowTitle(), "Systeminformasjon");
    QStringList tabs;
    // Collects the seven tab titles in order.
    for (int i = 0; i < form.Tabs()->count(); ++i) tabs << form.Tabs()->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Program", "Filer og mapper", "Windows", "Tavlepunkt", "Varlokken",
                                 "Spesial", "Rapport"}));
}

TEST_F(SystemInfoFormTest, TheSystemTabShowsTheMachinesMemoryAndFiles) {
    SystemInfoForm form;
    const MemoryStatus memory = ReadMemoryStatus();
    // Memory is shown in KB, and only the first three characters of the total are compared.
    EXPECT_TRUE(form.findChild<QLabel*>("Minne")->text().endsWith(" KB"));
    EXPECT_TRUE(
        form.findChild<QLabel*>("Minne")->text().startsWith(KilobytesText(memory.totalKb).left(3)));
    // Memory in use is shown as one to three digits, a space and a percent sign.
    EXPECT_TRUE(QRegularExpression("^\\d{1,3} %$")
                    .match(form.findChild<QLabel*>("Minne i bruk")->text())
                    .hasMatch());
    EXPECT_EQ(form.findChild<QLabel*>("Lmhosts")->text(), "Finnes ikke på dette systemet");
    ASSERT_NE(form.Item("Hosts"), nullptr);
    EXPECT_EQ(ShownText(form.Item("Hosts")), "/etc/hosts");
    // Clicking a file's item opens it, and Opened returns what was asked to open.
    form.Click("Hosts");
    EXPECT_EQ(Opened(), QStringList{"/etc/hosts"});
}

TEST_F(SystemInfoFormTest, TheLogOpensWithTheLinesOfThisRun) {
    // A line is logged before the form is built, and the opened log file is checked to hold it.
    ctx_.log().WriteLog("Arbeid i dag");
    SystemInfoForm form;
    form.Click("Loggfil");
    EXPECT_EQ(Opened(), QStringList{ctx_.log().FilePath()});
    EXPECT_TRUE(QString::fromUtf8(TempHome::Read(ctx_.log().FilePath())).contains("Arbeid i dag"));
}

TEST_F(SystemInfoFormTest, TheFoldersOpenOnTheDesktop) {
    SystemInfoForm form;
    form.Click("Datamappe");
    form.Click("Programdata");
    form.Click("Midlertidige filer");
    // Each goes to a handler of its own, started at once: they may arrive in any order.
    QStringList opened = Opened(3);
    opened.sort();
    QStringList expected{ctx_.config().sevrantepath("data"), home_.Path("appdata"),
                         home_.Path("systmp")};
    expected.sort();
    EXPECT_EQ(opened, expected);
}

// The companion program starts only from the folder that holds the program: a "bin_folder"
// key (a shared company ini can set it) naming another folder with a program in it is not
// followed.
TEST_F(SystemInfoFormTest, TheCompanionProgramStartsOnlyFromTheProgramsOwnFolder) {
    ctx_.config().SetProgramPath(home_.Path("opt/varlokken/varlokken"));
    const QString planted = home_.Path("elsewhere/");
    const QString ran = home_.Path("ran.txt");
    // Writes a shell script that appends its word to ran.txt, then makes it readable, writable and
    // runnable by its owner only.
    auto program = [&](const QString& path, const QString& said) {
        TempHome::Write(path, QString("#!/bin/sh\necho %1 >> '%2'\n").arg(said, ran).toUtf8());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    program(planted + "tavlepunkt", "planted");
    // The bin folder is pointed at the planted script. The click must not run it, and reports the
    // file missing from the program's own folder, named with .exe.
    ctx_.config().SetFolderPath("bin", planted);
    SystemInfoForm form;
    form.Click("Tavlepunkt");
    EXPECT_EQ(
        prompter_->messages(),
        std::vector<QString>{"FEIL: Finner ikke " + home_.Path("opt/varlokken/tavlepunkt.exe")});

    // With a script in the program's own folder, the click runs it.
    program(home_.Path("opt/varlokken/tavlepunkt"), "own");
    form.Click("Tavlepunkt");
    // Polls up to 200 times at 25 ms, five seconds in all, for the started script to write its
    // file. A file holding only "own" shows the planted script never ran.
    for (int i = 0; i < 200 && !QFile::exists(ran); ++i) QThread::msleep(25);
    EXPECT_EQ(TempHome::Read(ran), "own\n");
}

TEST_F(SystemInfoFormTest, AnIniEditedBesideTheWindowIsReadWhenItGetsTheFocusBack) {
    ConfigStore& config = ctx_.config();
    config.WriteIniString("Firma_Navn", "Nordlys AS");
    SystemInfoForm form;
    form.Click("Inifil");
    EXPECT_EQ(Opened(), QStringList{config.CompanyIniPath()});
    IniFile ini;
    ASSERT_TRUE(ini.Load(config.CompanyIniPath()));
    EXPECT_EQ(ini.Value("STANDARD", "Firma_Navn"), "Nordlys AS");
    ini.SetValue("STANDARD", "Firma_Navn", "Nordlys Elektro AS");
    // Sleeps 20 ms before saving, so the save comes after the write the form loaded.
    QThread::msleep(20);
    ASSERT_TRUE(ini.Save(config.CompanyIniPath()));
    // A WindowActivate event, as when the window gets the focus back, makes the form read the
    // company ini again.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&form, &activate);
    EXPECT_EQ(config.ReadIniString("Firma_Navn"), "Nordlys Elektro AS");
}

TEST_F(SystemInfoFormTest, TheShellSwitchesStayUnusableHere) {
    SystemInfoForm form;
    form.show();
    EXPECT_FALSE(form.SwitchPanel()->isEnabled());
    // The panel starts disabled, and a double-click on the title label enables it. Even so, each
    // of the six switches stays disabled and unchecked, with the tooltip as the reason.
    DoubleClick(form.TitleLabel());
    EXPECT_TRUE(form.SwitchPanel()->isEnabled());
    ASSERT_EQ(form.Switches().size(), 6u);
    for (QCheckBox* box : form.Switches()) {
        EXPECT_FALSE(box->isEnabled()) << box->text().toStdString();
        EXPECT_EQ(box->toolTip(), "Ikke tilgjengelig på dette systemet");
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_EQ(form.findChild<QLabel*>("Brytertips")->text(), "Ikke tilgjengelig på dette systemet");
    form.hide();
}

TEST_F(SystemInfoFormTest, TheTestPageIsPreviewedAndPrinted) {
    PrintEngine::Reset();
    QString previewed;
    // Registers a PrintForm window for this test. Opening it records the title the print engine
    // holds, which is how the preview's title is checked.
    RegisterWindow("PrintForm", this,
                   [&previewed](const QString&) { previewed = Engine().PrintTitle(); });
    SystemInfoForm form;
    form.Click("Rapportgenerator");
    EXPECT_EQ(previewed, "Test utskrift");
    EXPECT_EQ(ShownText(form.Item("Rapportgenerator")), "Varlokken utskrift 6.12  08.10.2012");

    // Printed on the program's own PDF printer, without a dialog.
    ctx_.config().WriteIniString("PDF-mappe", home_.Path("pdf") + "/");
    // Skriver_VisDialog is set to 1, yet PrintTestPage still writes the file named by the title
    // into the PDF folder. More than 1000 bytes shows a page was drawn, and a failure prints how
    // many messages the prompter got.
    ctx_.config().WriteIniString("Skriver_VisDialog", "1");
    QDir().mkpath(home_.Path("pdf"));
    form.PrintTestPage();
    EXPECT_TRUE(QFileInfo(home_.Path("pdf/Test utskrift.PDF")).size() > 1000)
        << prompter_->messages().size();
    // Unregistered so later tests do not reach this test's capture.
    UnregisterWindow("PrintForm", this);
}

TEST_F(SystemInfoFormTest, TheVersionsOpenTheirPagesThroughTheUsersBrowser) {
    SystemInfoForm form;
    form.Click("Versjon");
    form.Click("Databaseversjon");
    // The two pages open in the order they were clicked: the program's site first, then the
    // database connector docs.
    EXPECT_EQ(Opened(2),
              QStringList({"https://www.varlokken.no/", "https://mariadb.com/docs/connectors/"}));
}

}  // namespace
