// Downloads over HTTP from a local server: the file, the progress, the
// ".part" file, failures, the download window, and the upgrade command over HTTPS.
#include <sys/stat.h>

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "AppTestSupport.h"
#include "HttpTestServer.h"
#include "HttpsTestServer.h"
#include "app/ui/MainWindow.h"
#include "app/ui/MainWindowCommands.h"
#include "net/Download.h"
#include "ui/DownloadForm.h"

using namespace frame;
using namespace net;
using namespace ui;
using namespace app_ui;

namespace {

// Each byte is drawn independently from 0 to 255, so a transfer that drops, repeats or reorders
// any part of the content cannot compare equal to the original.
QByteArray RandomBytes(int size) {
    QByteArray bytes(size, '\0');
    auto* random = QRandomGenerator::global();
    for (char& c : bytes) c = static_cast<char>(random->bounded(256));
    return bytes;
}

// An unreadable or absent file gives the text "<missing>" rather than an empty array, so a missing
// target never passes a comparison with empty or expected content.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Each test gets its own local HTTP server and a fresh temporary folder for targets; the user
// messages and log checks come from the AppTest base.
class DownloadTest : public AppTest {
  protected:
    // Names with slashes give nested paths under the temporary folder, which is how a target in a
    // folder that does not exist is built.
    QString Target(const QString& name) const { return target_.filePath(name); }

    HttpTestServer server_;
    QTemporaryDir target_;
};

TEST_F(DownloadTest, FetchesTheFileWithProgressAndLeavesNoPartFile) {
    // Three mebibytes plus 17 bytes, so the total is not a multiple of any power-of-two buffer
    // size and the last piece received is a short one.
    const QByteArray content = RandomBytes(3 * 1024 * 1024 + 17);
    server_.Put("big.bin", content);
    const QString target = Target("big.bin");
    {
        // The stale three-byte copy shows that the download replaces the target rather than
        // appending to it or keeping it.
        QFile old(target);  // an older copy is replaced
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Each report is a pair of the announced total and the bytes received so far; the announced
    // total is checked only where it is not negative.
    std::vector<std::pair<qint64, qint64>> progress;
    EXPECT_TRUE(DownloadToFile(
        server_.Url("big.bin"), target,
        [&](qint64 announced, qint64 received) { progress.emplace_back(announced, received); }));
    EXPECT_EQ(ReadAll(target), content);
    EXPECT_FALSE(QFileInfo::exists(target + ".part"));
    EXPECT_TRUE(Messages().empty());
    ASSERT_FALSE(progress.empty());
    // The final report must give the full size twice, here 3145745 and 3145745.
    EXPECT_EQ(progress.back(), std::make_pair(qint64(content.size()), qint64(content.size())));
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i].second, progress[i - 1].second);  // bytes only grow
        // A negative announced total is not checked, because the size may not yet be known at that
        // report; any known total must equal the real content size.
        if (progress[i].first >= 0) {
            EXPECT_EQ(progress[i].first, content.size());
        }
    }
}

TEST_F(DownloadTest, FailuresReportRemoveThePartFileAndKeepThePreviousTarget) {
    // Three ways to fail: the server answers with an error, nothing listens on port 1, and the
    // scheme cannot be used at all. Each must give the same single user message.
    const struct {
        const char* name;
        QString address;
    } cases[] = {
        {"not found", server_.Url("missing.bin")},
        {"nobody listening", "http://127.0.0.1:1/x.bin"},
        {"not an address", "nonsense://"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The events are cleared per case, so Messages() holds only what this case produced.
        prompter_->ClearEvents();
        const QString target = Target("keep.bin");
        {
            QFile old(target);
            // Truncate makes each case start from exactly the previous good copy, whatever an
            // earlier case left behind.
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("previous good copy");
        }
        EXPECT_FALSE(DownloadToFile(c.address, target));
        EXPECT_EQ(Messages(), std::vector<QString>{"FEIL: Feil i nedlasting av fil"});
        EXPECT_EQ(ReadAll(target), "previous good copy");
        EXPECT_FALSE(QFileInfo::exists(target + ".part"));
        EXPECT_TRUE(LogMentions("FEIL: nedlasting av"));
    }
    // Without a previous copy nothing is left at all.
    EXPECT_FALSE(DownloadToFile(server_.Url("missing.bin"), Target("new.bin")));
    // After the failed download to new.bin, only keep.bin remains: neither the target nor any
    // transfer file was created.
    EXPECT_EQ(QDir(target_.path()).entryList(QDir::Files), QStringList{"keep.bin"});
}

// The transfer goes to a file of its own, readable by this user only: a link planted where a
// fixed ".part" name would be is never written through, and the file it becomes keeps that
// mode.
TEST_F(DownloadTest, ThePartFileIsNewPrivateAndNeverAPlantedLink) {
    server_.Put("postnummer.txt", "0001\tOSLO\n");
    const QString victim = Target("victim.txt");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not yours");
    }
    const QString target = Target("postnummer.txt");
    // A symbolic link is planted at the fixed ".part" name, pointing at a file the download must
    // never write into.
    ASSERT_TRUE(QFile::link(victim, target + ".part"));
    // With umask 022, a file created normally would get mode 0644, so the later 0600 check shows
    // the mode is set explicitly.
    const mode_t oldMask = umask(022);
    const bool ok = DownloadToFile(server_.Url("postnummer.txt"), target);
    // The mask is restored before any assertion, so a failure cannot leave the process with a
    // changed umask.
    umask(oldMask);
    ASSERT_TRUE(ok) << Messages().size();
    EXPECT_EQ(ReadAll(victim), "not yours");
    EXPECT_EQ(ReadAll(target), "0001\tOSLO\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_TRUE(QFileInfo(target + ".part").isSymLink()) << "left as it was";
    // QDir::System also lists the link even if it dangles; the three entries are the victim, the
    // target and the untouched link, with no leftover transfer file.
    EXPECT_EQ(QDir(target_.path()).entryList(QDir::Files | QDir::System).size(), 3);
}

TEST_F(DownloadTest, ATargetFolderThatCannotBeWrittenIsAFailure) {
    server_.Put("a.bin", "abc");
    // The missing folders are not created, so the download has nowhere to write and must report a
    // failure.
    EXPECT_FALSE(DownloadToFile(server_.Url("a.bin"), Target("no/such/folder/a.bin")));
    EXPECT_EQ(Messages(), std::vector<QString>{"FEIL: Feil i nedlasting av fil"});
}

TEST_F(DownloadTest, BlanksInTheAddressAreSentEncoded) {
    // Each blank becomes %20 on its own, so two blanks in a row give two escapes, and all other
    // characters stay as they are.
    EXPECT_EQ(EncodeBlanks("http://h/a b  c.txt"), "http://h/a%20b%20%20c.txt");
    server_.Put("my file.bin", "with blanks");
    EXPECT_TRUE(DownloadToFile(server_.Url("my file.bin"), Target("my file.bin")));
    EXPECT_EQ(ReadAll(Target("my file.bin")), "with blanks");
}

// Accepted forms are the sum followed by two spaces or " *" and a name, a CRLF ending, leading
// blanks, uppercase hex (returned in lowercase) and a bare sum. A short sum, a long sum, a non-hex
// character, an HTML page and empty text all give an empty result.
TEST(ChecksumFile, GivesTheSumAsSha256sumWritesIt) {
    const QByteArray sum = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    const struct {
        QByteArray text;
        QByteArray sum;
    } cases[] = {
        {sum + "  supdate.sh\n", sum},
        {sum + " *supdate.sh\r\n", sum},
        {"  " + sum.toUpper() + "\n", sum},
        {sum, sum},
        {sum.left(63), ""},
        {sum + "0  supdate.sh", ""},
        {"g" + sum.mid(1), ""},
        {"<html>404</html>", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PublishedSha256(c.text), c.sum) << c.text.toStdString();
}

TEST_F(DownloadTest, HeaderRequestGivesTheSize) {
    server_.Put("sized.bin", RandomBytes(12345));
    // An empty file on the server must give a size of 0 as a success, not as an error.
    server_.Put("empty.bin", QByteArray());
    const Result<qint64> sized = RemoteFileSize(server_.Url("sized.bin"));
    ASSERT_TRUE(sized) << sized.error().text.toStdString();
    EXPECT_EQ(*sized, 12345);
    const Result<qint64> empty = RemoteFileSize(server_.Url("empty.bin"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, 0);
    // A missing file is an error that carries its own text but shows no user message.
    const Result<qint64> missing = RemoteFileSize(server_.Url("missing.bin"));
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.error().text.isEmpty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DownloadTest, WindowShowsNameBarAndPercentage) {
    const QByteArray content = RandomBytes(800 * 1024);
    server_.Put("postnummer.txt", content);
    DownloadForm form;
    EXPECT_EQ(form.windowTitle(), "supdate 5.54 (732)");
    // Run returns true on success and hides the window afterward.
    EXPECT_TRUE(form.Run(server_.Url("postnummer.txt"), Target("postnummer.txt")));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.TargetText(), "postnummer.txt");
    EXPECT_EQ(form.PercentText(), "100%");
    // The bar counts bytes, so its maximum and its final value are both 819200.
    EXPECT_EQ(form.Bar()->maximum(), content.size());
    EXPECT_EQ(form.Bar()->value(), content.size());
    EXPECT_EQ(ReadAll(Target("postnummer.txt")), content);

    // The static Download reports a failure with the same single user message as DownloadToFile.
    EXPECT_FALSE(DownloadForm::Download(server_.Url("missing.txt"), Target("missing.txt")));
    EXPECT_EQ(Messages(), std::vector<QString>{"FEIL: Feil i nedlasting av fil"});
}

// --------------------------------------------------------------------- upgrade

// The updater over https beside its "<name>.sha256" file, trusted through the test's
// authority.
class UpgradeTest : public DownloadTest {
  protected:
    // The program path lies in bin, so the updater is placed beside it. The test CA file lets the
    // HTTPS server's certificate be accepted, and the quit handler counts quits instead of ending
    // the test process.
    UpgradeTest() {
        QDir().mkpath(Target("bin"));
        ctx_.config().SetProgramPath(Target("bin/varlokken"));
        Publish("supdate.sh", kUpdater);
        qputenv("VARLOKKEN_HTTPS_CA_FILE", https_.CaFile().toLocal8Bit());
        window_.SetQuitHandler([this] { ++quits_; });
    }
    // The variable is unset so that later tests in the same process do not inherit this test's CA.
    ~UpgradeTest() override { qunsetenv("VARLOKKEN_HTTPS_CA_FILE"); }
    // A file and its checksum file, as sha256sum writes it.
    void Publish(const QString& name, const QByteArray& content) {
        https_.Put(name, content);
        // The checksum file is the hex digest, two spaces, the name and a newline, the same layout
        // PublishedSha256 accepts.
        https_.Put(name + ".sha256",
                   QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + "  " +
                       name.toUtf8() + "\n");
    }
    void SetAddress(const QString& address) {
        ctx_.config().WriteKey("STANDARD", kUpgradeAddressKey, address);
    }
    // The upgrade is started the way a user starts it, by triggering the menu action with this
    // text.
    void Upgrade() { window_.Action("Oppgrader programmet fra internett")->trigger(); }
    // What the started updater wrote (its parameter); waits for it to run.
    QString UpdaterSaw() const {
        const QString path = Target("bin/started.txt");
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(path) && waited.elapsed() < 20000) QThread::msleep(20);
        return QString::fromUtf8(ReadAll(path));
    }
    // Unlike UpdaterSaw, this does not wait; it is used where the updater must not have run at
    // all.
    bool UpdaterStarted() const { return QFileInfo::exists(Target("bin/started.txt")); }

    // The script writes its first argument to started.tmp and then renames it to started.txt, so
    // the polling reader never sees a half-written file.
    static constexpr const char* kUpdater =
        "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/started.tmp\" && "
        "mv \"$(dirname \"$0\")/started.tmp\" \"$(dirname \"$0\")/started.txt\"\n";
    HttpsTestServer https_;
    MainWindow window_;
    int quits_ = 0;
};

TEST_F(UpgradeTest, DownloadsOverHttpsChecksTheSumStartsTheUpdaterAndThenEnds) {
    SetAddress(https_.Url("supdate.sh"));
    // Under umask 022, the 0700 check below shows the mode of the updater is set explicitly.
    const mode_t oldMask = umask(022);
    Upgrade();
    umask(oldMask);
    EXPECT_EQ(ReadAll(Target("bin/supdate.sh")), kUpdater);
    // The updater receives the program's path as its only argument.
    EXPECT_EQ(UpdaterSaw(), Target("bin/varlokken"));
    EXPECT_EQ(quits_, 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(LogMentions("Laster ned"));
    // Executable for its owner only.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(Target("bin/supdate.sh")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

// A file of the same size (or any file) already in its place is never what runs: the updater
// is fetched and checked every time.
TEST_F(UpgradeTest, AnUpdaterAlreadyThereIsNeverStartedButFetchedAgain) {
    SetAddress(https_.Url("supdate.sh"));
    // The planted script is padded with '#' to exactly the length of kUpdater, so a size check
    // alone could not tell the two apart.
    QByteArray planted = "#!/bin/sh\ntouch \"$(dirname \"$0\")/planted-ran\"\n";
    planted = planted.leftJustified(qstrlen(kUpdater), '#');
    ASSERT_EQ(planted.size(), qsizetype(qstrlen(kUpdater)));
    QFile local(Target("bin/supdate.sh"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write(planted);
    local.close();
    QFile::setPermissions(Target("bin/supdate.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    Upgrade();
    EXPECT_EQ(UpdaterSaw(), Target("bin/varlokken"));
    EXPECT_EQ(ReadAll(Target("bin/supdate.sh")), kUpdater);
    // If the planted script had run, it would have created planted-ran.
    EXPECT_FALSE(QFileInfo::exists(Target("bin/planted-ran")));
    EXPECT_EQ(quits_, 1);
    EXPECT_TRUE(LogMentions("Laster ned"));
}

TEST_F(UpgradeTest, AFileThatDoesNotMatchItsSumIsDeletedAndNeverStarted) {
    // Sixty-four 'a' characters form a sum that is well-formed but wrong, so the mismatch path is
    // taken rather than a parse failure.
    https_.Put("supdate.sh.sha256", QByteArray(64, 'a') + "  supdate.sh\n");
    SetAddress(https_.Url("supdate.sh"));
    Upgrade();
    EXPECT_EQ(quits_, 0);
    EXPECT_FALSE(QFileInfo::exists(Target("bin/supdate.sh")));
    EXPECT_FALSE(UpdaterStarted());
    EXPECT_EQ(Messages(),
              std::vector<QString>{"FEIL: Kontrollsummen for " + Target("bin/supdate.sh") +
                                   " stemmer ikke med " + https_.Url("supdate.sh") +
                                   ".sha256; filen er slettet og ikke startet."});
}

TEST_F(UpgradeTest, OnlyHttpsIsUsedAlsoAfterARedirect) {
    // Plain-HTTP copies of the updater and its sum serve as redirect targets; an upgrade must
    // never take them.
    server_.Put("supdate.sh", kUpdater);  // the same file over plain http
    server_.Put("supdate.sh.sha256",
                QCryptographicHash::hash(kUpdater, QCryptographicHash::Sha256).toHex());
    // The updater is redirected to HTTP while its sum stays on HTTPS; the case after it redirects
    // only the sum.
    https_.Redirect("moved.sh", server_.Url("supdate.sh"));
    https_.Put("moved.sh.sha256",
               QCryptographicHash::hash(kUpdater, QCryptographicHash::Sha256).toHex());
    https_.Redirect("moved2.sh.sha256", server_.Url("supdate.sh.sha256"));
    https_.Put("moved2.sh", kUpdater);
    const struct {
        const char* name;
        QString address;
        QString message;
    } cases[] = {
        {"an http address", server_.Url("supdate.sh"),
         "FEIL: Programmet oppgraderes bare over https; adressen " + server_.Url("supdate.sh") +
             " brukes ikke."},
        {"the updater sent on to http", https_.Url("moved.sh"), "FEIL: Feil i nedlasting av fil"},
        {"the sum sent on to http", https_.Url("moved2.sh"), "FEIL: Feil i nedlasting av fil"},
        {"no sum published", https_.Url("nosum.sh"), "FEIL: Feil i nedlasting av fil"},
    };
    // The updater is published without a ".sha256" file, so no sum can be checked.
    https_.Put("nosum.sh", kUpdater);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter_->ClearEvents();
        SetAddress(c.address);
        Upgrade();
        EXPECT_EQ(Messages(), std::vector<QString>{c.message});
        EXPECT_EQ(quits_, 0);
    }
    // None of the refused cases leaves a file in bin.
    EXPECT_TRUE(QDir(Target("bin")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(UpdaterStarted());
}

TEST_F(UpgradeTest, TheDebianPackageIsUpgradedByThePackageManager) {
    SetAddress(https_.Url("supdate.sh"));
    // A package file list that names the program's path marks the program as installed by the
    // package manager.
    const QString list = Target("varlokken.list");
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("/.\n/usr\n" + QFile::encodeName(Target("bin")) + "\n" +
                   QFile::encodeName(Target("bin/varlokken")) + "\n");
    }
    // UpgradeProgram returns false and only shows the apt command; nothing is downloaded.
    EXPECT_FALSE(UpgradeProgram(&window_, list));
    EXPECT_EQ(Messages(), std::vector<QString>{"Varlokken 6: Programmet oppdateres med "
                                               "pakkebehandleren: sudo apt install "
                                               "--only-upgrade varlokken"});
    EXPECT_FALSE(LogMentions("Laster ned"));
    EXPECT_TRUE(QDir(Target("bin")).entryList(QDir::Files).isEmpty());

    // Another program's list: the upgrade goes on as usual.
    prompter_->ClearEvents();
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // This list does not name the program's path, so the normal download and start go ahead.
        file.write("/usr/bin/varlokken\n");
    }
    EXPECT_TRUE(UpgradeProgram(&window_, list));
    EXPECT_EQ(UpdaterSaw(), Target("bin/varlokken"));
}

TEST_F(UpgradeTest, TheProgramGoesOnWhenTheUpdaterCannotBeHad) {
    const struct {
        const char* name;
        QString address;
        QString message;
    } cases[] = {
        {"no address set up", "",
         "Varlokken 6: Adressen for oppgradering er ikke satt opp (\"UpgradeAddress\" i "
         "oppsettet)."},
        {"not on the server", https_.Url("missing.sh"), "FEIL: Feil i nedlasting av fil"},
        {"server not reachable", "https://127.0.0.1:1/supdate.sh",
         "FEIL: Feil i nedlasting av fil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter_->ClearEvents();
        SetAddress(c.address);
        Upgrade();
        EXPECT_EQ(Messages(), std::vector<QString>{c.message});
        EXPECT_EQ(quits_, 0);
    }
    EXPECT_FALSE(UpdaterStarted());
}

TEST_F(UpgradeTest, AnUpdaterThatCannotStartKeepsTheProgramRunning) {
    // The file matches its sum, so it is downloaded and kept, but it cannot be started as a
    // program, and the program does not quit.
    Publish("broken", "not a program");
    SetAddress(https_.Url("broken"));
    Upgrade();
    EXPECT_EQ(ReadAll(Target("bin/broken")), "not a program");
    EXPECT_EQ(quits_, 0);
    EXPECT_EQ(Messages(), std::vector<QString>{"FEIL: Kan ikke starte " + Target("bin/broken")});
}

TEST_F(UpgradeTest, AFailedDownloadNeverStartsTheOldUpdater) {
    SetAddress(https_.Url("supdate.sh"));
    // A folder where the new one would be renamed to.
    ASSERT_TRUE(QDir().mkpath(Target("bin/supdate.sh")));
    Upgrade();
    EXPECT_EQ(quits_, 0);
    EXPECT_EQ(Messages(), std::vector<QString>{"FEIL: Feil i nedlasting av fil"});
    EXPECT_FALSE(UpdaterStarted());
}

}  // namespace
