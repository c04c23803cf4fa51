// The platform layer: the folders the environment points to, text decoding,
// the atomic file write, file-system facts and the shell hand-over.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include "../frame/TempHome.h"
#include "platform/AtomicFile.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/MachineFacts.h"
#include "platform/ShellOpen.h"
#include "platform/TextEncoding.h"

using namespace platform;

namespace {

TEST(BaseFolder, FollowsAppDataThenXdgThenHome) {
    TempHome home;
    // The expected paths show that TempHome points the environment at folders under its own path.
    // Each step removes the variable that won before: APPDATA first, then XDG_DATA_HOME, then HOME
    // with ".local/share".
    EXPECT_EQ(platform::BaseFolder(), home.Path("appdata/Sevrante/"));
    home.Unset("APPDATA");
    EXPECT_EQ(platform::BaseFolder(), home.Path("home/.local/share/Sevrante/"));
    home.Set("XDG_DATA_HOME", home.Path("xdg"));
    EXPECT_EQ(platform::BaseFolder(), home.Path("xdg/Sevrante/"));
    home.Unset("XDG_DATA_HOME");
    home.Set("HOME", home.Path("other"));
    EXPECT_EQ(platform::BaseFolder(), home.Path("other/.local/share/Sevrante/"));
}

TEST(Environment, TempAndDesktopFolders) {
    TempHome home;
    // TempFolder follows TMPDIR and falls back to "/tmp".
    EXPECT_EQ(platform::TempFolder(), home.Path("systmp"));
    home.Unset("TMPDIR");
    EXPECT_EQ(platform::TempFolder(), "/tmp");

    EXPECT_EQ(platform::DesktopFolder(), home.Path("home/Desktop"));
    // Without a user-dirs file the desktop is "Desktop" under HOME. With one, its XDG_DESKTOP_DIR
    // value is used with $HOME replaced.
    TempHome::Write(home.Path("home/.config/user-dirs.dirs"),
                    "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Skrivebord\"\n");
    EXPECT_EQ(platform::DesktopFolder(), home.Path("home/Skrivebord"));
}

TEST(MachineFacts, AddressOverrideAndVersionText) {
    // An address passed in comes back unchanged. Without one, the result must be a dotted IPv4
    // address other than loopback, so this test needs a machine that has one.
    EXPECT_EQ(platform::LocalAddress("10.1.2.3"), "10.1.2.3");
    const QString address = platform::LocalAddress();
    EXPECT_NE(address, "127.0.0.1");
    EXPECT_TRUE(QRegularExpression(R"(^\d+\.\d+\.\d+\.\d+$)").match(address).hasMatch())
        << address.toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^\S+ Version: \d+\.\d+ Build: \d+$)")
                    .match(platform::SystemVersionText())
                    .hasMatch())
        << platform::SystemVersionText().toStdString();
    // The computer name carries no domain part, and the spool folder ends with a slash.
    EXPECT_FALSE(platform::ComputerName().contains('.'));
    EXPECT_TRUE(platform::SpoolFolder().endsWith('/'));
}

TEST(TextEncoding, Utf8WhenValidElseWindows1252) {
    bool bom = false;
    // Valid UTF-8 is decoded as UTF-8. bom reports whether a leading byte order mark was found and
    // dropped.
    EXPECT_EQ(platform::DecodeText("bl\xC3\xA5"
                                   "b\xC3\xA6r \xE2\x82\xAC",
                                   &bom),
              QString("blåbær €"));
    EXPECT_FALSE(bom);
    EXPECT_EQ(platform::DecodeText("\xEF\xBB\xBF"
                                   "abc",
                                   &bom),
              QString("abc"));
    EXPECT_TRUE(bom);
    // Only the first mark is the file's; a second one is text and stays.
    EXPECT_EQ(platform::DecodeText("\xEF\xBB\xBF\xEF\xBB\xBF"
                                   "abc",
                                   &bom),
              QChar(0xFEFF) + QString("abc"));
    EXPECT_TRUE(bom);
    // The same letters as an older workstation wrote them.
    EXPECT_EQ(platform::DecodeText("bl\xE5"
                                   "b\xE6r \x80 \x8F"
                                   "\x9D"),
              QString("blåbær € \u008F\u009D"));

    const QString text = QString("ÆØÅ æøå é € ‚ › Ÿ");
    // Text made only of Windows-1252 characters survives a round trip. A character outside the
    // code page becomes '?'.
    EXPECT_EQ(platform::DecodeWindows1252(platform::EncodeWindows1252(text)), text);
    EXPECT_EQ(platform::EncodeWindows1252(QString("a\u4E2Db")), QByteArray("a?b"));
}

TEST(AtomicFile, ReplacesOnlyWithACompleteFile) {
    TempHome home;
    const QString path = home.Path("file.ini");
    ASSERT_TRUE(platform::WriteFileAtomic(path, "one\n"));
    // Owner read-write plus group read is set before the second write, so the check below can tell
    // whether the replacement kept these rather than using defaults.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(platform::WriteFileAtomic(path, "two\n"));
    EXPECT_EQ(TempHome::Read(path), "two\n");
    // The permissions of the replaced file stay.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::ReadGroup);
    // Nothing left beside it.
    EXPECT_EQ(QDir(home.Path()).entryList(QDir::Files), QStringList{"file.ini"});

    // Writing into a folder that does not exist fails and fills error.
    QString error;
    EXPECT_FALSE(platform::WriteFileAtomic(home.Path("missing/file.ini"), "x", &error));
    EXPECT_FALSE(error.isEmpty());

    // AppendToFile adds to the end and keeps what was there.
    ASSERT_TRUE(platform::AppendToFile(path, "three\n"));
    EXPECT_EQ(TempHome::Read(path), "two\nthree\n");
}

TEST(FileSystem, FoldersOwnersAndReadOnly) {
    TempHome home;
    // Both functions return 0 on success. MakeFolder needs the parent and fails when the folder
    // exists. MakePath creates parents and succeeds again on an existing path, but fails when a
    // file is in the way.
    EXPECT_EQ(platform::MakeFolder(home.Path("a")), 0);
    EXPECT_NE(platform::MakeFolder(home.Path("a")), 0);      // exists
    EXPECT_NE(platform::MakeFolder(home.Path("x/y/z")), 0);  // no parent
    EXPECT_EQ(platform::MakePath(home.Path("x/y/z")), 0);
    EXPECT_EQ(platform::MakePath(home.Path("x/y/z")), 0);
    TempHome::Write(home.Path("blocker"), "file");
    EXPECT_NE(platform::MakePath(home.Path("blocker/sub")), 0);

    const QString file = home.Path("plain.txt");
    TempHome::Write(file, "x");
    EXPECT_TRUE(platform::IsOwnRegularFile(file));
    EXPECT_FALSE(platform::IsReadOnlyFile(file));
    // Removing write permission makes the file read-only. A missing file does not count as
    // read-only.
    QFile::setPermissions(file, QFile::ReadOwner);
    EXPECT_TRUE(platform::IsReadOnlyFile(file));
    EXPECT_FALSE(platform::IsReadOnlyFile(home.Path("missing.txt")));

    // A symbolic link to a regular file, or a folder, is not an own regular file.
    ASSERT_TRUE(QFile::link(file, home.Path("link.txt")));
    EXPECT_FALSE(platform::IsOwnRegularFile(home.Path("link.txt")));
    EXPECT_FALSE(platform::IsOwnRegularFile(home.Path("a")));

    // The folder itself counts as inside, and a path whose ".." climbs out does not. A sibling
    // whose name merely starts with the folder's name does not count either, so whole path parts
    // are compared, not text prefixes.
    EXPECT_TRUE(platform::IsInsideFolder(home.Path("a/new/deeper"), home.Path()));
    EXPECT_TRUE(platform::IsInsideFolder(home.Path("a"), home.Path("a")));
    EXPECT_FALSE(platform::IsInsideFolder(home.Path("a/../../elsewhere"), home.Path()));
    EXPECT_FALSE(platform::IsInsideFolder(home.Path() + "-twin/a", home.Path()));
}

// Everything goes to the desktop's handler; a program file is handed over like a document,
// never run. Only StartProgram starts a program, with its arguments.
TEST(ShellOpen, HandsEverythingToTheDesktopAndNeverRunsAProgram) {
    TempHome home;
    // A stand-in for the desktop's handler that records what it was given.
    const QString bin = home.Path("bin");
    const QString record = home.Path("opened.txt");
    // The script appends its working folder and its arguments to the .tmp file, one line each, so
    // every ShellOpen call adds two lines.
    TempHome::Write(
        bin + "/xdg-open",
        QString("#!/bin/sh\npwd >> '%1.tmp'; echo \"$@\" >> '%1.tmp'\n").arg(record).toUtf8());
    QFile::setPermissions(bin + "/xdg-open",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // Putting bin first in PATH makes this script the xdg-open that is found. PATH is restored
    // before the StartProgram checks.
    qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
    // The wait is up to 400 × 25 ms = 10 s for the record to reach the given line count, since
    // ShellOpen returns before the handler has written.
    auto opened = [&](int lines) {
        for (int i = 0; i < 400 && TempHome::Read(record + ".tmp").count('\n') < lines; ++i)
            QThread::msleep(25);
        return TempHome::Read(record + ".tmp");
    };

    QDir().mkpath(home.Path("docs"));
    EXPECT_TRUE(platform::ShellOpen("faktura 12.pdf", home.Path("docs")));
    // The document is passed by the name given, and the handler's working folder is the folder
    // passed in.
    EXPECT_EQ(opened(2), (home.Path("docs") + "\nfaktura 12.pdf\n").toUtf8());

    // A program (what a company's folder field or a colleague's setting may name).
    const QString program = home.Path("prog.sh");
    const QString ran = home.Path("ran.txt");
    TempHome::Write(program, QString("#!/bin/sh\necho ran > '%1'\n").arg(ran).toUtf8());
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program path reaches the handler as an argument, just like a document. The later check
    // that ran.txt is absent shows the script itself never ran.
    EXPECT_TRUE(platform::ShellOpen(program, home.Path()));
    EXPECT_EQ(
        opened(4),
        (home.Path("docs") + "\nfaktura 12.pdf\n" + home.Path() + "\n" + program + "\n").toUtf8());
    // A name that would read as an option of the handler.
    EXPECT_TRUE(platform::ShellOpen("-x.pdf", home.Path()));
    // The handler receives "./-x.pdf", so the leading '-' cannot be taken as an option.
    EXPECT_TRUE(opened(6).endsWith("\n./-x.pdf\n"));
    qputenv("PATH", oldPath);
    EXPECT_FALSE(QFile::exists(ran)) << "the handler got it, nobody ran it";

    // A program the program chose gets its arguments.
    const QString args = home.Path("args.txt");
    // The script writes to a .tmp file and renames it, so args.txt appears only once complete, and
    // the wait below needs only to check that it exists.
    TempHome::Write(program,
                    QString("#!/bin/sh\nprintf '%s|' \"$@\" > '%1.tmp'; mv '%1.tmp' '%1'\n")
                        .arg(args)
                        .toUtf8());
    EXPECT_TRUE(platform::StartProgram(program, {"-a", "b c"}, home.Path()));
    for (int i = 0; i < 200 && !QFile::exists(args); ++i) QThread::msleep(25);
    // Each argument arrives separately, with "b c" keeping its space, as the '|' separators show.
    EXPECT_EQ(TempHome::Read(args), "-a|b c|");
    // A folder is not started, and StartProgram returns false.
    EXPECT_FALSE(platform::StartProgram(home.Path("docs"), {}, home.Path()));
}

TEST(ShellOpen, OnlyWebAndMailAddressesCountAsAddresses) {
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        {"http://www.bygg.no", true},
        {"https://www.bygg.no/om oss?x=1", true},
        {"HTTPS://WWW.BYGG.NO", true},
        {"mailto:post@bygg.no", true},
        {"MailTo:post@bygg.no", true},
        {"file:///usr/bin/xterm", false},
        {"/usr/bin/xterm", false},
        {"www.bygg.no", false},
        {"javascript:alert(1)", false},
        {"smb://server/del", false},
        {"http://", false},
        {"mailto:", false},
        {"", false},
    };
    // Only http, https and mailto are accepted, with the scheme in any letter case. A scheme with
    // nothing after it, other schemes, a bare path, a name without a scheme and the empty text are
    // all refused.
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsWebOrMailAddress(QString::fromUtf8(c.address)), c.accepted)
            << c.address;
}

TEST(FileSystem, APrivateFolderIsMadeForThisUserAloneOrRefused) {
    TempHome home;
    auto mode = [](const QString& path) {
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 07777;
    };
    // With umask 0 during creation, the 0700 result must come from MakePrivateFolder itself, not
    // from the mask. The old mask is restored right after.
    const mode_t oldMask = umask(0);
    const QString fresh = home.Path("fresh");
    // An empty return means success; otherwise the return is the Norwegian reason for refusing.
    EXPECT_EQ(platform::MakePrivateFolder(fresh), "");
    umask(oldMask);
    EXPECT_EQ(mode(fresh), 0700u);
    EXPECT_EQ(platform::MakePrivateFolder(fresh), "") << "already this user's alone";

    QDir().mkpath(home.Path("open"));
    QFile::setPermissions(home.Path("open"), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther);
    // A folder that others can read and enter is refused with a reason.
    EXPECT_EQ(platform::MakePrivateFolder(home.Path("open")), "kan brukes av andre enn eieren");
    ASSERT_TRUE(QFile::link(fresh, home.Path("link")));
    // A symbolic link to a folder and a plain file both get "er ikke en mappe".
    EXPECT_EQ(platform::MakePrivateFolder(home.Path("link")), "er ikke en mappe");
    TempHome::Write(home.Path("file"), "x");
    EXPECT_EQ(platform::MakePrivateFolder(home.Path("file")), "er ikke en mappe");
    // Only root can give a folder to another user id with chown. Once it belongs to someone else
    // it is refused.
    if (geteuid() == 0) {  // as root a folder of another user can be made
        const QString theirs = home.Path("theirs");
        ASSERT_EQ(platform::MakePrivateFolder(theirs), "");
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
        EXPECT_EQ(platform::MakePrivateFolder(theirs), "tilhører en annen bruker");
    }
}

TEST(FileSystem, AFileListNamesTheProgramAsGivenOrResolved) {
    TempHome home;
    const QString program = home.Path("usr/bin/varlokken");
    TempHome::Write(program, "x");
    // The bin link makes a second path to the same program. That path must still match the listed
    // one, which the test expects to be resolved before comparing.
    ASSERT_TRUE(QFile::link(home.Path("usr/bin"), home.Path("bin")));
    const QString list = home.Path("varlokken.list");
    TempHome::Write(list, ("/.\n" + program + "\n").toUtf8());
    EXPECT_TRUE(platform::ListedInFileList(program, list));
    EXPECT_TRUE(platform::ListedInFileList(home.Path("bin/varlokken"), list));
    EXPECT_FALSE(platform::ListedInFileList(home.Path("usr/bin/other"), list));
    // A list file that does not exist lists nothing.
    EXPECT_FALSE(platform::ListedInFileList(program, home.Path("missing.list")));
}

}  // namespace
