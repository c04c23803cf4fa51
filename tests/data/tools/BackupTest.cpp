// The dump writer and the script runner: backups that bring every row back exactly, and
// failures that leave the previous backup alone.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <functional>

#include "BackupFiles.h"
#include "SampleRows.h"
#include "ToolsFixture.h"
#include "data/Catalogue.h"
#include "data/tools/Backup.h"
#include "data/tools/DumpWriter.h"
#include "data/tools/SqlScript.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace sqltools;
using namespace data;

namespace {

using backupfiles::FileSizeLimit;

// Fixture for the dump writer and script runner tests; the backup files go into the fixture's home
// directory.
class BackupTest : public ToolsFixture {
  protected:
    void Fill() {
        QString error;
        ASSERT_TRUE(sampletest::FillSampleRows(Db(), &error)) << error.toStdString();
    }
    // Packs sql_mode, time zone, foreign_key_checks and unique_checks into one '|'-joined string,
    // so a single comparison shows whether a backup or restore left the session as it found it.
    QString Session() {
        return Db()
            .Query(
                "SELECT CONCAT_WS('|', @@SESSION.sql_mode, @@SESSION.time_zone, "
                "@@SESSION.foreign_key_checks, @@SESSION.unique_checks)")
            .Scalar();
    }
    QString File(const QString& name) { return home_.Path(name); }
};

// Pairs a label for failure messages with a function that runs a script file on the data module
// and returns its error text through the out pointer.
struct Restorer {
    const char* name;
    std::function<bool(DataModule&, const QString&, QString*)> run;
};

// The two ways of running a backup script; the full-backup test runs each in turn and expects the
// same state from both.
const Restorer kRestorers[] = {
    {"the data module's RunSqlScript",
     [](DataModule& dm, const QString& path, QString* error) {
         // RunSqlScript reports only success, so the error text is read afterwards from
         // LastSqlError.
         const bool ok = dm.RunSqlScript(path);
         *error = dm.LastSqlError();
         return ok;
     }},
    {"the script runner",
     [](DataModule& dm, const QString& path, QString* error) {
         const sqltools::ScriptReport r = sqltools::RunScriptFile(dm.connection(), path);
         *error = r.error;
         return r.ok;
     }},
};

TEST_F(BackupTest, AFullBackupRestoresEveryRowOfEveryTable) {
    Fill();
    const auto before = sampletest::SchemaState(Db());
    ASSERT_EQ(26u, before.size());  // the tables, the numbering table and the view own_user
    const QString session = Session();
    const QString path = File("backup.sql");
    const sqltools::BackupReport report = sqltools::WriteFullBackup(Db(), path);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(25, report.tables);
    EXPECT_TRUE(report.missingTables.isEmpty());
    // Only backup.sql may match backup.sql*, so no temporary or partial file is left beside it.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList({"backup.sql*"}, QDir::Files),
              QStringList{"backup.sql"});
    EXPECT_EQ(session, Session()) << "the reading session is put back";

    const QByteArray script = ReadFile(path);
    EXPECT_TRUE(script.startsWith("-- ")) << "a full backup has a header comment";
    EXPECT_TRUE(script.contains("CREATE DATABASE IF NOT EXISTS `" + Schema().toUtf8() + "`"));
    EXPECT_TRUE(script.contains("USE `" + Schema().toUtf8() + "`;"));
    EXPECT_TRUE(script.contains("SET NAMES utf8mb4;"));
    // Every catalogue table up to kCatalogueUnknown needs its own DROP TABLE IF EXISTS, so a
    // restore replaces existing tables instead of failing on them.
    for (int i = 0; i < kCatalogueUnknown; ++i)
        EXPECT_TRUE(script.contains("DROP TABLE IF EXISTS `" + CatalogueAt(i).key.toUtf8() + "`;"))
            << i;
    // The item rows must be split over at least three INSERTs, not sent as one statement.
    EXPECT_GE(script.count("INSERT INTO `items`"), 3)
        << "line items need several bounded statements";

    for (const Restorer& restorer : kRestorers) {
        QString error;
        // Dropping everything before each restorer makes the second one start from empty too, not
        // from what the first one restored.
        ASSERT_TRUE(sampletest::DropEverything(Db(), &error)) << error.toStdString();
        ASSERT_TRUE(restorer.run(dm_, path, &error))
            << restorer.name << ": " << error.toStdString();
        EXPECT_EQ(before, sampletest::SchemaState(Db())) << restorer.name;
        EXPECT_EQ(session, Session()) << restorer.name << ": the script puts the session back";
    }
    // The awkward text itself, byte for byte (company name is varchar(80)).
    EXPECT_EQ(("0" + sampletest::NastyText()).left(80),
              Db().Query("SELECT companyname FROM company WHERE id = 0").Scalar());
}

TEST_F(BackupTest, AFullBackupKeepsViewsAndTheAccountsWithGrantsOnTheSchema) {
    Fill();
    // The last 20 characters of the schema keep the account distinct per test and its name at 22
    // characters at most.
    const QString user = "vl" + Schema().right(20);
    const QString account = Db().Quote(user) + "@'localhost'";
    // The destructor drops the account even when an ASSERT ends the test early.
    struct DropUser {
        Connection& db;
        QString account;
        ~DropUser() { static_cast<void>(db.Exec("DROP USER IF EXISTS " + account)); }
    } dropUser{Db(), account};
    ASSERT_TRUE(
        Db().Exec("CREATE VIEW open_orders AS SELECT id, ordernumber FROM orders WHERE id > 0"));
    ASSERT_TRUE(Db().Exec("CREATE USER " + account + " IDENTIFIED BY 'hemmelig'"));
    ASSERT_TRUE(Db().Exec("GRANT SELECT, INSERT ON " + sqltools::DumpWriter::QuoteName(Schema()) +
                          ".* TO " + account));
    ASSERT_TRUE(Db().Exec("GRANT UPDATE ON " + sqltools::DumpWriter::QuoteName(Schema()) +
                          ".`orders` TO " + account));
    // A global grant, which the backup must leave out because it is not on the schema.
    ASSERT_TRUE(Db().Exec("GRANT PROCESS ON *.* TO " + account));
    const QString viewRows = Scalar("SELECT COUNT(*) FROM open_orders");

    const QString path = File("backup.sql");
    const sqltools::BackupReport report = sqltools::WriteFullBackup(Db(), path);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ((QStringList{"open_orders", "own_user"}), report.views);
    EXPECT_TRUE(report.accounts.contains("'" + user + "'@'localhost'"))
        << report.accounts.join(' ').toStdString();
    // Without DEFINER, the account running the restore becomes the view's definer.
    EXPECT_FALSE(ReadFile(path).contains("DEFINER=")) << "whoever restores defines the view";
    EXPECT_FALSE(ReadFile(path).contains("PROCESS")) << "grants outside the schema stay out";

    QString error;
    ASSERT_TRUE(sampletest::DropEverything(Db(), &error));
    // Dropping the account first proves the script recreates it; the login at the end proves its
    // password came back as well.
    ASSERT_TRUE(Db().Exec("DROP USER " + account));
    const sqltools::ScriptReport restored = sqltools::RunScriptFile(Db(), path);
    ASSERT_TRUE(restored.ok) << restored.error.toStdString();
    EXPECT_EQ(viewRows, Scalar("SELECT COUNT(*) FROM open_orders"));
    const QueryResult grants = Db().Query("SHOW GRANTS FOR " + account);
    ASSERT_TRUE(grants.ok()) << grants.error().text.toStdString();
    QString all;
    for (int i = 0; i < grants.RowCount(); ++i) all += grants.Text(i, 0) + '\n';
    EXPECT_TRUE(all.contains("GRANT SELECT, INSERT ON `" + Schema() + "`.*")) << all.toStdString();
    EXPECT_TRUE(all.contains("GRANT UPDATE ON `" + Schema() + "`.`orders`")) << all.toStdString();
    EXPECT_FALSE(all.contains("PROCESS")) << all.toStdString();
    // The password came back with the account.
    ConnectParams p = testsupport::SameServerAs(Params(), Db());
    p.user = user;
    p.password = "hemmelig";
    Connection asUser;
    EXPECT_TRUE(asUser.Connect(p)) << asUser.LastError().toStdString();
}

TEST_F(BackupTest, ATableBackupHoldsOneTableWithoutHeaderOrDatabase) {
    Fill();
    const auto before = sampletest::SchemaState(Db());
    const QString path = File("orders.sql");
    const sqltools::BackupReport report = sqltools::WriteTableBackup(Db(), "orders", path);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(1, report.tables);
    const QByteArray script = ReadFile(path);
    // A table backup has no header comment and no database statements, so it can be run on any
    // schema.
    EXPECT_FALSE(script.startsWith("--")) << script.left(200).toStdString();
    EXPECT_FALSE(script.contains("CREATE DATABASE"));
    EXPECT_FALSE(script.contains("\nUSE "));
    EXPECT_EQ(1, script.count("DROP TABLE IF EXISTS"));

    // The restore must bring the orders back while keeping the newly inserted company row.
    ASSERT_TRUE(Db().Exec("DELETE FROM orders; INSERT INTO company (companyname) VALUES ('ny')"));
    const sqltools::ScriptReport restored = sqltools::RunScriptFile(Db(), path);
    ASSERT_TRUE(restored.ok) << restored.error.toStdString();
    const auto after = sampletest::SchemaState(Db());
    EXPECT_EQ(before.at("orders"), after.at("orders"));
    EXPECT_NE(before.at("company"), after.at("company")) << "other tables are left as they are";
}

TEST_F(BackupTest, AFailedBackupLeavesThePreviousFileAsItWas) {
    Fill();
    struct Case {
        const char* name;
        QString path;
        std::function<void(const QString& path)> arrange;
        bool full;
    };
    // A plain file named blocked makes blocked/backup.sql impossible, because no folder can be
    // created where a file already stands.
    const QString blocked = File("blocked");  // a file where a folder would have to be
    TempHome::Write(blocked, "x");
    const std::vector<Case> cases{
        {"the folder cannot be made", blocked + "/backup.sql", nullptr, true},
        {"the disk fills up half-way", File("b/backup.sql"), nullptr, true},
        {"the table does not exist", File("c/nosuch.sql"), nullptr, false},
    };
    for (const Case& c : cases) {
        // Only the blocked case has no previous file, since none can exist at a path inside a
        // file.
        const bool previous = !c.path.startsWith(blocked);
        if (previous) TempHome::Write(c.path, "previous backup");
        if (c.arrange) c.arrange(c.path);
        sqltools::BackupReport report;
        // The disk-full case is picked by its name, and only it runs under a size limit.
        if (QString(c.name).contains("disk")) {
            // Writing past 262,144 bytes fails; the limit is lifted when the block ends, before
            // the checks below.
            FileSizeLimit limit(256 * 1024);
            report = sqltools::WriteFullBackup(Db(), c.path);
        } else {
            report = c.full ? sqltools::WriteFullBackup(Db(), c.path)
                            : sqltools::WriteTableBackup(Db(), "nosuch", c.path);
        }
        EXPECT_FALSE(report.ok) << c.name;
        EXPECT_FALSE(report.error.isEmpty()) << c.name;
        if (previous) {
            EXPECT_EQ("previous backup", ReadFile(c.path)) << c.name;
        } else {
            EXPECT_FALSE(QFile::exists(c.path)) << c.name;
        }
        // Nothing is left beside it.
        const QStringList beside = QDir(QFileInfo(c.path).path()).entryList(QDir::Files);
        EXPECT_EQ(beside, previous ? QStringList{QFileInfo(c.path).fileName()} : QStringList())
            << c.name;
        // The connection is usable afterwards, its session as before.
        EXPECT_EQ("1", Scalar("SELECT 1")) << c.name;
    }
}

// A backup holds every secret (the staff's passwords, the company's ini): it and its
// temporary file are this user's alone, and the temporary file has a name of its own, so a
// link planted beside the backup never sends the rows elsewhere.
TEST_F(BackupTest, ABackupIsPrivateAndNeverWrittenThroughAPlantedLink) {
    Fill();
    const QString victim = File("victim.txt");
    TempHome::Write(victim, "not a backup");
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "one table");
        const QString path = File(full ? "kopi/backup.sql" : "kopi/orders.sql");
        TempHome::Write(path, "previous backup");
        // Mode 0644 on the earlier file, so the expected 0600 has to be set by the writer and
        // cannot be inherited from the file being replaced.
        QFile::setPermissions(
            path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // A symbolic link at path.tmp pointing to victim; any writer that opened path.tmp would
        // overwrite victim.
        ASSERT_TRUE(QFile::link(victim, path + ".tmp"));
        // With umask 0, the process's mask cannot narrow the new file's mode, so 0600 must come
        // from the writer itself.
        const mode_t oldMask = umask(0);
        const sqltools::BackupReport report =
            full ? sqltools::WriteFullBackup(Db(), path)
                 : sqltools::WriteTableBackup(Db(), "orders", path);
        // The umask is put back before any ASSERT, so a failure cannot leave it at 0 for later
        // tests.
        umask(oldMask);
        ASSERT_TRUE(report.ok) << report.error.toStdString();
        EXPECT_EQ(ReadFile(victim), "not a backup");
        EXPECT_TRUE(ReadFile(path).contains("INSERT INTO `orders`"));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        // 07777 keeps the permission, setuid, setgid and sticky bits, and all of them must come to
        // exactly 0600.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}

TEST_F(BackupTest, AScriptStopsAtItsFirstErrorAndKeepsWhatRanBefore) {
    const QString path = File("script.sql");
    TempHome::Write(path,
                    "INSERT INTO groups (group_name) VALUES ('en; to');\n"
                    "INSERT INTO groups (group_name) VALUES ('to');\n"
                    "INSERT INTO gruops (group_name) VALUES ('tre');\n"
                    "INSERT INTO groups (group_name) VALUES ('fire');\n");
    const sqltools::ScriptReport report = sqltools::RunScriptFile(Db(), path);
    EXPECT_FALSE(report.ok);
    // Only the two statements before the bad one ran.
    EXPECT_EQ(2, report.statements);
    EXPECT_TRUE(report.error.startsWith("linje 3: ")) << report.error.toStdString();
    EXPECT_TRUE(report.error.contains("gruops")) << report.error.toStdString();
    // Ordered by id this gives "en; to,to": the first two rows stay, and the fourth statement
    // never ran.
    EXPECT_EQ("en; to,to", Scalar("SELECT GROUP_CONCAT(group_name ORDER BY id) FROM groups"));

    // For a file that does not exist, the error must name the file.
    const sqltools::ScriptReport missing = sqltools::RunScriptFile(Db(), File("missing.sql"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains("missing.sql")) << missing.error.toStdString();
}

}  // namespace
