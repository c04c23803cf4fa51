// Restores that are all or nothing: a damaged file, a failing statement or a lost connection
// leave the database as it was; a whole file comes back exactly, into the database named.
#include <QFile>

#include <functional>

#include "BackupFiles.h"
#include "SampleRows.h"
#include "ToolsFixture.h"
#include "data/tools/Backup.h"
#include "data/tools/BackupFileCheck.h"
#include "data/tools/BackupRestore.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace sqltools;
using namespace data;

namespace {

using sqltools::BackupFileCheck;
using Verdict = sqltools::BackupFileCheck::Verdict;

// Every test starts from the sample rows plus the view open_orders, with backedUp_ recorded and
// backup.sql written before the test body runs.
class RestoreTest : public ToolsFixture {
  protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(sampletest::FillSampleRows(Db(), &error)) << error.toStdString();
        ASSERT_TRUE(Db().Exec("CREATE VIEW open_orders AS SELECT id, ordernumber FROM orders"));
        // Read before the backup is taken, so it describes exactly what the file holds.
        backedUp_ = sampletest::SchemaState(Db());
        const sqltools::BackupReport report = sqltools::WriteFullBackup(Db(), Full());
        ASSERT_TRUE(report.ok) << report.error.toStdString();
    }
    QString Full() { return home_.Path("backup.sql"); }
    QString File(const QString& name) { return home_.Path(name); }

    // Changes that a restore of the backup would undo.
    void ChangeAfterBackup() {
        ASSERT_TRUE(
            Db().Exec("DELETE FROM items WHERE id % 3 = 0; UPDATE company SET "
                      "companyname = 'endret'; DROP VIEW open_orders"));
        changed_ = sampletest::SchemaState(Db());
        // Stops the test if the changes made no difference, since every restore check below tells
        // success from failure by this difference.
        ASSERT_NE(backedUp_, changed_);
    }
    // As the program and the tool restore: a file that names no database goes to this one.
    sqltools::RestoreReport Restore(const QString& path, sqltools::RestoreOptions options = {}) {
        // The options arrive by value, so the caller's target, progress and accept are kept and
        // only the fallback is overwritten.
        options.fallbackTarget = Schema();
        // On the server of the test's own connection, where the kill below finds it.
        return sqltools::RestoreBackup(testsupport::SameServerAs(Params(), dm_.connection()), path,
                                       options);
    }
    // A refused or failed restore must not succeed, must end its error with the sentence naming
    // the schema, must leave changed_ in place and must leave no scratch database behind.
    void ExpectUnchanged(const sqltools::RestoreReport& report, const std::string& what) {
        EXPECT_FALSE(report.ok) << what;
        EXPECT_TRUE(report.error.endsWith("Databasen " + Schema() + " er ikke endret."))
            << what << ": " << report.error.toStdString();
        EXPECT_EQ(changed_, sampletest::SchemaState(Db())) << what;
        EXPECT_EQ("", backupfiles::ScratchDatabases(Db(), Schema())) << what;
    }

    std::map<QString, sampletest::TableState> backedUp_;
    std::map<QString, sampletest::TableState> changed_;
};

TEST_F(RestoreTest, AWholeBackupIsCheckedAndComesBackExactly) {
    const QByteArray script = backupfiles::Read(Full());
    EXPECT_TRUE(script.endsWith('\n'));
    // ClosingAt adds 1 to lastIndexOf, so a missing closing comment gives -1 + 1 = 0; a value
    // above 0 means the comment is there.
    EXPECT_GT(backupfiles::ClosingAt(script), 0);
    const BackupFileCheck check = sqltools::CheckBackupFile(Full());
    EXPECT_EQ(Verdict::Whole, check.verdict) << check.problem.toStdString();
    EXPECT_EQ(Schema(), check.schema);
    EXPECT_TRUE(check.wholeDatabase);
    EXPECT_EQ(25, check.tables.size());
    // The row count the check read from the file for items must match the live table.
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM items").toLongLong(),
        std::find_if(check.tables.begin(), check.tables.end(), [](const sqltools::TableRows& t) {
            return t.table == "items";
        })->rows);

    ChangeAfterBackup();
    // A table made after the backup, used to show the restore leaves tables it does not hold.
    ASSERT_TRUE(Db().Exec("CREATE TABLE extra (id INT PRIMARY KEY)"));
    std::vector<std::pair<qint64, qint64>> progress;
    sqltools::RestoreOptions options;
    options.progress = [&](qint64 done, qint64 total) { progress.emplace_back(done, total); };
    const sqltools::RestoreReport report = Restore(Full(), options);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(Schema(), report.target) << "into the database the backup came from";
    EXPECT_TRUE(report.notes.isEmpty()) << report.notes.join('\n').toStdString();
    auto after = sampletest::SchemaState(Db());
    // erase returns 1 only if extra was still there; removing it leaves a map comparable with
    // backedUp_.
    EXPECT_EQ(1u, after.erase("extra")) << "a table the backup does not hold stays";
    EXPECT_EQ(backedUp_, after);
    EXPECT_EQ("", backupfiles::ScratchDatabases(Db(), Schema()));
    ASSERT_FALSE(progress.empty());
    // Each report's done count must be no smaller than the one before.
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1].first, progress[i].first) << "progress only goes forward";
    EXPECT_EQ(progress.back().first, progress.back().second) << "and ends at the whole";
}

TEST_F(RestoreTest, ADamagedFileIsFoundAndItsRestoreLeavesTheDatabaseAsItWas) {
    const QByteArray script = backupfiles::Read(Full());
    const qsizetype closing = backupfiles::ClosingAt(script);
    QByteArray changedByte = script;
    // Flips the byte 300 bytes into the first company INSERT to 'x', or to 'y' if it already is
    // 'x', so the byte always changes.
    const qsizetype value = script.indexOf("INSERT INTO `company`") + 300;
    changedByte[value] = changedByte[value] == 'x' ? 'y' : 'x';
    QByteArray wrongCount = script;
    // Puts a 1 right after the company marker, the change the case name calls a changed row count.
    wrongCount.replace("-- tabell: company ", "-- tabell: company 1");
    struct Case {
        const char* name;
        QByteArray bytes;
        Verdict verdict;
    };
    // Cuts at a tenth, at half, just before the closing comment, 60 bytes into it and one byte
    // short of the end must all be Damaged; a plain INSERT is NotABackup.
    const std::vector<Case> cases{
        {"cut at a tenth", script.left(script.size() / 10), Verdict::Damaged},
        {"cut at half", script.left(script.size() / 2), Verdict::Damaged},
        {"cut just before the closing comment", script.left(closing), Verdict::Damaged},
        {"cut inside the closing comment", script.left(closing + 60), Verdict::Damaged},
        {"the last byte missing", script.left(script.size() - 1), Verdict::Damaged},
        {"a changed byte", changedByte, Verdict::Damaged},
        {"a row count changed", wrongCount, Verdict::Damaged},
        {"an older version's file cut at half",
         backupfiles::AsOlderVersion(script).left(script.size() / 2), Verdict::Damaged},
        {"no backup at all", "INSERT INTO groups (group_name) VALUES ('x');\n",
         Verdict::NotABackup},
    };
    // Made once before the loop; every failed restore must then leave this same changed_ state.
    ChangeAfterBackup();
    for (const Case& c : cases) {
        // One path serves every case; Write truncates it each time.
        const QString path = File("skadet.sql");
        backupfiles::Write(path, c.bytes);
        const BackupFileCheck check = sqltools::CheckBackupFile(path);
        EXPECT_EQ(c.verdict, check.verdict) << c.name;
        EXPECT_FALSE(check.problem.isEmpty()) << c.name;
        ExpectUnchanged(Restore(path), c.name);
    }
}

TEST_F(RestoreTest, AFailingStatementOrALostConnectionLeavesTheDatabaseAsItWas) {
    // An older version's backup whose statement fails half-way.
    QByteArray failing = backupfiles::AsOlderVersion(backupfiles::Read(Full()));
    // The bad statement follows the orders marker, so statements before it have already run when
    // it fails.
    failing.replace("\n-- orders\n", "\n-- orders\nSELEKT 1;\n");
    backupfiles::Write(File("feil.sql"), failing);
    ChangeAfterBackup();
    const sqltools::RestoreReport failed = Restore(File("feil.sql"));
    ExpectUnchanged(failed, "a failing statement");
    // The error must point at a line of the file.
    EXPECT_TRUE(failed.error.contains("linje ")) << failed.error.toStdString();

    // The load's own session is killed from another one while it reads the file.
    Connection killer;
    ASSERT_TRUE(killer.Connect(testsupport::SameServerAs(Params(), dm_.connection())));
    sqltools::RestoreOptions options;
    bool killed = false;
    options.progress = [&](qint64 done, qint64 total) {
        // Acts once, on the first report that has reached half of the total.
        if (killed || done < total / 2) return;
        // Finds the session whose default database is the scratch database the load writes into.
        const QString id = killer
                               .Query("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = " +
                                      killer.Quote("vlrestore_" + Schema()))
                               .Scalar();
        // Counts as killed only if a session was found and KILL succeeded.
        killed = !id.isEmpty() && killer.Exec("KILL CONNECTION " + id);
    };
    const sqltools::RestoreReport lost = Restore(Full(), options);
    ASSERT_TRUE(killed);
    ExpectUnchanged(lost, "a lost connection");

    // A normal restore right after must still succeed, so the lost one left nothing that blocks
    // it.
    const sqltools::RestoreReport again = Restore(Full());
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(backedUp_, sampletest::SchemaState(Db()));
}

TEST_F(RestoreTest, AnOlderVersionsFileIsRestoredAfterTheWarning) {
    backupfiles::Write(File("eldre.sql"), backupfiles::AsOlderVersion(backupfiles::Read(Full())));
    const BackupFileCheck check = sqltools::CheckBackupFile(File("eldre.sql"));
    EXPECT_EQ(Verdict::Older, check.verdict) << check.problem.toStdString();
    EXPECT_EQ(Schema(), check.schema) << "from its USE statement";
    ChangeAfterBackup();

    // Refusing must leave changed_ and accepting must bring back backedUp_; in both runs accept is
    // asked exactly once, with Older.
    for (const bool accepted : {false, true}) {
        std::vector<Verdict> asked;
        sqltools::RestoreOptions options;
        options.accept = [&](const BackupFileCheck& c) {
            asked.push_back(c.verdict);
            return accepted;
        };
        const sqltools::RestoreReport report = Restore(File("eldre.sql"), options);
        EXPECT_EQ(std::vector<Verdict>{Verdict::Older}, asked);
        EXPECT_EQ(accepted, report.ok) << report.error.toStdString();
        EXPECT_EQ(accepted ? backedUp_ : changed_, sampletest::SchemaState(Db()));
    }
}

TEST_F(RestoreTest, ABackupGoesIntoTheDatabaseNamedAndATableBackupIntoItsOwn) {
    backupfiles::OtherDatabase other(Db(), Schema() + "_kopi");
    sqltools::RestoreOptions options;
    options.target = other.Name();
    ChangeAfterBackup();
    const sqltools::RestoreReport report = Restore(Full(), options);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(other.Name(), report.target);
    EXPECT_EQ(backedUp_, other.State()) << "the database is created with every table and view";
    EXPECT_EQ(changed_, sampletest::SchemaState(Db())) << "the one it came from is not touched";
    // Checked against the other name, because the scratch names are built from the target.
    EXPECT_EQ("", backupfiles::ScratchDatabases(Db(), other.Name()));

    // One table: only that table is swapped, in the database the backup came from.
    const sqltools::BackupReport table =
        sqltools::WriteTableBackup(Db(), "company", File("company.sql"));
    ASSERT_TRUE(table.ok) << table.error.toStdString();
    const auto beforeTable = sampletest::SchemaState(Db());
    ASSERT_TRUE(Db().Exec("DELETE FROM company; DELETE FROM orders"));
    const BackupFileCheck check = sqltools::CheckBackupFile(File("company.sql"));
    EXPECT_EQ(Verdict::Whole, check.verdict) << check.problem.toStdString();
    EXPECT_FALSE(check.wholeDatabase);
    EXPECT_EQ(1, check.tables.size());
    // No target is set, so the fallback, the test's schema, receives the table.
    const sqltools::RestoreReport one = Restore(File("company.sql"));
    ASSERT_TRUE(one.ok) << one.error.toStdString();
    EXPECT_EQ(1, one.tables);
    const auto after = sampletest::SchemaState(Db());
    EXPECT_EQ(beforeTable.at("company"), after.at("company"));
    // The table backup holds only company, so orders stays empty.
    EXPECT_NE(beforeTable.at("orders"), after.at("orders")) << "other tables are left alone";
}

}  // namespace
