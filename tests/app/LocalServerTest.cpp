// The workstation's private database server, for real: first start from an empty folder
// tree (initialise, start, schema, administrator log-on as the system user), stop, a second
// start on the same data, the short socket for deep folders, and varlokken-admin local-server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <memory>

#include "ScriptedPrompter.h"
#include "app/logon/ConnectSequence.h"
#include "app/logon/LocalServer.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace logon;

namespace {

// A fresh program folder tree: $APPDATA points into a temporary folder.
class LocalServerTest : public ::testing::Test {
  protected:
    LocalServerTest() : dir_(QDir::tempPath() + "/vlls-XXXXXX") {
        const QByteArray old = qgetenv("APPDATA");
        hadAppData_ = !old.isNull();
        oldAppData_ = old;
        qputenv("APPDATA", dir_.path().toUtf8());
    }
    ~LocalServerTest() override {
        static_cast<void>(LocalServer(dir_.path() + "/Sevrante/data/mysql").Stop());
        if (hadAppData_)
            qputenv("APPDATA", oldAppData_);
        else
            qunsetenv("APPDATA");
    }

    QTemporaryDir dir_;
    bool hadAppData_ = false;
    QByteArray oldAppData_;
};

// A process's environment as the system shows it (Linux).
QByteArray EnvironmentOf(qint64 pid) {
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    EXPECT_TRUE(environ.open(QIODevice::ReadOnly));
    const QByteArray variables = environ.readAll();
    EXPECT_TRUE(variables.contains("PATH=")) << "read";
    return variables;
}

QStringList Messages(const Log& log) {
    QStringList out;
    for (const QString& line : log.Lines()) out << line.section(QLatin1Char(' '), 2);
    return out;
}

TEST_F(LocalServerTest, FirstStartNeedsNothingButLogOnAndTheSecondReusesTheData) {
    ASSERT_TRUE(dir_.isValid());
    const QString folder = dir_.path() + "/Sevrante/data/mysql/";
    // A password some script left in the program's environment does not reach the server.
    qputenv("VARLOKKEN_ADMIN_PASSWORD", "hemmelig-i-miljøet");
    {
        auto* prompter = new testsupport::ScriptedPrompter;  // any question fails the test
        AppContext ctx{std::unique_ptr<Prompter>(prompter)};
        ctx.log().SetLoggingOn(true);
        DataModule dm;
        EXPECT_EQ(LocalServer::FolderOf(ctx.config()), folder);
        ConnectSequence sequence(dm);
        ASSERT_TRUE(sequence.RunSaved()) << Messages(ctx.log()).join("\n").toStdString();
        EXPECT_TRUE(prompter->events().empty());
        EXPECT_EQ(ctx.logon().ConnectState, 1);
        EXPECT_TRUE(ctx.logon().AdminMode);  // no users row yet
        EXPECT_EQ(ctx.logon().CurrentServer, "localhost");
        EXPECT_EQ(dm.connection().Params().user, LocalServer::OsUser());
        EXPECT_EQ(dm.SchemaName(), "varlokken");
        EXPECT_TRUE(dm.InvoiceTable().IsActive());
        const QString log = Messages(ctx.log()).join("\n");
        EXPECT_TRUE(log.contains("Lokal databaseserver: oppretter databasefilene i " + folder));
        EXPECT_TRUE(log.contains("Lokal databaseserver startet (pid "));
        EXPECT_TRUE(log.contains("Oppretter tabellene i databasen varlokken"));
        EXPECT_TRUE(ctx.log().Lines().last().endsWith("Innlogging ferdig"));
        ASSERT_TRUE(dm.connection().Exec("INSERT INTO company (companyname) VALUES ('Lokal AS')"));
    }
    qunsetenv("VARLOKKEN_ADMIN_PASSWORD");
    LocalServer server(folder);
    EXPECT_NE(server.RunningPid(), 0) << "keeps running after the program";
    EXPECT_FALSE(EnvironmentOf(server.RunningPid()).contains("VARLOKKEN_ADMIN_PASSWORD"));
    EXPECT_TRUE(QFileInfo(server.SocketPath()).exists());
    const Status stopped = server.Stop();
    ASSERT_TRUE(stopped) << stopped.error().text.toStdString();
    EXPECT_EQ(server.RunningPid(), 0);
    EXPECT_FALSE(QFileInfo::exists(server.PidFile()));
    EXPECT_TRUE(server.Stop()) << "stopping a stopped server is fine";

    auto* prompter = new testsupport::ScriptedPrompter;
    AppContext ctx{std::unique_ptr<Prompter>(prompter)};
    ctx.log().SetLoggingOn(true);
    DataModule dm;
    ConnectSequence sequence(dm);
    ASSERT_TRUE(sequence.RunSaved());
    const QString log = Messages(ctx.log()).join("\n");
    EXPECT_FALSE(log.contains("oppretter databasefilene"));
    EXPECT_FALSE(log.contains("Oppretter tabellene"));
    ASSERT_TRUE(dm.CompanyTable().IsActive());
    EXPECT_TRUE(dm.CompanyTable().Locate("companyname", "Lokal AS"));
}

TEST(LocalServerPaths, DeepFolderGetsAShortSocketOfItsOwn) {
    const QString deep = "/tmp/" + QString("dyp/").repeated(30) + "mysql";
    const LocalServer a(deep);
    EXPECT_TRUE(a.SocketMovedOut());
    EXPECT_LE(a.SocketPath().toUtf8().size(), 100);
    EXPECT_EQ(LocalServer(deep).SocketPath(), a.SocketPath());
    EXPECT_NE(LocalServer(deep + "2").SocketPath(), a.SocketPath());
    EXPECT_EQ(a.PidFile(), deep + "/mariadb.pid");

    const LocalServer shallow("/tmp/vl/mysql/");
    EXPECT_FALSE(shallow.SocketMovedOut());
    EXPECT_EQ(shallow.SocketPath(), "/tmp/vl/mysql/sock");
}

TEST(LocalServerPaths, AStalePidFileIsNotARunningServer) {
    QTemporaryDir dir;
    const LocalServer server(dir.path());
    QFile f(server.PidFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        QByteArray::number(QCoreApplication::applicationPid()));  // a live process, not a server
    f.close();
    EXPECT_EQ(server.RunningPid(), 0);
    EXPECT_TRUE(server.StatusText().contains("er ikke opprettet"));
}

// The short socket's folder lies in a folder every user may write (/tmp): the server is
// started only when that folder is this user's alone, made with mode 0700.
TEST(LocalServerPaths, TheSocketFolderIsThisUsersAloneOrNoServerStarts) {
    QTemporaryDir dir;
    const LocalServer server(dir.path() + "/" + QString("dyp/").repeated(30) + "mysql");
    ASSERT_TRUE(server.SocketMovedOut());
    const QString socketFolder = QFileInfo(server.SocketPath()).absolutePath();
    struct Removed {
        QString path;
        ~Removed() {
            QFile::remove(path);
            QDir(path).removeRecursively();
        }
    } removed{socketFolder};
    QDir(socketFolder).removeRecursively();
    QTemporaryDir elsewhere;

    const struct {
        const char* name;
        std::function<void()> plant;
        QString why;
    } cases[] = {
        {"open to others",
         [&] {
             QDir().mkpath(socketFolder);
             QFile::setPermissions(socketFolder, QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::WriteOther | QFile::ExeOther);
         },
         "kan brukes av andre enn eieren"},
        {"a link to another folder", [&] { QFile::link(elsewhere.path(), socketFolder); },
         "er ikke en mappe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        const Status started = LocalServer(server.Folder()).Start();
        ASSERT_FALSE(started);
        EXPECT_EQ(started.error().text,
                  "socket-mappen " + socketFolder + " kan ikke brukes: " + c.why);
        EXPECT_FALSE(server.IsInitialised());
        EXPECT_EQ(server.RunningPid(), 0);
        QFile::remove(socketFolder);
        QDir(socketFolder).removeRecursively();
    }
}

struct AdminRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The tool as a script runs it; `home` (when given) is its $APPDATA and working folder, and
// `password` (when given) its VARLOKKEN_ADMIN_PASSWORD.
AdminRun Admin(const QStringList& args, const QString& home = QString(),
               const QString& password = QString()) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!home.isEmpty()) {
        env.insert("APPDATA", home);
        p.setWorkingDirectory(home);
    }
    if (!password.isEmpty()) env.insert("VARLOKKEN_ADMIN_PASSWORD", password);
    p.setProcessEnvironment(env);
    p.start(VARLOKKEN_ADMIN, args);
    AdminRun run;
    if (!p.waitForFinished(300000)) return run;
    run.exitCode = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

TEST(LocalServerAdmin, StartStatusStopByItsOwnPidFile) {
    QTemporaryDir dir(QDir::tempPath() + "/vlla-XXXXXX");
    const QString folder = "--folder=" + dir.path() + "/mysql";
    AdminRun r = Admin({"local-server", "status", folder});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("er ikke opprettet")) << r.out.toStdString();

    r = Admin({"local-server", "start", folder});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Lokal databaseserver kjører: pid")) << r.out.toStdString();

    r = Admin({"local-server", "status", folder});
    EXPECT_EQ(r.exitCode, 0);
    const LocalServer server(dir.path() + "/mysql");
    EXPECT_TRUE(server.Answers());

    r = Admin({"local-server", "stop", folder});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(server.RunningPid(), 0);
    EXPECT_FALSE(server.Answers());

    r = Admin({"local-server", "restart", folder});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.startsWith("varlokken-admin: "));
}

// With no server named the tool works where the program does: on the local server, which it
// starts when it is not running and reaches as the system user.
TEST_F(LocalServerTest, AdminWithoutAServerUsesTheLocalServerAndStartsIt) {
    ASSERT_TRUE(dir_.isValid());
    const LocalServer server(dir_.path() + "/Sevrante/data/mysql/");
    ASSERT_EQ(server.RunningPid(), 0);
    // A wrong command line is said before any server is started.
    AdminRun r = Admin({"init", "stray"}, dir_.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(server.RunningPid(), 0);
    EXPECT_FALSE(QFileInfo::exists(server.Folder())) << r.err.toStdString();

    r = Admin({"init"}, dir_.path(), "hemmelig-for-skript");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Lokal databaseserver startet (pid ")) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Databasen varlokken er klar.")) << r.out.toStdString();
    EXPECT_NE(server.RunningPid(), 0);
    // The server the tool started does not carry the tool's password in its environment.
    const QByteArray variables = EnvironmentOf(server.RunningPid());
    EXPECT_TRUE(variables.contains("APPDATA="));
    EXPECT_FALSE(variables.contains("VARLOKKEN_ADMIN_PASSWORD"));
    EXPECT_FALSE(variables.contains("hemmelig-for-skript"));

    r = Admin({"demo"}, dir_.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Lokal databaseserver kjører (pid ")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("startet")) << r.err.toStdString();

    Connection db;
    ASSERT_TRUE(db.Connect(server.Params(LocalServer::OsUser(), "", "varlokken")))
        << db.LastError().toStdString();
    const QueryResult products = db.Query("SELECT COUNT(*) FROM product");
    ASSERT_TRUE(products.ok());
    EXPECT_GT(products.Scalar().toInt(), 0);

    // A server named on the command line is used as named, never the local one.
    r = Admin({"init", "--socket", dir_.path() + "/nothing.sock"}, dir_.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.contains("Lokal databaseserver")) << r.err.toStdString();
}

}  // namespace
