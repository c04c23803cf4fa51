// varlokken-admin as scripts run it: the built binary against the private server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

#include "PrivateDbServer.h"
#include "TestCertificates.h"
#include "TestDatabase.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace {

// exitCode stays -1 when the process did not finish normally.
struct AdminRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built tool with the given arguments, environment and standard input, and returns its
// exit code and both outputs decoded as UTF-8. A QCoreApplication is made only on the first call
// and only if none exists, since the static is initialised once.
AdminRun RunAdmin(const QStringList& args,
                  const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                  const QByteArray& input = QByteArray()) {
    static int argc = 1;
    static char name[] = "admin_tool_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(VARLOKKEN_ADMIN, args);
    // The input is written and the write channel closed, so a tool reading standard input sees end
    // of file after it.
    p.write(input);
    p.closeWriteChannel();
    AdminRun run;
    // A wait of 120000 ms, two minutes. A timeout or crash adds a failure and returns the run with
    // exit code -1 and empty outputs.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "varlokken-admin did not finish: " << p.errorString().toStdString();
        return run;
    }
    run.exitCode = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// Failures are one line on stderr, named after the tool.
void ExpectOneLineFailure(const AdminRun& run, int exitCode) {
    EXPECT_EQ(exitCode, run.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("varlokken-admin: ")) << run.err.toStdString();
    EXPECT_EQ(1, run.err.count('\n')) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith('\n'));
}

// The password value sits at index 5, which the server-failure test overwrites.
QStringList SocketArgs(const testsupport::ServerParams& s, const std::string& database) {
    return {"--socket",   QString::fromStdString(s.socket),
            "--user",     QString::fromStdString(s.user),
            "--password", QString::fromStdString(s.password),
            "--database", QString::fromStdString(database)};
}

// The schema and engine names are spliced into the query text.
int TableCount(const testsupport::TestDatabase& db, const std::string& schema, const char* engine) {
    return std::stoi(
        db.Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + schema +
                  "' AND ENGINE = '" + engine + "'"));
}

TEST(AdminTool, HelpListsTheCommandsAndExitsZero) {
    const AdminRun run = RunAdmin({"--help"});
    EXPECT_EQ(0, run.exitCode);
    EXPECT_TRUE(run.out.contains("init")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("upgrade"));
    EXPECT_TRUE(run.out.contains("grants"));
    EXPECT_TRUE(run.out.contains("--database"));
    EXPECT_TRUE(run.err.isEmpty());
}

// Usage failures exit with 2, against 1 for the server failures below, and stderr must match
// exactly. Port 70000 is over the 16-bit range, and names with a backtick or a semicolon are
// refused before any connection. Only the general errors add "(se --help)".
TEST(AdminTool, AWrongCommandLineIsAUsageFailure) {
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{}, "ingen kommando gitt (se --help)"},
        {{"frob"}, "ukjent kommando \"frob\" (se --help)"},
        {{"--bogus", "init"}, "ukjent valg --bogus (se --help)"},
        {{"init", "--port", "x"}, "ugyldig port x (se --help)"},
        {{"init", "--port", "70000"}, "ugyldig port 70000 (se --help)"},
        {{"init", "--database"}, "valget --database mangler en verdi (se --help)"},
        {{"init", "--database", "a`b"}, "ugyldig databasenavn \"a`b\" (se --help)"},
        {{"init", "--database", "x; DROP DATABASE mysql"},
         "ugyldig databasenavn \"x; DROP DATABASE mysql\" (se --help)"},
        {{"init", "stray"}, "init tar ingen argumenter: stray"},
        {{"upgrade", "--bogus"}, "upgrade tar ingen argumenter: --bogus"},
        {{"backup", "stray"}, "backup: uventet argument stray"},
        {{"backup", "--file"}, "backup: valget --file mangler en verdi"},
        {{"restore", "--file=a", "--file=b"}, "restore: valget --file er gitt to ganger"},
        {{"verify-backup", "--table=t"}, "verify-backup: ukjent valg --table"},
        {{"grants"}, "grants: gi enten --sync eller --check"},
        {{"grants", "--sync", "--check"}, "grants: gi enten --sync eller --check"},
        {{"grants", "--check", "--check"}, "grants: valget --check er gitt to ganger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const AdminRun run = RunAdmin(c.args);
        ExpectOneLineFailure(run, 2);
        EXPECT_EQ(run.err, "varlokken-admin: " + c.message + '\n');
    }
}

// The name with "_a" is a database the server does not have yet, so init must create it with 25
// InnoDB tables. A second init reports nothing created and keeps the inserted company row. The
// extra database is dropped here by the test itself.
TEST(AdminTool, InitCreatesAMissingDatabaseWithEveryTableAndCanRunAgain) {
    testsupport::TestDatabase db;
    const std::string name = db.schema() + "_a";
    const AdminRun first = RunAdmin(QStringList{"init"} + SocketArgs(db.server(), name));
    EXPECT_EQ(0, first.exitCode) << first.err.toStdString();
    EXPECT_TRUE(first.err.isEmpty());
    EXPECT_TRUE(first.out.contains("orders: tabellen opprettet")) << first.out.toStdString();
    EXPECT_EQ(25, TableCount(db, name, "InnoDB"));

    db.Exec("INSERT INTO `" + name + "`.company (companyname) VALUES ('Fjordbakst AS')");
    const AdminRun again = RunAdmin(QStringList{"init"} + SocketArgs(db.server(), name));
    EXPECT_EQ(0, again.exitCode) << again.err.toStdString();
    EXPECT_FALSE(again.out.contains("opprettet")) << again.out.toStdString();
    EXPECT_EQ("1", db.Scalar("SELECT COUNT(*) FROM `" + name + "`.company"));
    db.Exec("DROP DATABASE `" + name + "`");
}

// No --password option: the password comes from VARLOKKEN_ADMIN_PASSWORD, over host and port
// instead of the socket, into the already existing test schema.
TEST(AdminTool, InitOverTcpWithThePasswordFromTheEnvironment) {
    testsupport::TestDatabase db;
    const auto& s = db.server();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VARLOKKEN_ADMIN_PASSWORD", QString::fromStdString(s.password));
    const AdminRun run =
        RunAdmin({"init", "--server", QString::fromStdString(s.host), "--port",
                  QString::number(s.port), "--user", QString::fromStdString(s.user), "--database",
                  QString::fromStdString(db.schema())},
                 env);
    EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
    EXPECT_EQ(25, TableCount(db, db.schema(), "InnoDB"));
}

// "--password -" reads the password from the first line of standard input, so that it stands
// on no command line and in no environment.
TEST(AdminTool, ThePasswordCanComeFromStandardInput) {
    testsupport::TestDatabase db;
    const auto& s = db.server();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed, so standard input is the only source of the password.
    env.remove("VARLOKKEN_ADMIN_PASSWORD");
    const QStringList args{"init",
                           "--server",
                           QString::fromStdString(s.host),
                           "--port",
                           QString::number(s.port),
                           "--user",
                           QString::fromStdString(s.user),
                           "--password",
                           "-",
                           "--database",
                           QString::fromStdString(db.schema())};
    // The wrong password is a server failure: exit 1, with the server's "Access denied" passed on.
    const AdminRun wrong = RunAdmin(args, env, "feil\n");
    ExpectOneLineFailure(wrong, 1);
    EXPECT_TRUE(wrong.err.contains("Access denied")) << wrong.err.toStdString();

    // The correct password followed by "\r\n" works, so the carriage return is stripped along with
    // the newline.
    const AdminRun run = RunAdmin(args, env, QByteArray::fromStdString(s.password) + "\r\n");
    EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
    EXPECT_EQ(25, TableCount(db, db.schema(), "InnoDB"));
}

// "--tls --ca F": the tool works only over a connection whose certificate F's authority
// signed; any other is refused with one line that says so.
TEST(AdminTool, TlsWithAnAuthorityIsRequiredAndChecked) {
    QTemporaryDir keys;
    const TestCertificates certificates(keys.path());
    PrivateDbServer server(
        {"--ssl-cert=" + certificates.CertificateFile(), "--ssl-key=" + certificates.KeyFile()});
    ASSERT_TRUE(server.Started());
    const auto& s = server.Params();
    const QStringList tcp{"--server",   QString::fromStdString(s.host),
                          "--port",     QString::number(s.port),
                          "--user",     QString::fromStdString(s.user),
                          "--password", QString::fromStdString(s.password),
                          "--database", "firma"};

    // Given --ca without --tls, the tool still checks the certificate against that authority and
    // refuses with the message naming the file.
    const AdminRun wrong = RunAdmin(QStringList{"init", "--ca", certificates.OtherCaFile()} + tcp);
    ExpectOneLineFailure(wrong, 1);
    EXPECT_TRUE(
        wrong.err.contains("serverens sertifikat kan ikke bekreftes mot "
                           "sertifikatutstederen i " +
                           certificates.OtherCaFile()))
        << wrong.err.toStdString();

    const AdminRun run =
        RunAdmin(QStringList{"init", "--tls", "--ca", certificates.CaFile()} + tcp);
    EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("orders: tabellen opprettet")) << run.out.toStdString();
}

// A MyISAM accounts table with a float(15,2) column is set up. Upgrade reports converting both,
// leaves 25 InnoDB tables, and keeps the row's values as 1500.75 and 1920. A second run only says
// the database was already up to date.
TEST(AdminTool, UpgradeConvertsAnOlderDatabaseAndReportsItsSteps) {
    testsupport::TestDatabase db;
    db.Exec(
        "CREATE TABLE accounts (`id` int(11) NOT NULL AUTO_INCREMENT, `sum` float(15,2),"
        " `account` int(11), PRIMARY KEY (`id`)) ENGINE=MyISAM DEFAULT CHARSET=utf8"
        " COLLATE=utf8_unicode_ci;"
        "INSERT INTO accounts (`sum`, account) VALUES (1500.75, 1920);");
    const AdminRun run = RunAdmin(QStringList{"upgrade"} + SocketArgs(db.server(), db.schema()));
    EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("accounts: lagringsmotor MyISAM -> InnoDB\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("accounts.sum: float(15,2) -> decimal(15,2)\n"));
    EXPECT_EQ(25, TableCount(db, db.schema(), "InnoDB"));
    EXPECT_EQ("1500.75 1920", db.Scalar("SELECT CONCAT_WS(' ', `sum`, account) FROM accounts"));

    const AdminRun again = RunAdmin(QStringList{"upgrade"} + SocketArgs(db.server(), db.schema()));
    EXPECT_EQ(0, again.exitCode);
    EXPECT_TRUE(again.out.contains("var allerede oppdatert")) << again.out.toStdString();
}

TEST(AdminTool, ServerFailuresExitNonZeroWithOneLine) {
    testsupport::TestDatabase db;
    const auto& s = db.server();
    QStringList wrongPassword = SocketArgs(s, db.schema());
    // Replaces the password value, index 5 of SocketArgs.
    wrongPassword[5] = "not-the-password";
    const std::string missing = db.schema() + "_missing";

    ExpectOneLineFailure(RunAdmin(QStringList{"init"} + wrongPassword), 1);
    // Upgrade on a missing database fails with exit 1, and the query after it confirms the
    // database was not created.
    ExpectOneLineFailure(RunAdmin(QStringList{"upgrade"} + SocketArgs(s, missing)), 1);
    EXPECT_EQ("0",
              db.Scalar("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" +
                        missing + "'"))
        << "upgrade must not create a database";
    // Nothing listens on port 1.
    ExpectOneLineFailure(RunAdmin({"init", "--server", "127.0.0.1", "--port", "1", "--user", "x"}),
                         1);
}

// Every command that works on a database says, on a server without it, in Norwegian what to
// run instead of the server's English, and makes no database.
TEST(AdminTool, ACommandOnAMissingDatabaseSaysWhatToRun) {
    testsupport::TestDatabase db;
    const std::string missing = db.schema() + "_missing";
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // APPDATA points into a temporary folder for these runs.
    env.insert("APPDATA", home.path());
    const QString file = home.path() + "/fil";
    const QStringList commands[] = {
        {"upgrade"},
        {"backup", "--file", file},
        {"grants", "--check"},
        {"pdf", "--invoice", "1", "--file", file},
        {"ehf", "--invoice", "1", "--file", file},
        {"import-prices", "--file", file, "--vendor", "1"},
        {"import-discounts", "--file", file},
        {"export-contacts", "--file", file},
        {"import-contacts", "--file", file},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const AdminRun run = RunAdmin(command + SocketArgs(db.server(), missing), env);
        ExpectOneLineFailure(run, 1);
        // The message names localhost, even though the connection goes through the socket.
        EXPECT_TRUE(run.err.contains(QString::fromStdString(
            "databasen " + missing + " finnes ikke på databaseserveren localhost")))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("«varlokken-admin init»")) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("Unknown database")) << run.err.toStdString();
    }
    EXPECT_EQ("0",
              db.Scalar("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" +
                        missing + "'"));
    // No command wrote its --file before failing.
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
