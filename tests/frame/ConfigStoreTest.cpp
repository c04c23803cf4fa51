// The configuration store: the company-ini location, the file header, the
// switch to the per-user ini, key reads, window positions with the geometry
// stack, and folder look-ups.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "frame/AppContext.h"

using namespace frame;

namespace {

// Each test gets its own temporary home and context, with logging on. The command-line user "kari"
// names the per-user ini and is written as CREATED_USER.
class ConfigStoreTest : public ::testing::Test {
  protected:
    ConfigStoreTest() : ctx_(std::make_unique<testsupport::ScriptedPrompter>()) {
        ctx_.log().SetLoggingOn(true);
        ctx_.config().SetCommandLineUser("kari");
    }
    ConfigStore& store() { return ctx_.config(); }
    // OnDisk loads the file afresh, so a check sees only what a flush wrote and not the store's
    // memory.
    IniFile OnDisk(const QString& path) {
        IniFile ini;
        ini.Load(path);
        return ini;
    }
    QString Etc() const { return home_.Base() + "etc/sevrante.ini"; }
    // OpenCompany opens whichever ini FindCompanyIni picks, so each test starts from the same
    // search.
    void OpenCompany() { store().OpenCompanyIni(store().FindCompanyIni(home_.WorkDir())); }

    TempHome home_;
    AppContext ctx_;
};

TEST_F(ConfigStoreTest, CompanyIniIsInTheWorkingDirectoryElseInEtc) {
    // With no sevrante.ini in the working directory, the search falls back to etc/ under the base
    // and creates that folder. A file in the working directory wins. A relative name is made
    // absolute against it, and IniFolder ends in a slash.
    EXPECT_EQ(store().FindCompanyIni(home_.WorkDir()), Etc());
    EXPECT_TRUE(QFileInfo(home_.Base() + "etc").isDir());

    TempHome::Write(home_.WorkDir() + "/sevrante.ini", "[STANDARD]\nLogToFile=1\n");
    EXPECT_EQ(store().FindCompanyIni(home_.WorkDir()), home_.WorkDir() + "/sevrante.ini");
    store().OpenCompanyIni("sevrante.ini");  // made absolute
    EXPECT_EQ(store().CompanyIniPath(), home_.WorkDir() + "/sevrante.ini");
    EXPECT_EQ(store().IniFolder(), home_.WorkDir() + "/");
    EXPECT_TRUE(store().ReadIniBool("LogToFile"));
}

TEST_F(ConfigStoreTest, NewIniGetsCreatedAndModifiedHeaderReopeningOnlyModified) {
    OpenCompany();
    // The first flush writes INI_SELF with a CREATED_ and a MODIFIED_ key for each of the seven
    // names.
    ASSERT_EQ(store().FlushConfigFile(), ConfigStore::FlushResult::Written);
    IniFile first = OnDisk(Etc());
    for (const char* key : {"TIME", "NAME", "PROGRAM", "USER", "INIVERSION", "BUILD", "LOGIN"}) {
        EXPECT_TRUE(first.HasKey("INI_SELF", QString("CREATED_") + key)) << key;
        EXPECT_TRUE(first.HasKey("INI_SELF", QString("MODIFIED_") + key)) << key;
    }
    EXPECT_EQ(first.Value("INI_SELF", "CREATED_NAME"), Etc());
    EXPECT_EQ(first.Value("INI_SELF", "CREATED_USER"), "kari");
    EXPECT_EQ(first.Value("INI_SELF", "CREATED_INIVERSION"), "5.54");
    EXPECT_EQ(first.Value("INI_SELF", "CREATED_BUILD"), "732");
    EXPECT_TRUE(first.Value("INI_SELF", "CREATED_LOGIN").startsWith("LOGIN: "));
    EXPECT_TRUE(first.Value("INI_SELF", "CREATED_LOGIN").contains("  node: "));
    // The current section starts as STANDARD.
    EXPECT_EQ(store().CurrentSection(), "STANDARD");

    // Reopened by a later start: the CREATED_ keys stay as they were.
    TempHome::Write(Etc(),
                    QString(TempHome::Read(Etc()))
                        .replace(first.Value("INI_SELF", "CREATED_TIME"), "01.01.2000 00:00:00")
                        .toUtf8());
    AppContext later(std::make_unique<testsupport::ScriptedPrompter>());
    later.config().SetCommandLineUser("ola");
    later.config().OpenCompanyIni(Etc());
    later.config().FlushConfigFile();
    IniFile second = OnDisk(Etc());
    EXPECT_EQ(second.Value("INI_SELF", "CREATED_TIME"), "01.01.2000 00:00:00");
    EXPECT_EQ(second.Value("INI_SELF", "CREATED_USER"), "kari");
    EXPECT_EQ(second.Value("INI_SELF", "MODIFIED_USER"), "ola");
}

TEST_F(ConfigStoreTest, KeyReadsGiveEmptyZeroOrFalseWhenMissingOrMalformed) {
    // Missing keys read as empty, 0, false or 0.0. Key names ignore case ("n" finds N). "4x" is
    // not a number and reads as 0. "$1F" is hex 31, "2,5" reads as 2.5, and both 1 and True are
    // true.
    TempHome::Write(Etc(),
                    "[STANDARD]\nN=42\nBad=4x\nHex=$1F\nF=2,5\nB=1\nT=True\nZ=0\n[Other]\nN=7\n");
    OpenCompany();
    EXPECT_EQ(store().ReadIniString("missing"), "");
    EXPECT_EQ(store().ReadIniInteger("missing"), 0);
    EXPECT_FALSE(store().ReadIniBool("missing"));
    EXPECT_EQ(store().ReadIniFloat("missing"), 0.0);
    EXPECT_EQ(store().ReadIniInteger("n"), 42);
    EXPECT_EQ(store().ReadIniInteger("Bad"), 0);
    EXPECT_EQ(store().ReadIniInteger("Hex"), 31);
    EXPECT_EQ(store().ReadIniFloat("F"), 2.5);
    EXPECT_TRUE(store().ReadIniBool("B"));
    EXPECT_TRUE(store().ReadIniBool("T"));
    EXPECT_FALSE(store().ReadIniBool("Z"));

    // SelectSection also ignores case. Writes go to the selected section until RestoreSection
    // brings back STANDARD.
    store().SelectSection("other");
    EXPECT_EQ(store().ReadIniInteger("N"), 7);
    store().WriteIniBool("Flag", true);
    store().WriteIniInteger("Count", -3);
    store().RestoreSection();
    EXPECT_EQ(store().CurrentSection(), "STANDARD");
    EXPECT_EQ(store().ReadKey("Other", "Flag"), "1");
    EXPECT_EQ(store().ReadKey("Other", "Count"), "-3");
    // Writes change memory only until the next flush.
    EXPECT_FALSE(OnDisk(Etc()).HasKey("Other", "Flag"));
    store().FlushConfigFile();
    EXPECT_EQ(OnDisk(Etc()).Value("Other", "Flag"), "1");
}

TEST_F(ConfigStoreTest, UserIniHoldsKeysBetweenOpenAndClose) {
    OpenCompany();
    // Opening the per-user ini flushes the company ini and switches to etc/kari.INI. Keys are not
    // shared between the two files. An inner open and close pair is counted, so the inner close
    // stays in the per-user ini. Only the outer close writes it, header included, and switches
    // back.
    store().WriteIniString("Company", "yes");
    store().OpenUserIni();
    EXPECT_EQ(store().ConfigFileName(), home_.Base() + "etc/kari.INI");
    EXPECT_EQ(store().ReadIniString("Company"), "");
    store().WriteIniString("LastInputStr", "Oslo");
    // A nested pair stays in the per-user ini.
    store().OpenUserIni();
    store().CloseUserIni();
    EXPECT_EQ(store().ReadIniString("LastInputStr"), "Oslo");
    store().CloseUserIni();
    EXPECT_EQ(store().ConfigFileName(), Etc());
    EXPECT_EQ(store().ReadIniString("Company"), "yes");
    EXPECT_EQ(store().ReadIniString("LastInputStr"), "");
    // Opening the per-user ini flushed the company ini; closing it wrote the per-user one.
    EXPECT_EQ(OnDisk(Etc()).Value("STANDARD", "Company"), "yes");
    IniFile user = OnDisk(home_.Base() + "etc/kari.INI");
    EXPECT_EQ(user.Value("STANDARD", "LastInputStr"), "Oslo");
    EXPECT_TRUE(user.HasKey("INI_SELF", "CREATED_TIME"));
}

TEST_F(ConfigStoreTest, UserNameRule) {
    // UserName follows logon.CurrentUserName, which starts as the command-line user. A context
    // with no user given falls back to USER, read when UserName is called.
    LogonValues& logon = ctx_.logon();
    EXPECT_EQ(store().UserName(), "kari");  // "--user"
    EXPECT_EQ(logon.CurrentUserName, "kari");
    logon.CurrentUserName = "OLA";  // the log-on
    EXPECT_EQ(store().UserName(), "OLA");

    AppContext other(std::make_unique<testsupport::ScriptedPrompter>());
    home_.Set("USER", "systembruker");
    EXPECT_EQ(other.config().UserName(), "systembruker");
}

TEST_F(ConfigStoreTest, ReadOnlyCompanyIniIsNeverWrittenAndKeepsChangesInMemory) {
    // With a read-only company ini, every flush and the close report ReadOnly, and the file's
    // bytes never change. The writes stay in memory, including the FOLDERS key that sevrantepath
    // notes.
    TempHome::Write(Etc(), "[STANDARD]\nA=1\n");
    const QByteArray before = TempHome::Read(Etc());
    QFile::setPermissions(Etc(), QFile::ReadOwner | QFile::ReadGroup);
    OpenCompany();
    EXPECT_TRUE(store().CompanyIniReadOnly());
    store().WriteIniString("A", "2");
    EXPECT_EQ(store().sevrantepath("tmp"), home_.Base() + "tmp/");
    EXPECT_EQ(store().FlushConfigFile(), ConfigStore::FlushResult::ReadOnly);
    store().OpenUserIni();
    store().CloseUserIni();
    EXPECT_EQ(store().ReadIniString("A"), "2");
    EXPECT_EQ(store().ReadKey("FOLDERS", "tmp_folder"), home_.Base() + "tmp/");
    EXPECT_EQ(store().CloseCompanyIni(), ConfigStore::FlushResult::ReadOnly);
    EXPECT_EQ(TempHome::Read(Etc()), before);
}

TEST_F(ConfigStoreTest, UnwritableIniFolderKeepsEverythingInMemory) {
    // With etc removed, every flush fails and both inis work from memory: the per-user key
    // survives a close and reopen. The failure is logged only once.
    OpenCompany();
    QDir(home_.Base() + "etc").removeRecursively();  // the folder is gone
    store().WriteIniString("A", "2");
    EXPECT_EQ(store().FlushConfigFile(), ConfigStore::FlushResult::Failed);
    EXPECT_EQ(store().FlushConfigFile(), ConfigStore::FlushResult::Failed);
    store().OpenUserIni();
    store().WriteIniString("Personal", "x");
    store().CloseUserIni();
    store().OpenUserIni();
    EXPECT_EQ(store().ReadIniString("Personal"), "x");
    store().CloseUserIni();
    EXPECT_EQ(store().ReadIniString("A"), "2");
    EXPECT_EQ(store().CloseCompanyIni(), ConfigStore::FlushResult::Failed);
    // The failure was logged once, not at every attempt.
    EXPECT_EQ(ctx_.log().Lines().filter("kan ikke lagre " + Etc()).size(), 1);
}

TEST_F(ConfigStoreTest, WithoutCompanyIniEverythingStaysInMemory) {
    // With no company ini opened, a flush reports InMemory and nothing lands in the work folder.
    store().WriteIniString("A", "1");
    store().OpenUserIni();
    store().WriteIniString("LastInputStr", "x");
    store().CloseUserIni();
    store().OpenUserIni();
    EXPECT_EQ(store().ReadIniString("LastInputStr"), "x");
    store().CloseUserIni();
    EXPECT_EQ(store().ReadIniString("A"), "1");
    EXPECT_EQ(store().FlushConfigFile(), ConfigStore::FlushResult::InMemory);
    EXPECT_TRUE(QDir(home_.Path("work")).isEmpty());
}

// ------------------------------------------------------------ window positions

struct PositionCase {
    const char* name;
    // The record is written into kari.INI under VINDU-Test before the company ini opens.
    const char* record;  // the stored "VINDU-Test" section body, or "" for none
    // option goes in as RestoreWindowPos's option and comes back holding the stored Diverse text.
    QString option;
    WindowPlacement expected;
    QString diverse;
};

class RestoreWindowPos : public ConfigStoreTest,
                         public ::testing::WithParamInterface<PositionCase> {};

// Each restore pushes a geometry, and LastGeometry must match the placement returned.
TEST_P(RestoreWindowPos, PlacesTheWindowOnTheDesktop) {
    const PositionCase& c = GetParam();
    if (*c.record)
        TempHome::Write(home_.Base() + "etc/kari.INI", QByteArray("[VINDU-Test]\n") + c.record);
    OpenCompany();
    const WindowPlacement designed{30, 40, 800, 600, false};
    QString option = c.option;
    const WindowPlacement placed =
        store().RestoreWindowPos(designed, DesktopSize{1920, 1080}, "Test", option);
    EXPECT_EQ(placed.left, c.expected.left);
    EXPECT_EQ(placed.top, c.expected.top);
    EXPECT_EQ(placed.width, c.expected.width);
    EXPECT_EQ(placed.height, c.expected.height);
    EXPECT_EQ(placed.maximized, c.expected.maximized);
    EXPECT_EQ(option, c.diverse);
    const Geometry last = store().LastGeometry();
    EXPECT_EQ(last.left, placed.left);
    EXPECT_EQ(last.width, placed.width);
    EXPECT_EQ(last.height, placed.height);
    EXPECT_EQ(last.top, placed.top);
}

// The designed size is 800×600 on a 1920×1080 desktop. With no record the window goes to 0,0. A
// Left of 5000 and Top of 3000 are pulled in to 1920-800=1120 and 1080-600=480. A stored width of
// 1000 gives 920, and a missing Top gives 0. OnlyPos takes the stored position but keeps the
// designed size. A zero or negative size keeps the designed one, and Maximized is kept along with
// the position.
INSTANTIATE_TEST_SUITE_P(
    Records, RestoreWindowPos,
    ::testing::Values(
        PositionCase{"FirstShow", "", "", {0, 0, 800, 600, false}, ""},
        PositionCase{"Stored",
                     "Left=100\nTop=50\nWidth=1000\nHeight=700\nMaximized=0\nDiverse=3\n",
                     "",
                     {100, 50, 1000, 700, false},
                     "3"},
        PositionCase{
            "BeyondTheDesktop", "Left=5000\nTop=3000\n", "", {1120, 480, 800, 600, false}, ""},
        PositionCase{
            "BeyondWithStoredSize", "Left=5000\nWidth=1000\n", "", {920, 0, 1000, 600, false}, ""},
        PositionCase{"OnlyPos",
                     "Left=10\nTop=20\nWidth=1000\nHeight=700\n",
                     "OnlyPos",
                     {10, 20, 800, 600, false},
                     ""},
        PositionCase{
            "ZeroSizeKeepsDesigned", "Width=0\nHeight=-5\n", "", {0, 0, 800, 600, false}, ""},
        PositionCase{"Maximized", "Maximized=1\nLeft=1\nTop=2\n", "", {1, 2, 800, 600, true}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Restoring the dialog pushes its geometry on top of the main window's. SaveWindowPos writes
// VINDU-Dialog into the per-user ini and pops back to the main geometry. The caller's section and
// file are restored after the switch.
TEST_F(ConfigStoreTest, SaveWindowPosWritesTheRecordAndPopsTheGeometryStack) {
    OpenCompany();
    store().SelectSection("TFM");
    QString option;
    store().RestoreWindowPos(WindowPlacement{0, 0, 640, 480}, DesktopSize{1920, 1080}, "MainForm6",
                             option);
    const Geometry main = store().LastGeometry();
    QString dialogOption = "OnlyPos";
    store().RestoreWindowPos(WindowPlacement{0, 0, 260, 100}, DesktopSize{1920, 1080}, "Dialog",
                             dialogOption);
    EXPECT_EQ(store().LastGeometry().width, 260);
    EXPECT_EQ(store().PreviousGeometry().width, main.width);

    store().SaveWindowPos(WindowPlacement{11, 22, 300, 120, false}, "Dialog", "detalj=2");
    EXPECT_EQ(store().LastGeometry().width, main.width);  // back to the main window
    // The caller's section is untouched by the switch to the per-user ini and back.
    EXPECT_EQ(store().CurrentSection(), "TFM");
    EXPECT_EQ(store().ConfigFileName(), Etc());

    IniFile user = OnDisk(home_.Base() + "etc/kari.INI");
    EXPECT_EQ(user.Value("VINDU-Dialog", "Left"), "11");
    EXPECT_EQ(user.Value("VINDU-Dialog", "Top"), "22");
    EXPECT_EQ(user.Value("VINDU-Dialog", "Width"), "300");
    EXPECT_EQ(user.Value("VINDU-Dialog", "Height"), "120");
    EXPECT_EQ(user.Value("VINDU-Dialog", "Maximized"), "0");
    EXPECT_EQ(user.Value("VINDU-Dialog", "Diverse"), "detalj=2");

    QString again;
    // The saved record is read back: position 11 and Diverse "detalj=2".
    const WindowPlacement placed = store().RestoreWindowPos(
        WindowPlacement{0, 0, 260, 100}, DesktopSize{1920, 1080}, "Dialog", again);
    EXPECT_EQ(placed.left, 11);
    EXPECT_EQ(again, "detalj=2");
}

// ------------------------------------------------------------------- folders

TEST_F(ConfigStoreTest, SevrantepathCreatesFoldersInsideTheBaseOnly) {
    // An empty name gives the base folder. Backslashes become slashes with a trailing slash, the
    // folder is created, and its path is stored as FOLDERS/<name>_folder. The creation is logged
    // once. "bin" gets a path but no folder.
    OpenCompany();
    EXPECT_EQ(store().sevrantepath(""), home_.Base());

    EXPECT_EQ(store().sevrantepath("data\\docs"), home_.Base() + "data/docs/");
    EXPECT_TRUE(QFileInfo(home_.Base() + "data/docs").isDir());
    EXPECT_EQ(OnDisk(Etc()).Value("FOLDERS", "data\\docs_folder"), home_.Base() + "data/docs/");
    EXPECT_TRUE(ctx_.log().Lines().filter("kv_reg.sevrantepath(data\\docs): Lager mappen").size() ==
                1);

    EXPECT_EQ(store().sevrantepath("bin"), home_.Base() + "bin/");
    EXPECT_FALSE(QFileInfo(home_.Base() + "bin").exists());

    const QString outside = home_.Path("elsewhere/pdf");
    // A path set outside the base is stored with a trailing slash and returned as is, but not
    // created.
    store().SetFolderPath("export\\pdf", outside);
    EXPECT_EQ(store().ReadKey("FOLDERS", "export\\pdf_folder"), outside + "/");
    EXPECT_EQ(store().sevrantepath("export\\pdf"), outside + "/");
    EXPECT_FALSE(QFileInfo(outside).exists());

    // A key set in a section of its own: SetFolderPath leaves the current section alone.
    store().SelectSection("Smtp");
    // SetFolderPath writes into FOLDERS without changing the current section.
    store().SetFolderPath("tmp", home_.Base() + "tmp");
    EXPECT_EQ(store().CurrentSection(), "Smtp");
}

TEST_F(ConfigStoreTest, FolderThatCannotBeCreatedIsLoggedAndTheLookUpGoesOn) {
    OpenCompany();
    // A file in the way of the folder still yields the path. It logs one FEIL line and counts one
    // error.
    TempHome::Write(home_.Base() + "archive", "a file where the folder should be");
    EXPECT_EQ(store().sevrantepath("archive\\old"), home_.Base() + "archive/old/");
    EXPECT_EQ(ctx_.log().Lines().filter("FEIL: [mkdirsafe:").size(), 1);
    EXPECT_EQ(ctx_.log().ErrorCount(), 1);
}

TEST_F(ConfigStoreTest, ProgramTextFilesLieBesideTheIniFiles) {
    OpenCompany();
    // The text files are named after the program file and lie in the ini folder, with .txt and
    // .txl extensions.
    store().SetProgramPath("/opt/varlokken/bin/varlokken");
    EXPECT_EQ(store().ProgramTextFile(), home_.Base() + "etc/varlokken.txt");
    EXPECT_EQ(store().ProgramTextListFile(), home_.Base() + "etc/varlokken.txl");
}

}  // namespace

#include "frame/SetupKeys.h"

namespace {

TEST_F(ConfigStoreTest, SetupKeyReaders) {
    // OrganisationNumber returns the stored text, or with true only its digits. The start time
    // 7:30 is set on today's date. The unreadable "sen" makes WorkEndToday about the current time.
    TempHome::Write(Etc(),
                    "[STANDARD]\nFirma_OrgNr=NO 987 654 321 MVA\nArbeid_ArbeidstidStart=7:30\n"
                    "Arbeid_ArbeidstidSlutt=sen\n");
    OpenCompany();
    EXPECT_EQ(OrganisationNumber(store()), "NO 987 654 321 MVA");
    EXPECT_EQ(OrganisationNumber(store(), true), "987654321");
    EXPECT_EQ(WorkStartToday(store()), QDateTime(QDate::currentDate(), QTime(7, 30)));
    EXPECT_LE(qAbs(WorkEndToday(store()).secsTo(QDateTime::currentDateTime())), 60);
}

}  // namespace
