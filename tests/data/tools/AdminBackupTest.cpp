// varlokken-admin backup and restore as scripts run them: the built binary on the test server.
#include "AdminToolFixture.h"
#include "BackupFiles.h"
#include "SampleRows.h"

using namespace frame;
using namespace db;

namespace {

using AdminBackupTest = AdminToolTest;

// This is a full backup and a single-table backup, each restored with the binary, and each
// compared with the state taken before.
TEST_F(AdminBackupTest, BackupAndRestoreBringBackEveryRow) {
    QString error;
    ASSERT_TRUE(sampletest::FillSampleRows(conn_, &error)) << error.toStdString();
    // This snapshot is the reference for both restores.
    const auto before = sampletest::SchemaState(conn_);

    const AdminRun backup = Run({"backup", "--file", Path("alt.sql")});
    ASSERT_EQ(0, backup.exitCode) << backup.err.toStdString();
    // The output reports the file and the number of tables, 25, which is every table of the
    // schema.
    EXPECT_TRUE(backup.out.contains("Sikkerhetskopi skrevet: " + Path("alt.sql") + " (25 tabeller"))
        << backup.out.toStdString();
    // "--file=value" is the joined form of the option. The first backup uses the separate "--file
    // value" form.
    const AdminRun table = Run({"backup", "--file=" + Path("orders.sql"), "--table", "orders"});
    ASSERT_EQ(0, table.exitCode) << table.err.toStdString();

    // The full restore starts from a schema with nothing in it, so it must create every table
    // again.
    ASSERT_TRUE(sampletest::DropEverything(conn_, &error)) << error.toStdString();
    const AdminRun restore = Run({"restore", "--file", Path("alt.sql")});
    ASSERT_EQ(0, restore.exitCode) << restore.err.toStdString();
    EXPECT_TRUE(restore.err.isEmpty());
    EXPECT_EQ(before, sampletest::SchemaState(conn_));

    // Only orders is dropped, so the single-table file alone has to bring the state back.
    ASSERT_TRUE(conn_.Exec("DROP TABLE orders"));
    ASSERT_EQ(0, Run({"restore", "--file", Path("orders.sql")}).exitCode);
    EXPECT_EQ(before, sampletest::SchemaState(conn_));
}

TEST_F(AdminBackupTest, FailuresGiveTheirExitStatusAndOneLine) {
    // The file holds an earlier backup's text, which a failed backup must not overwrite.
    QFile previous(Path("alt.sql"));
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("forrige");
    previous.close();
    QFile script(Path("feil.sql"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The second statement is not valid SQL. Because the first INSERT must not be run either,
    // groups stays empty.
    script.write(
        "INSERT INTO groups (group_name) VALUES ('en');\nSELEKT 2;\nINSERT INTO groups "
        "(group_name) VALUES ('tre');\n");
    script.close();

    // Usage errors exit with 2; failures while running exit with 1.
    ExpectFailure(Run({"backup"}), 2, "no file");
    ExpectFailure(Run({"backup", "--file", Path("x.sql"), "--bogus", "1"}), 2, "unknown option");
    ExpectFailure(Run({"restore", "--file"}), 2, "no value");
    {
        // The limit holds only inside this block, so later runs write normally.
        backupfiles::FileSizeLimit full(8 * 1024);  // the disk fills up early
        ExpectFailure(Run({"backup", "--file", Path("alt.sql")}), 1, "unwritable");
    }
    QFile check(Path("alt.sql"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ("forrige", check.readAll()) << "the previous backup stays";
    ExpectFailure(Run({"backup", "--file", Path("nosuch.sql"), "--table", "nosuch"}), 1,
                  "unknown table");
    // A backup of an unknown table leaves no file behind.
    EXPECT_FALSE(QFile::exists(Path("nosuch.sql")));

    // A script that is no backup is not run at all (the stock client runs such scripts).
    const AdminRun restore = Run({"restore", "--file", Path("feil.sql")});
    ExpectFailure(restore, 1, "not a backup");
    EXPECT_TRUE(restore.err.contains("ikke en sikkerhetskopi")) << restore.err.toStdString();
    EXPECT_TRUE(restore.err.contains("er ikke endret")) << restore.err.toStdString();
    EXPECT_EQ("0", conn_.Query("SELECT COUNT(*) FROM groups").Scalar());
    // A file that does not exist is an ordinary failure with status 1.
    ExpectFailure(Run({"restore", "--file", Path("missing.sql")}), 1, "missing file");
}

}  // namespace
