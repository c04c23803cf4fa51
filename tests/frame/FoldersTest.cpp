// The folder tree, the temporary-file clean-up, the text-file operations
// with their messages, and the file helpers.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "frame/AppContext.h"
#include "frame/FileOps.h"
#include "frame/Folders.h"
#include "frame/TextFile.h"

using namespace frame;

namespace {

// home_ is declared first, so the isolated home exists before ctx_ is built and before the
// constructor opens the company ini found under its work folder.
class FrameFiles : public ::testing::Test {
  protected:
    FrameFiles()
        : script_(new testsupport::ScriptedPrompter), ctx_(std::unique_ptr<Prompter>(script_)) {
        ctx_.log().SetLoggingOn(true);
        // ReadKey and SetFolderPath in the tests below act on this ini.
        ctx_.config().OpenCompanyIni(ctx_.config().FindCompanyIni(home_.WorkDir()));
    }
    ConfigStore& store() { return ctx_.config(); }
    Log& log() { return ctx_.log(); }
    // Setting the modification time two days back makes the file count as old for the system-temp
    // sweep. An ASSERT here returns from this helper only.
    static void MakeOld(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                     QFileDevice::FileModificationTime));
    }
    // Binding a Unix-domain socket leaves a socket node at path. The node stays on disk after
    // close, which gives the tests a file that is neither regular nor a link.
    static bool MakeSocket(const QString& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        // Rejecting a size equal to sun_path's length keeps at least one zero byte from the
        // value-initialised address as terminator. With a 108-byte sun_path, at most 107 path
        // bytes are accepted.
        if (native.size() >= qsizetype(sizeof(address.sun_path))) return false;
        memcpy(address.sun_path, native.constData(), native.size());
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        return bound;
    }

    TempHome home_;
    testsupport::ScriptedPrompter* script_;
    AppContext ctx_;
};

TEST_F(FrameFiles, CreateFolderTreeMakesEveryFolderWithItsKey) {
    // The program path decides bin_folder and doc_folder; both end up as siblings under
    // opt/varlokken, as checked below.
    store().SetProgramPath(home_.Path("opt/varlokken/bin/varlokken"));
    CreateFolderTree(store());
    for (const QString& name : FolderTreeNames()) {
        // Names use backslashes, for example "data\docs". The folder on disk uses slashes under
        // Base, while the key keeps the name as written and adds "_folder". Each stored path ends
        // in "/".
        const QString path = home_.Base() + QString(name).replace('\\', '/');
        EXPECT_TRUE(QFileInfo(path).isDir()) << name.toStdString();
        EXPECT_EQ(store().ReadKey("FOLDERS", name + "_folder"), path + "/");
    }
    EXPECT_TRUE(FolderTreeNames().contains(CompanionDataFolder));
    EXPECT_TRUE(FolderTreeNames().contains(CompanionTemplateFolder));
    EXPECT_EQ(FolderTreeNames().size(), 24);
    EXPECT_EQ(store().ReadKey("FOLDERS", "data\\docs_folder"), home_.Base() + "data/docs/");
    EXPECT_EQ(store().ReadKey("FOLDERS", "bin_folder"), home_.Path("opt/varlokken/bin/"));
    EXPECT_EQ(store().ReadKey("FOLDERS", "doc_folder"), home_.Path("opt/varlokken/doc/"));
    // There are 24 names but only 23 creations, because "etc" already existed in the temporary
    // home.
    EXPECT_EQ(log().Lines().filter(" Oppretter mappen ").size(), 23);  // "etc" was there
    EXPECT_EQ(log().ErrorCount(), 0);

    // Again over the existing tree: nothing to create, nothing counted as an error.
    const qsizetype lines = log().Lines().size();
    // The second run creates nothing, so the log gains no lines and no errors.
    CreateFolderTree(store());
    EXPECT_EQ(log().Lines().size(), lines);
    EXPECT_EQ(log().ErrorCount(), 0);
}

TEST_F(FrameFiles, MkdirsafeLogsSuccessAndFailure) {
    EXPECT_TRUE(mkdirsafe(log(), home_.Path("one")));
    EXPECT_TRUE(log().LastLine().endsWith(" Oppretter mappen " + home_.Path("one")));
    // The missing parent is not created, so the call fails and logs one counted FEIL line.
    EXPECT_FALSE(mkdirsafe(log(), home_.Path("missing/two")));
    EXPECT_TRUE(log().LastLine().endsWith(" FEIL: [mkdirsafe:2] kan ikke opprette mappen " +
                                          home_.Path("missing/two")));
    EXPECT_EQ(log().ErrorCount(), 1);
}

TEST_F(FrameFiles, DeleteTempFilesEmptiesTheProgramsTmpFolder) {
    // The returned path ends in a separator, which is why file names are appended directly.
    const QString tmp = store().sevrantepath("tmp");
    TempHome::Write(tmp + "Items.csv", "1;2");
    TempHome::Write(tmp + "sub/deeper/orders.txt", "x");
    TempHome::Write(tmp + "locked.txt", "x");
    // The read-only file must survive: the deletion does not change permissions to remove it, as
    // the check on WriteOwner below confirms.
    QFile::setPermissions(tmp + "locked.txt", QFile::ReadOwner);
    TempHome::Write(home_.Path("keep/outside.txt"), "must stay");
    // These links must go without their targets being touched: outside.txt still holds its text
    // afterwards, and neither link appears in the remaining entries.
    ASSERT_TRUE(QFile::link(home_.Path("keep/outside.txt"), tmp + "link.txt"));
    ASSERT_TRUE(QFile::link(home_.Path("keep"), tmp + "linkdir"));
    if (geteuid() == 0) {  // as root a file of another user can be made
        TempHome::Write(tmp + "theirs.txt", "x");
        // Giving the file to another uid and gid is only possible as root, hence the guard.
        ASSERT_EQ(::chown(QFile::encodeName(tmp + "theirs.txt").constData(), 65534, 65534), 0);
    }
    // Verbose mode lets the per-file "Sletter" detail lines reach the log.
    log().SetVerbose(true);

    // With false, only the program's tmp folder is handled and the system temporary folder is not
    // swept.
    DeleteTempFiles(store(), false);
    EXPECT_TRUE(QFileInfo(tmp).isDir());
    // What is left: the read-only file (never made writable to go) and another user's file.
    QStringList left{"locked.txt"};
    if (geteuid() == 0) left << "theirs.txt";
    // entryList sorts by name, so the expected list is in that order.
    EXPECT_EQ(
        QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        left);
    EXPECT_EQ(QFile::permissions(tmp + "locked.txt") & QFile::WriteOwner, 0);
    EXPECT_EQ(TempHome::Read(home_.Path("keep/outside.txt")), "must stay");
    EXPECT_EQ(
        log().Lines().filter("Sletter midlertidige filer opprettet av Sevrante programmer").size(),
        1);
    EXPECT_EQ(log().Lines().filter(" Sletter " + tmp + "Items.csv").size(), 1);
    // Removed subfolders are logged with a trailing slash.
    EXPECT_TRUE(std::any_of(log().Lines().begin(), log().Lines().end(), [&](const QString& l) {
        return l.endsWith(" Sletter mappen " + tmp + "sub/");
    }));
    EXPECT_EQ(log().ErrorCount(), 0);
}

// The key is resolved before anything is emptied: a path through "..", or a link, that leads
// out of the program's folder and the system's temporary folder is left alone, read-only
// files and all; so is a folder that holds another folder of the program's tree.
TEST_F(FrameFiles, ATmpKeyLeadingElsewhereIsNeverEmptied) {
    // The user's documents folder has three entries, one of them read-only. Each key below leads
    // to it or to the data folder in some way.
    const QString documents = home_.Path("home/kari/Dokumenter/");
    TempHome::Write(documents + "brev.txt", "x");
    TempHome::Write(documents + "arkiv/2023.txt", "x");
    TempHome::Write(documents + "skrivebeskyttet.txt", "x");
    QFile::setPermissions(documents + "skrivebeskyttet.txt", QFile::ReadOwner);
    // This link in the shared temporary folder points at the documents, so following it would
    // empty them.
    ASSERT_TRUE(QFile::link(documents, home_.Path("systmp/vltmp")));
    // The workstation's data (its own database server's files) moved into the shared folder.
    const QString data = home_.Path("systmp/varlokken/data/");
    TempHome::Write(data + "mysql/ibdata1", "x");
    // Moving the data folder under systmp/varlokken makes that folder hold part of the program's
    // tree.
    store().SetFolderPath("data", data);
    const QStringList keys{
        home_.Path("systmp/../home/kari/Dokumenter/"),  // "TMP" in the words only
        home_.Path("systmp/vltmp/"),                    // a link in the system's folder
        home_.Path("systmp/varlokken/"),                // holds the data folder
    };
    // Each key is refused on its own and logs one warning, which gives the three warnings counted
    // after the loop.
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        store().SetFolderPath("tmp", key);
        DeleteTempFiles(store(), false);
        // The three entries are brev.txt, arkiv and skrivebeskyttet.txt.
        EXPECT_EQ(QDir(documents).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
        EXPECT_TRUE(QFile::exists(documents + "arkiv/2023.txt"));
        EXPECT_TRUE(QFile::exists(data + "mysql/ibdata1"));
    }
    EXPECT_EQ(log().Lines().filter("ADVARSEL: tømmer ikke mappen ").size(), 3);
}

// The scratch folder has no "tmp" in its name, so its files stay.
TEST_F(FrameFiles, DeleteTempFilesLeavesAFolderWithoutTmpInItsName) {
    const QString scratch = home_.Path("scratch/");
    TempHome::Write(scratch + "Items.csv", "1;2");
    store().SetFolderPath("tmp", scratch);
    DeleteTempFiles(store(), false);
    EXPECT_TRUE(QFile::exists(scratch + "Items.csv"));
}

// With true, the system temporary folder is swept as well, under stricter rules than the program's
// own tmp folder.
TEST_F(FrameFiles, SystemTempLosesOnlyThisUsersOldRegularFiles) {
    const QString sys = home_.Path("systmp/");
    TempHome::Write(sys + "old.txt", "x");
    MakeOld(sys + "old.txt");
    TempHome::Write(sys + "new.txt", "x");
    TempHome::Write(sys + "folder/old.txt", "x");
    MakeOld(sys + "folder/old.txt");
    TempHome::Write(home_.Path("target.txt"), "x");
    ASSERT_TRUE(QFile::link(home_.Path("target.txt"), sys + "old-link"));
    // Binding can fail, for example when the path is too long, so the check on the socket is made
    // only if it was created.
    const bool socket = MakeSocket(sys + "s");
    if (geteuid() == 0) {  // as root a file of another user can be made
        TempHome::Write(sys + "theirs.txt", "x");
        MakeOld(sys + "theirs.txt");
        ASSERT_EQ(::chown(QFile::encodeName(sys + "theirs.txt").constData(), 65534, 65534), 0);
    }
    // The spool folder is never touched: it is not even looked at.
    DeleteTempFiles(store(), true);

    // Only a top-level regular file that is old and owned by this user goes. The new file, the
    // file in a subfolder, the link and its target, the socket and another user's file all remain.
    EXPECT_FALSE(QFile::exists(sys + "old.txt"));
    EXPECT_TRUE(QFile::exists(sys + "new.txt"));
    EXPECT_TRUE(QFile::exists(sys + "folder/old.txt"));
    EXPECT_TRUE(QFileInfo(sys + "old-link").isSymLink());
    EXPECT_TRUE(QFile::exists(home_.Path("target.txt")));
    if (socket) {
        EXPECT_TRUE(QFileInfo::exists(sys + "s"));
    }
    if (geteuid() == 0) {
        EXPECT_TRUE(QFile::exists(sys + "theirs.txt"));
    }
    // The heading for the system temporary folder is logged once; the spool heading never appears.
    EXPECT_EQ(log().Lines().filter("Sletter midlertidige filer i Windows").size(), 1);
    EXPECT_EQ(log().Lines().filter("Sletter skriverkøer").size(), 0);

    // A "tmp" key pointing at the shared folder gets the same care.
    TempHome::Write(sys + "old2.txt", "x");
    MakeOld(sys + "old2.txt");
    // Pointing the tmp key at the shared folder applies the age and type rules again instead of
    // emptying it: only old2.txt goes.
    store().SetFolderPath("tmp", sys);
    DeleteTempFiles(store(), false);
    EXPECT_FALSE(QFile::exists(sys + "old2.txt"));
    EXPECT_TRUE(QFile::exists(sys + "new.txt"));
    EXPECT_TRUE(QFile::exists(sys + "folder/old.txt"));
}

TEST_F(FrameFiles, TmpKeyHoldingTheUsersFilesIsNeverEmptied) {
    TempHome::Write(home_.Path("home/tmpnotes.txt"), "x");
    // HOME now lies below the tmp key. That alone makes the key refused, so letter.txt must
    // remain.
    home_.Set("HOME", home_.Path("home/TMP"));  // the home folder itself lies below the key
    TempHome::Write(home_.Path("home/TMP/letter.txt"), "x");
    store().SetFolderPath("tmp", home_.Path("home/TMP"));
    DeleteTempFiles(store(), false);
    EXPECT_TRUE(QFile::exists(home_.Path("home/TMP/letter.txt")));
}

// ---------------------------------------------------------------- text files

TEST_F(FrameFiles, TextFileReadsLinesTrimmedInEitherEncoding) {
    const QString path = home_.Path("in.txt");
    // The input mixes CRLF endings, single-byte non-UTF-8 text, an empty line and a last line
    // without a break.
    TempHome::Write(path,
                    "  first \r\nBl\xE5"
                    "b\xE6r\r\n\r\nlast");
    TextFile file;
    ASSERT_TRUE(file.OpenForReading(path));
    QStringList lines;
    while (!file.AtEnd()) lines << file.ReadLine();
    EXPECT_EQ(lines, (QStringList{"first", "Blåbær", "", "last"}));
    EXPECT_EQ(file.LastIoError(), 0);
    EXPECT_TRUE(file.Close());
    // Successful reading shows nothing to the user.
    EXPECT_TRUE(script_->events().empty());
}

TEST_F(FrameFiles, TextFileFailuresShowTheirMessagesAndCount) {
    const QString missing = home_.Path("nowhere/file.txt");
    TextFile file;
    // The parent folder is missing, so every open fails. LastIoError holds the code that the
    // messages below repeat.
    EXPECT_FALSE(file.OpenForReading(missing));
    EXPECT_EQ(file.LastIoError(), 2);
    EXPECT_FALSE(file.OpenForAppending(missing));
    EXPECT_FALSE(file.Create(missing));
    // Closing with no file open fails and is reported like the others.
    EXPECT_FALSE(file.Close());

    const QString path = home_.Path("one.txt");
    TempHome::Write(path, "only\n");
    ASSERT_TRUE(file.OpenForReading(path));
    EXPECT_EQ(file.ReadLine(), "only");
    // Reading past the end returns "", sets LastIoError and reports a read error.
    EXPECT_EQ(file.ReadLine(), "");
    EXPECT_NE(file.LastIoError(), 0);

    // There is one shown message per failure, five in all, and each is counted as an error. The
    // wording differs per operation: opening for reading writes the code as "FEILNR.: 2", opening
    // for appending only "(2)". The shown read error ends in a space, while its log line ends in a
    // period.
    EXPECT_EQ(script_->messages(),
              (std::vector<QString>{
                  "FEIL: Feil under åpning av " + missing + "  (FEILNR.: 2)",
                  "FEIL: Feil under åpning av " + missing + "  (2)",
                  "FEIL: Feil under oppretting av ny fil: " + missing + "  (2)",
                  "FEIL: Feil under lukking av fil",
                  "FEIL: Lesefeil i tekstfil ",
              }));
    EXPECT_EQ(log().ErrorCount(), 5);
    EXPECT_TRUE(log().LastLine().endsWith(" Lesefeil i tekstfil."));
}

TEST_F(FrameFiles, CreatedFileReplacesTheOldOneOnlyWhenClosed) {
    const QString path = home_.Path("orders.txt");
    TempHome::Write(path, "old\n");
    {
        TextFile file;
        // Create writes elsewhere and replaces path only on Close. Until then the old content is
        // read back unchanged.
        ASSERT_TRUE(file.Create(path));
        EXPECT_TRUE(file.WriteLine("half"));
        EXPECT_EQ(TempHome::Read(path), "old\n");
    }  // never closed: the old file stays
    EXPECT_EQ(TempHome::Read(path), "old\n");
    // A file destroyed without Close leaves neither a new orders.txt nor any other orders* file
    // behind.
    EXPECT_EQ(QDir(home_.Path()).entryList(QStringList{"orders*"}, QDir::Files),
              QStringList{"orders.txt"});

    TextFile file;
    // Set before Create, the encoding makes WriteLine produce single-byte text; the bytes are
    // checked below.
    file.SetEncoding(TextFile::Encoding::Windows1252);
    ASSERT_TRUE(file.Create(path));
    file.WriteLine("Blåbær;1");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(TempHome::Read(path),
              "Bl\xE5"
              "b\xE6r;1\n");

    // AppendLineToFile creates a missing file and adds a newline after each line. Failing only on
    // the missing folder, it shows exactly one message.
    EXPECT_TRUE(AppendLineToFile(home_.Path("new.txt"), "one"));
    EXPECT_TRUE(AppendLineToFile(home_.Path("new.txt"), "two"));
    EXPECT_EQ(TempHome::Read(home_.Path("new.txt")), "one\ntwo\n");
    EXPECT_FALSE(AppendLineToFile(home_.Path("nowhere/new.txt"), "x"));
    EXPECT_EQ(script_->messages().size(), 1u);
}

// ----------------------------------------------------------------- file helpers

TEST_F(FrameFiles, FileHelpers) {
    const QString source = home_.Path("a.bin");
    QByteArray data;
    // The 300000 bytes come from i % 251, so the copy is compared against content that is not all
    // alike.
    for (int i = 0; i < 300000; ++i) data += char(i % 251);
    TempHome::Write(source, data);
    MakeOld(source);
    EXPECT_EQ(FileSizeOf(source), data.size());
    // A missing file has size -1, while its date is close to now instead of failing.
    EXPECT_EQ(FileSizeOf(home_.Path("missing")), -1);
    EXPECT_LT(FileDateOf(source), QDateTime::currentDateTime().addDays(-1));
    EXPECT_GT(FileDateOf(home_.Path("missing")), QDateTime::currentDateTime().addSecs(-60));

    const QString target = home_.Path("copy/b.bin");
    QDir().mkpath(home_.Path("copy"));
    ASSERT_TRUE(CopyFileKeepDate(source, target));
    EXPECT_EQ(TempHome::Read(target), data);
    // The dates are compared in whole seconds only.
    EXPECT_EQ(QFileInfo(target).lastModified().toSecsSinceEpoch(),
              QFileInfo(source).lastModified().toSecsSinceEpoch());
    // A failed copy leaves the existing target as it was.
    EXPECT_FALSE(CopyFileKeepDate(home_.Path("missing"), target));
    EXPECT_EQ(TempHome::Read(target), data);
}

TEST_F(FrameFiles, DesktopShortcutIsALauncherOnTheUsersDesktop) {
    // The space in the program path must survive in Exec, hence the quoting checked below.
    store().SetProgramPath("/opt/var lokken/varlokken");
    // user-dirs.dirs names the desktop folder relative to $HOME, which resolves to
    // home_.Path("home"), so the launcher lands in home/Skrivebord.
    TempHome::Write(home_.Path("home/.config/user-dirs.dirs"),
                    "XDG_DESKTOP_DIR=\"$HOME/Skrivebord\"\n");
    ASSERT_TRUE(CreateDesktopShortcut(store()));
    const QString path = home_.Path("home/Skrivebord/varlokken.desktop");
    IniFile launcher;
    ASSERT_TRUE(launcher.Load(path));
    EXPECT_EQ(launcher.Value("Desktop Entry", "Type"), "Application");
    EXPECT_EQ(launcher.Value("Desktop Entry", "Exec"), "\"/opt/var lokken/varlokken\"");
    // The launcher file is made executable.
    EXPECT_TRUE(QFileInfo(path).isExecutable());
}

}  // namespace
