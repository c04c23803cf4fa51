// The backup setup window and the SQL window, headless.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "../../frame/TempHome.h"
#include "ScriptedPrompter.h"
#include "data/DataModule.h"
#include "data/ui/BackupSetupForm.h"
#include "data/ui/SqlWindowForm.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace data_ui;

namespace {

// The fixture is shared by all three tests: one QApplication for the process, a temporary home,
// and an AppContext whose prompter answers are scripted through prompter_.
class SqlToolWindowsTest : public ::testing::Test {
  protected:
    // argc and argv are static because QApplication keeps referring to them for its whole
    // lifetime. The instance check reuses an application made by an earlier suite, since a process
    // may hold only one.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "sql_tool_windows_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    // prompter_ is declared before ctx_, so it is set before ctx_ takes ownership of the same
    // object through the unique_ptr. The fixture keeps the raw pointer to script answers and read
    // events, and must never delete it.
    SqlToolWindowsTest()
        : prompter_(new testsupport::ScriptedPrompter),
          ctx_(std::unique_ptr<Prompter>(prompter_)) {}

    // Declared first, so it is built before ctx_ and destroyed after it.
    TempHome home_;
    testsupport::ScriptedPrompter* prompter_;
    AppContext ctx_;
};

TEST_F(SqlToolWindowsTest, BackupSetupShowsTheThreeSettingsAndWritesThemWhenClosed) {
    ConfigStore& config = ctx_.config();
    // These are written before the form exists, so the edits and the box must show them as soon as
    // the form is shown.
    config.WriteKey("FOLDERS", "backup_folder", home_.Path("gamle/"));
    config.WriteKey("FOLDERS", "windows_backup_folder", "/mnt/kopi/");
    config.WriteKey("STANDARD", "GenerateBackupBatFile", "0");

    BackupSetupForm form;
    form.show();
    EXPECT_EQ("Oppsett sikkerhetskopi", form.windowTitle());
    EXPECT_EQ(home_.Path("gamle/"), form.backupFolderEdit()->text());
    EXPECT_EQ("/mnt/kopi/", form.windowsFolderEdit()->text());
    EXPECT_FALSE(form.batFileBox()->isChecked());

    // Scripted answers are used in order, one per button. The form adds a trailing slash to the
    // chosen folder, so "nye" is shown as "nye/".
    prompter_->Folder(home_.Path("nye")).Folder("");  // the second choice is cancelled
    form.backupFolderButton()->click();
    form.windowsFolderButton()->click();
    EXPECT_EQ(home_.Path("nye/"), form.backupFolderEdit()->text());
    EXPECT_EQ("/mnt/kopi/", form.windowsFolderEdit()->text())
        << "a cancelled choice keeps the folder";
    // There is one prompter event per button. The first event's text is the folder the choice
    // starts from.
    ASSERT_EQ(2u, prompter_->events().size());
    EXPECT_EQ(home_.Path("gamle/"), prompter_->events()[0].text)
        << "the choice starts at the folder shown";
    form.batFileBox()->setChecked(true);
    // The settings are written only on close, so every read below comes after it.
    form.close();

    EXPECT_EQ(home_.Path("nye/"), config.ReadKey("FOLDERS", "backup_folder"));
    EXPECT_EQ("/mnt/kopi/", config.ReadKey("FOLDERS", "windows_backup_folder"));
    // ReadIniBool reads from the selected section, so STANDARD is selected first and the previous
    // section is restored after the read.
    config.SelectSection("STANDARD");
    EXPECT_TRUE(config.ReadIniBool("GenerateBackupBatFile"));
    config.RestoreSection();
    EXPECT_EQ(home_.Path("nye/"), config.sevrantepath("backup"))
        << "it is the program's backup folder";
}

TEST_F(SqlToolWindowsTest, TheSqlWindowGetsEverySelectWhileItExists) {
    DataModule dm;
    dm.BuildSelect("*", "orders", "", "", "", "", "");  // before the window: not shown anywhere
    auto* form = new SqlWindowForm;
    EXPECT_EQ("SQL-vindu", form->windowTitle());
    // Empty arguments drop their clauses. Here the sixth argument is set, and the WHERE text is
    // "status=1" with "projectid=" nowhere in it. In the next call the sixth argument is empty and
    // the fifth, "id=4", becomes the WHERE clause.
    dm.BuildSelect("*", "project", "", "", "projectid=", "status=1", "");
    dm.BuildSelect("id, companyname", "company", "contact", "contact.companyid=company.id", "id=4",
                   "", "companyname");
    // Each collected statement goes on its own line, in build order, with no trailing newline.
    EXPECT_EQ(
        "SELECT * FROM project WHERE status=1\n"
        "SELECT id, companyname FROM company LEFT JOIN contact ON contact.companyid=company.id "
        "WHERE id=4 "
        "ORDER BY companyname",
        form->text()->toPlainText().toStdString());
    // After the delete, BuildSelect still returns its SQL, even though no window collects it any
    // more.
    delete form;
    // Without the window the builder goes on as before.
    EXPECT_EQ("SELECT * FROM news", dm.BuildSelect("*", "news", "", "", "", "", "").toStdString());
}

TEST_F(SqlToolWindowsTest, TheSqlWindowIsCreatedOnFirstUseAndShownAgainAfterwards) {
    DataModule dm;
    QWidget owner;
    // The first call creates the window. Closing it does not free it, because the second call
    // returns the same pointer and shows it again.
    SqlWindowForm* first = ShowSqlWindow(&owner);
    EXPECT_TRUE(first->isVisible());
    first->close();
    EXPECT_EQ(first, ShowSqlWindow(&owner));
    EXPECT_TRUE(first->isVisible());
    dm.BuildSelect("*", "asset", "", "", "", "", "");
    // The reopened window still collects statements, so the builder remains attached to it after
    // close.
    EXPECT_EQ("SELECT * FROM asset", first->text()->toPlainText().toStdString());
}

}  // namespace
