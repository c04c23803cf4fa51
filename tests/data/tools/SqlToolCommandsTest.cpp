// The "Verktøy" operations as the main window calls them: questions, files and messages.
#include <QDir>
#include <QFile>

#include <QFile>
#include <algorithm>

#include "BackupFiles.h"
#include "SampleRows.h"
#include "ToolsFixture.h"
#include "data/tools/SqlToolCommands.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace sqltools;
using namespace data;

namespace {

using Kind = testsupport::ScriptedPrompter::Kind;

// The helpers read what the commands leave behind: the table name stored for the next table
// backup, the prompter's messages, and the group names in id order. IFNULL turns the NULL that
// GROUP_CONCAT gives for no rows into ''.
class SqlToolCommandsTest : public ToolsFixture {
  protected:
    QString LastTable() { return ctx_.config().ReadKey("STANDARD", "Last_Backup_Table"); }
    std::vector<QString> Messages() const { return prompter_->messages(); }
    QString Groups() {
        return Scalar("SELECT IFNULL(GROUP_CONCAT(group_name ORDER BY id), '') FROM groups");
    }
};

// Three runs: one the server accepts, one it refuses, one cancelled. Only the refusal shows a
// message, and it carries the server's own text.
TEST_F(SqlToolCommandsTest, RunSqlRunsTheAnswerAndShowsTheServersRefusal) {
    prompter_->Input("INSERT INTO groups (group_name) VALUES ('kjørt')");
    EXPECT_TRUE(RunSqlCommand());
    ASSERT_FALSE(prompter_->events().empty());
    EXPECT_EQ("Utfør SQL:", prompter_->events()[0].text);
    EXPECT_EQ("kjørt", Groups());
    EXPECT_TRUE(Messages().empty());

    prompter_->ClearEvents();
    prompter_->Input("INSERT INTO gruops (group_name) VALUES ('x')");
    EXPECT_FALSE(RunSqlCommand());
    ASSERT_EQ(1u, Messages().size());
    EXPECT_TRUE(Messages()[0].startsWith("FEIL: SQL-setningen ble ikke utført:\n"))
        << Messages()[0].toStdString();
    EXPECT_TRUE(Messages()[0].contains("gruops")) << "the server's own text";

    prompter_->ClearEvents();
    prompter_->CancelInput();
    EXPECT_FALSE(RunSqlCommand());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ("kjørt", Groups());
}

// The third statement is a syntax error. The two before it stay, the second with a semicolon
// inside its text, and the fourth never runs.
TEST_F(SqlToolCommandsTest, RunSqlFileOffersSqlFilesAndReportsAScriptThatStopsHalfWay) {
    const QString path = home_.Path("feil.sql");
    TempHome::Write(path,
                    "INSERT INTO groups (group_name) VALUES ('en');\n"
                    "INSERT INTO groups (group_name) VALUES ('to; med semikolon');\n"
                    "INSERT INTO groups (group_name) VALUES ('tre' 'x' ,);\n"
                    "INSERT INTO groups (group_name) VALUES ('fire');\n");
    prompter_->OpenFile(path);
    EXPECT_FALSE(RunSqlFileCommand());
    ASSERT_EQ(Kind::OpenFile, prompter_->events()[0].kind);
    EXPECT_EQ("SQL (*.sql);;Alle filer (*.*)", prompter_->events()[0].filter);
    EXPECT_EQ("en,to; med semikolon", Groups()) << "the statements before the error stay";
    ASSERT_EQ(1u, Messages().size());
    EXPECT_TRUE(Messages()[0].startsWith("FEIL: SQL-skriptet " + path + " stoppet med en feil:\n"))
        << Messages()[0].toStdString();
    EXPECT_TRUE(LogMentions("SQL-Script ERROR: " + path));

    prompter_->ClearEvents();
    // An empty path stands for a cancelled file choice, which shows no message.
    prompter_->OpenFile("");
    EXPECT_FALSE(RunSqlFileCommand());
    EXPECT_TRUE(Messages().empty());
}

// A round trip of the whole schema: fill, take the state, back up into the backup folder, drop
// everything, run the file back in, and compare.
TEST_F(SqlToolCommandsTest, TheFullBackupGoesToTheBackupFolderAndComesBackThroughRunSqlFile) {
    QString error;
    ASSERT_TRUE(sampletest::FillSampleRows(Db(), &error)) << error.toStdString();
    const auto before = sampletest::SchemaState(Db());
    EXPECT_TRUE(BackupAllCommand());
    const QString path = BackupDir() + "backup.sql";
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(LogMentions("Sikkerhetskopi skrevet: " + path + " (25 tabeller"));

    ASSERT_TRUE(sampletest::DropEverything(Db(), &error)) << error.toStdString();
    prompter_->OpenFile(path);
    EXPECT_TRUE(RunSqlFileCommand());
    EXPECT_EQ(before, sampletest::SchemaState(Db()));
}

// Three runs of the same backup: a file cut in half is refused and leaves the database unchanged.
// A file marked as older raises a yes/no question, and "no" ends quietly. The full file restores
// the backed-up state with progress reported.
TEST_F(SqlToolCommandsTest, RunSqlFileRestoresABackupAllOrNothingWithProgress) {
    QString error;
    ASSERT_TRUE(sampletest::FillSampleRows(Db(), &error)) << error.toStdString();
    const auto backedUp = sampletest::SchemaState(Db());
    ASSERT_TRUE(BackupAllCommand());
    const QString path = BackupDir() + "backup.sql";
    const QByteArray script = backupfiles::Read(path);
    // Emptying company and items makes the changed state differ from the backup, so a refused
    // restore can be told apart from one that went through.
    ASSERT_TRUE(Db().Exec("DELETE FROM company; DELETE FROM items"));
    const auto changed = sampletest::SchemaState(Db());

    // Cut at half: refused, and the database as it was.
    const QString cut = home_.Path("cut.sql");
    // Half of the bytes is very likely to end inside a statement and before the end of the file.
    backupfiles::Write(cut, script.left(script.size() / 2));
    prompter_->ClearEvents();
    prompter_->OpenFile(cut);
    EXPECT_FALSE(RunSqlFileCommand());
    ASSERT_EQ(1u, Messages().size());
    EXPECT_TRUE(
        Messages()[0].startsWith("FEIL: Sikkerhetskopien " + cut + " ble ikke gjenopprettet:\n"))
        << Messages()[0].toStdString();
    EXPECT_TRUE(Messages()[0].endsWith("Databasen " + Schema() + " er ikke endret."))
        << Messages()[0].toStdString();
    EXPECT_EQ(changed, sampletest::SchemaState(Db()));

    // An older version's file: the user is warned and may say no.
    const QString older = home_.Path("older.sql");
    backupfiles::Write(older, backupfiles::AsOlderVersion(script));
    prompter_->ClearEvents();
    // The file choice is queued, then a "no" answer for the question that follows it. The question
    // is therefore the second event, after the file dialog.
    prompter_->OpenFile(older).No();
    EXPECT_FALSE(RunSqlFileCommand());
    ASSERT_EQ(Kind::YesNo, prompter_->events()[1].kind);
    EXPECT_TRUE(prompter_->events()[1].text.contains("eldre versjon"))
        << prompter_->events()[1].text.toStdString();
    EXPECT_TRUE(Messages().empty()) << "saying no is no failure";
    EXPECT_EQ(changed, sampletest::SchemaState(Db()));

    // The whole file comes back, the progress going forward to its end.
    prompter_->ClearEvents();
    prompter_->OpenFile(path);
    std::vector<qint64> done;
    qint64 total = 0;
    // d is the amount done so far and t the total. Each d must not fall below the one before, and
    // the last must equal the total.
    EXPECT_TRUE(RunSqlFileCommand([&](qint64 d, qint64 t) {
        done.push_back(d);
        total = t;
    }));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(backedUp, sampletest::SchemaState(Db()));
    ASSERT_FALSE(done.empty());
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(total, done.back());
    EXPECT_TRUE(
        LogMentions("Gjenopprettet fra " + path + " til databasen " + Schema() + ": 25 tabeller"));
}

// The table backup asks for "Tabellnavn" and writes <table>.sql into the backup folder. The name
// is stored in the config and offered prefilled the next time.
TEST_F(SqlToolCommandsTest, TheTableBackupRemembersItsTableForNextTime) {
    ASSERT_TRUE(Db().Exec("INSERT INTO orders (ordernumber) VALUES ('O-1'), ('O-2')"));
    prompter_->Input("orders");
    EXPECT_TRUE(BackupTableCommand());
    EXPECT_EQ("Tabellnavn", prompter_->events()[0].text);
    EXPECT_TRUE(QFile::exists(BackupDir() + "orders.sql"));
    EXPECT_EQ("orders", LastTable());
    EXPECT_TRUE(Messages().empty());

    prompter_->ClearEvents();
    prompter_->CancelInput();
    EXPECT_FALSE(BackupTableCommand());
    EXPECT_EQ("orders", prompter_->events()[0].prefilled);
}

TEST_F(SqlToolCommandsTest, NoTableNameDoesNothing) {
    ctx_.config().WriteKey("STANDARD", "Last_Backup_Table", "company");
    // Three answers are queued: a cancel, an empty name and a name of spaces; none of them counts
    // as a name.
    prompter_->CancelInput().Input("").Input("   ");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(BackupTableCommand()) << i;
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ("company", LastTable());
    EXPECT_TRUE(QDir(BackupDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(SqlToolCommandsTest, ANameThatIsNoTableIsReportedAndWritesNoFile) {
    // Names with path parts are refused like an unknown table. The typed name is still stored as
    // the last table.
    for (const QString name : {"nosuch", "../orders", "orders/x"}) {
        prompter_->ClearEvents();
        prompter_->Input(name);
        EXPECT_FALSE(BackupTableCommand()) << name.toStdString();
        ASSERT_EQ(1u, Messages().size()) << name.toStdString();
        EXPECT_EQ("FEIL: Tabellen " + name + " finnes ikke i databasen " + Schema() + ".",
                  Messages()[0]);
        EXPECT_EQ(name, LastTable());
    }
    EXPECT_TRUE(QDir(BackupDir()).entryList(QDir::Files).isEmpty());
    // No orders.sql may appear at the home's base either, where a name with path parts could have
    // led the file.
    EXPECT_FALSE(QFile::exists(home_.Base() + "orders.sql"));
}

TEST_F(SqlToolCommandsTest, ABackupFolderThatCannotBeWrittenIsReportedAndTheOldBackupStays) {
    const QString folder = home_.Path("kopier/");
    TempHome::Write(folder + "backup.sql", "forrige");
    ctx_.config().SetFolderPath("backup", folder);
    {
        // The limit lives only inside these braces: writes stop after 8 * 1024 = 8192 bytes, and
        // the limit is gone before the checks below.
        backupfiles::FileSizeLimit full(8 * 1024);  // the disk fills up early
        EXPECT_FALSE(BackupAllCommand());
    }
    ASSERT_EQ(1u, Messages().size());
    EXPECT_TRUE(Messages()[0].startsWith("FEIL: Sikkerhetskopien " + folder +
                                         "backup.sql ble ikke laget:\n"))
        << Messages()[0].toStdString();
    EXPECT_TRUE(Messages()[0].endsWith("Den forrige sikkerhetskopien i filen er uendret."));
    // The earlier file still holds exactly "forrige", so the failed backup left the old one
    // untouched.
    EXPECT_EQ("forrige", ReadFile(folder + "backup.sql"));
    EXPECT_TRUE(LogMentions("FEIL: sikkerhetskopien " + folder + "backup.sql ble ikke laget"));

    // A folder that cannot exist: there is a file in its place.
    prompter_->ClearEvents();
    // A plain file named "fil" stands where the folder fil/kopier/ would have to be created.
    TempHome::Write(home_.Path("fil"), "x");
    ctx_.config().SetFolderPath("backup", home_.Path("fil/kopier/"));
    prompter_->Input("orders");
    EXPECT_FALSE(BackupTableCommand());
    ASSERT_EQ(1u, Messages().size());
    EXPECT_TRUE(Messages()[0].contains("ble ikke laget")) << Messages()[0].toStdString();
    // No earlier backup existed here, so the message must not speak of one.
    EXPECT_FALSE(Messages()[0].contains("forrige"));
}

}  // namespace
