// varlokken-admin restore and verify-backup: all or nothing, into the database named, and
// files that say whether they are whole.
#include <QElapsedTimer>

#include "AdminToolFixture.h"
#include "BackupFiles.h"
#include "SampleRows.h"

using namespace frame;
using namespace db;
using namespace sqltools;

namespace {

// Fixture for the tool's restore tests; each helper uses the fixture's own connection conn_ and
// its temporary directory, so every file a test writes is named through Path.
class AdminRestoreTest : public AdminToolTest {
  protected:
    QString Schema() const { return QString::fromStdString(db_.schema()); }
    // Maps each table name to its sampletest TableState read through conn_, so the state before a
    // backup and after a restore can be compared with one EXPECT_EQ.
    std::map<QString, sampletest::TableState> State() { return sampletest::SchemaState(conn_); }
    void Fill() {
        QString error;
        // An ASSERT in a void helper only leaves the helper, so a failed fill is reported here but
        // the calling test goes on.
        ASSERT_TRUE(sampletest::FillSampleRows(conn_, &error)) << error.toStdString();
    }
    void Backup(const QString& name) {
        // Run appends --database with the test's schema, so the backup is always of that schema.
        const AdminRun backup = Run({"backup", "--file", Path(name)});
        ASSERT_EQ(0, backup.exitCode) << backup.err.toStdString();
    }
};

TEST_F(AdminRestoreTest, ADemoDatabaseComesBackWithEveryTablesChecksumIntoTheDatabaseNamed) {
    ASSERT_EQ(0, Run({"demo"}).exitCode);
    const auto demo = State();
    Backup("demo.sql");

    // OtherDatabase drops any database of that name when it is made and again when it leaves
    // scope, so leftovers from an earlier run cannot be mistaken for restored tables.
    backupfiles::OtherDatabase other(conn_, Schema() + "_demo");
    // RunOn and not Run: Run would append a second --database naming the test's schema, and here
    // the only --database must be the other one.
    const AdminRun into =
        RunOn({"restore", "--file", Path("demo.sql"), "--database", other.Name()});
    ASSERT_EQ(0, into.exitCode) << into.err.toStdString();
    EXPECT_TRUE(into.out.contains("til databasen " + other.Name() + ": 25 tabeller"))
        << into.out.toStdString();
    EXPECT_EQ(demo, other.State()) << "CHECKSUM TABLE, rows and definition of every table";

    // Without --database the backup goes back where it came from.
    ASSERT_TRUE(conn_.Exec("DELETE FROM company; DELETE FROM product"));
    // No --database is given, so the tool must take the target from the backup file itself.
    const AdminRun back = RunOn({"restore", "--file", Path("demo.sql")});
    ASSERT_EQ(0, back.exitCode) << back.err.toStdString();
    EXPECT_TRUE(back.out.contains("til databasen " + Schema() + ": ")) << back.out.toStdString();
    EXPECT_EQ(demo, State());
}

TEST_F(AdminRestoreTest, VerifyBackupSaysWhatItFound) {
    ASSERT_EQ(0, Run({"demo"}).exitCode);
    Backup("demo.sql");
    const QByteArray script = backupfiles::Read(Path("demo.sql"));
    // Keeps the first half of the bytes, e.g. 5,000 of a 10,000-byte script, so the file ends
    // mid-way.
    backupfiles::Write(Path("cut.sql"), script.left(script.size() / 2));
    QByteArray changed = script;
    // Changes bytes inside the file without shortening it, so only a check of its content can
    // notice it.
    changed.replace("INSERT INTO `company`", "INSERT INTO `compani`");
    backupfiles::Write(Path("changed.sql"), changed);
    backupfiles::Write(Path("older.sql"), backupfiles::AsOlderVersion(script));
    // Valid SQL, but nothing in it marks it as a backup.
    backupfiles::Write(Path("script.sql"), "SELECT 1;\n");

    const AdminRun whole = Run({"verify-backup", "--file", Path("demo.sql")});
    ASSERT_EQ(0, whole.exitCode) << whole.err.toStdString();
    EXPECT_TRUE(whole.out.contains("hel sikkerhetskopi av databasen " + Schema() + ": 25 tabeller"))
        << whole.out.toStdString();
    EXPECT_TRUE(whole.out.contains("SHA-256 og radtall stemmer")) << whole.out.toStdString();
    EXPECT_TRUE(whole.out.contains(
        "  company: " + conn_.Query("SELECT COUNT(*) FROM company").Scalar() + " rader"))
        << whole.out.toStdString();

    struct Case {
        const char* file;
        int exitCode;
        const char* says;
    };
    // The older file passes with exit code 0 and a note; the other three fail with 1, and only
    // those are also held to ExpectFailure's one-line stderr.
    for (const Case& c : {Case{"cut.sql", 1, "avkuttet"}, Case{"changed.sql", 1, "kontrollsummen"},
                          Case{"older.sql", 0, "merk: uten avslutning"},
                          Case{"script.sql", 1, "ikke en sikkerhetskopi"}}) {
        const AdminRun run = Run({"verify-backup", "--file", Path(c.file)});
        EXPECT_EQ(c.exitCode, run.exitCode) << c.file << ": " << run.err.toStdString();
        // Searches stdout and stderr together, so each case holds whichever stream the tool writes
        // its text to.
        EXPECT_TRUE((run.out + run.err).contains(c.says))
            << c.file << ": " << (run.out + run.err).toStdString();
        if (c.exitCode != 0) ExpectFailure(run, c.exitCode, c.file);
    }

    const AdminRun test = Run({"verify-backup", "--restore-test", "--file", Path("demo.sql")});
    ASSERT_EQ(0, test.exitCode) << test.err.toStdString();
    // One "(lik ...)" line per table, which must match the 25 tables reported by the plain verify
    // above.
    EXPECT_EQ(25, test.out.count("(lik " + Schema() + ")")) << test.out.toStdString();
    EXPECT_FALSE(test.out.contains("ulik")) << test.out.toStdString();
    EXPECT_TRUE(test.out.contains("Prøvegjenopprettingen stemmer: 25 tabeller"))
        << test.out.toStdString();
    // The restore test must remove every scratch database it made.
    EXPECT_EQ("", backupfiles::ScratchDatabases(conn_, Schema()));
}

TEST_F(AdminRestoreTest, AKilledRestoreLeavesTheDatabaseAsItWasAndTheNextOneSucceeds) {
    Fill();
    // Enough rows that the restore takes a while.
    ASSERT_TRUE(
        conn_.Exec("INSERT INTO groups (id, group_name) SELECT seq, CONCAT('gruppe ', seq) FROM "
                   "seq_1000000_to_1150000"))
        << conn_.LastError().toStdString();
    const auto backedUp = State();
    Backup("alt.sql");
    // After the kill the database must equal changed; after the rerun it must equal backedUp, so
    // the two states have to differ.
    ASSERT_TRUE(conn_.Exec("DELETE FROM groups WHERE id % 2 = 0; DELETE FROM company"));
    const auto changed = State();

    const testsupport::ServerParams& s = db_.server();
    // Started directly rather than through RunOn, which waits for the process to finish; here it
    // must still be running to be killed.
    QProcess restore;
    restore.start(VARLOKKEN_ADMIN,
                  {"restore", "--file", Path("alt.sql"), "--socket",
                   QString::fromStdString(s.socket), "--user", QString::fromStdString(s.user),
                   "--password", QString::fromStdString(s.password), "--database", Schema()});
    // Killed once the load has reached the groups.
    Connection watcher;
    ASSERT_TRUE(watcher.Connect(testsupport::SchemaParams(db_)));
    // The groups table showing up in the scratch database vlrestore_<schema> is taken as the sign
    // that the load has reached it.
    const QString loading = "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = " +
                            watcher.Quote("vlrestore_" + Schema()) + " AND TABLE_NAME = 'groups'";
    ASSERT_TRUE(restore.waitForStarted(10000));
    QElapsedTimer waited;
    waited.start();
    // Each pass waits at most 10 ms for the process, leaves early if it ends, and gives up after
    // 60 s.
    while (watcher.Query(loading).Scalar() != "1" && waited.elapsed() < 60000)
        if (restore.waitForFinished(10)) break;
    ASSERT_EQ(QProcess::Running, restore.state()) << "the restore ended before it was killed";
    restore.kill();  // SIGKILL
    ASSERT_TRUE(restore.waitForFinished(10000));
    // CrashExit shows it died from the signal and did not exit on its own.
    EXPECT_EQ(QProcess::CrashExit, restore.exitStatus());

    EXPECT_EQ(changed, State()) << "the database as it was";
    // A leftover scratch database proves the kill landed mid-load; the next restore must clean it
    // up.
    EXPECT_NE("", backupfiles::ScratchDatabases(conn_, Schema())) << "killed half-way";
    const AdminRun again = Run({"restore", "--file", Path("alt.sql")});
    ASSERT_EQ(0, again.exitCode) << again.err.toStdString();
    EXPECT_EQ(backedUp, State());
    EXPECT_EQ("", backupfiles::ScratchDatabases(conn_, Schema())) << "the leftovers are removed";
}

// The stock mariadb client reads the file on stdin with no database argument, so the script itself
// must create and select the database.
TEST_F(AdminRestoreTest, TheStockClientRunsTheBackupUnchanged) {
    Fill();
    const auto backedUp = State();
    Backup("alt.sql");
    QString error;
    ASSERT_TRUE(sampletest::DropEverything(conn_, &error)) << error.toStdString();
    const testsupport::ServerParams& s = db_.server();
    QProcess client;
    client.setStandardInputFile(Path("alt.sql"));
    client.start("mariadb", {"--socket=" + QString::fromStdString(s.socket),
                             "--user=" + QString::fromStdString(s.user),
                             "--password=" + QString::fromStdString(s.password)});
    // Up to 120 s for the client to run the whole script.
    ASSERT_TRUE(client.waitForFinished(120000));
    ASSERT_EQ(0, client.exitCode()) << client.readAllStandardError().toStdString();
    EXPECT_EQ(backedUp, State());
}

}  // namespace
