// The project list through its own commands: the status and own filters with whole
// initials, searches and initials that try to break out of the SQL, a new project with
// quotes in its number, deleting, and the related lists with the project's condition.
#include <QAction>

#include "ProjectFixture.h"
#include "data/DataModule.h"
#include "projects/ui/ProjectDataForm.h"
#include "projects/ui/ProjectListForm.h"
#include "ui/DbLineEdit.h"

using namespace projects_ui;

namespace {

// The message the "Tilbud" command is expected to leave, since no window stands in for it.
const QString kLater = QStringLiteral("Varlokken 6: Kommer i en senere versjon");

class ProjectListFormTest : public ProjectFixture {
  protected:
    void SetUp() override {
        AddProject("P-1", 5, 3);
        // Projects whose responsible is 3 match the fixture's logged-on user id; P-2's id is kept
        // for the delete test.
        p2_ = AddProject("P-2", 10, 3);
        AddUser("OLD", "Ole Gammel", 0);
        // A participant list with stray blanks and an inactive user's initials.
        AddProject("P-3", 10, 7, "OLD ,  KA ");
        // "KAR" starts with the logged-on initials "KA", so P-4 checks that a match is on whole
        // initials and not a prefix.
        AddProject("P-4", 10, 7, "KAR, OLA");
        AddProject("P-5", 15, 7, "KA");
        AddProject("P-6", 20, 3);
        // The number, quote, backslash and percent sign go into the SQL of the filters and
        // searches below as plain text.
        quoted_ = AddProject("P'7", 10, 7, "", "O'Brien \\ 100% hus");
        // Shown only after every row is inserted, so the first read already sees all seven
        // projects.
        list_.show();
    }
    // The ASSERT only leaves Run. A missing command records a failure, nothing is triggered, and
    // the test goes on.
    void Run(const QString& command) {
        QAction* a = list_.Command(command);
        ASSERT_NE(a, nullptr) << command.toStdString();
        a->trigger();
    }
    // Sorted, so the dataset's own order never matters. A closed table compares as "<closed>"
    // instead of as an empty list.
    QStringList Numbers() {
        Table& t = dm_.ProjectTable();
        QStringList numbers = t.IsActive() ? Column(t, "projectnumber") : QStringList{"<closed>"};
        numbers.sort();
        return numbers;
    }

    int p2_ = 0;
    int quoted_ = 0;
    ProjectListForm list_;
};

TEST_F(ProjectListFormTest, FiltersByStatusAndByTheUserAsWholeInitials) {
    // Before any filter only the ongoing projects are read.
    EXPECT_EQ(Numbers(), QStringList({"P'7", "P-2", "P-3", "P-4"}));
    const struct {
        const char* command;
        QStringList numbers;
    } cases[] = {
        {"Oppstartet", {"P'7", "P-1", "P-2", "P-3", "P-4", "P-5"}},
        {"Pågående", {"P'7", "P-2", "P-3", "P-4"}},
        {"Midlertidig stoppet", {"P-5"}},
        {"Ferdigstilt", {"P-6"}},
        {"Mine pågående", {"P-1", "P-2"}},
        // Responsible in every status, never as a participant only.
        {"Alle mine", {"P-1", "P-2", "P-6"}},
        // Ongoing, responsible or among the persons: "KA" is not "KAR".
        {"Mine", {"P-2", "P-3"}},
        {"Vis alle", {"P'7", "P-1", "P-2", "P-3", "P-4", "P-5", "P-6"}},
    };
    for (const auto& c : cases) {
        Run(QString::fromUtf8(c.command));
        EXPECT_EQ(Numbers(), c.numbers) << c.command;
    }
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ProjectListFormTest, MineMatchesInitialsAsTextNeverAsSql) {
    const struct {
        const char* initials;
        QStringList numbers;
    } cases[] = {
        {"KA') OR 1=1 OR ('", {"P-2"}}, {"KA' OR '1'='1", {"P-2"}}, {"", {"P-2"}},
        {"OLD", {"P-2", "P-3"}},        {"OLA", {"P-2", "P-4"}},
    };
    for (const auto& c : cases) {
        ctx_.logon().CurrentInitials = QString::fromUtf8(c.initials);
        Run("Mine");
        EXPECT_EQ(Numbers(), c.numbers) << c.initials;
    }
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ProjectListFormTest, SearchTakesTheTextAsItIsTyped) {
    const struct {
        const char* answer;
        QStringList numbers;
    } cases[] = {
        {"O'Brien \\ 100", {"P'7"}},
        {"' OR 1=1 -- ", {}},
        {"Prosjekt P-6", {"P-6"}},
    };
    for (const auto& c : cases) {
        prompter_->Input(QString::fromUtf8(c.answer));
        Run("Filtrer etter ...");
        EXPECT_EQ(Numbers(), c.numbers) << c.answer;
    }
    // An empty answer leaves the filter as it was.
    prompter_->Input("");
    Run("Filtrer etter ...");
    // Still the result of the last non-empty search, "Prosjekt P-6".
    EXPECT_EQ(Numbers(), QStringList({"P-6"}));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ProjectListFormTest, NewProjectWithQuotesIsSavedWithTheHeaderOnly) {
    ProjectDataForm window;
    Run("Ny");
    ASSERT_TRUE(window.isVisible());
    ASSERT_EQ(dm_.ProjectTable().State(), DatasetState::Insert);
    ASSERT_TRUE(window.Field<ui::DbLineEdit>("projectnumber")->SetUserText("P'8 \"hall\""));
    ASSERT_TRUE(window.Save());
    // Only the number was typed. The name and status stay NULL, and the row's user is the
    // logged-on id 3. The WHERE uses MySQL's backslash escape for the single quote.
    EXPECT_EQ(ScalarText("SELECT CONCAT_WS('|', projectname IS NULL, projectstatus IS NULL, "
                         "rwx_all, user) FROM project WHERE projectnumber='P\\'8 \"hall\"'"),
              "1|1|0|3");
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ProjectListFormTest, DeleteAsksAndLeavesTheSubprojects) {
    AddSubProject(p2_, "01", "Ventilasjon");
    ASSERT_TRUE(dm_.ProjectTable().Locate("id", p2_));
    // The first "Slett" is answered No and must leave the row. The second, answered Yes, deletes
    // the project but not its subproject.
    prompter_->No();
    Run("Slett");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM project WHERE id=" + QString::number(p2_)), "1");
    prompter_->Yes();
    Run("Slett");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM project WHERE id=" + QString::number(p2_)), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM subproject WHERE project=" + QString::number(p2_)), "1");
}

TEST_F(ProjectListFormTest, RelatedListsGetTheProjectsCondition) {
    for (const char* name : {"DocumentListForm.related", "ItemTransactionListForm.related",
                             "OrderListForm.related", "AssetListForm.related"})
        StandIn(name);
    ASSERT_TRUE(dm_.ProjectTable().Locate("id", quoted_));
    const QString p = QString::number(quoted_);
    for (const char* command : {"Dokumenter", "Varetransaksjoner", "Ordrer", "Utstyr", "Tilbud"})
        Run(QString::fromUtf8(command));
    // The document list gets a table-qualified condition, the other three get a bare projectid.
    // "Tilbud" adds nothing here.
    EXPECT_EQ(shown_, QStringList({"DocumentListForm.related: document.projectid=" + p,
                                   "ItemTransactionListForm.related: projectid=" + p,
                                   "OrderListForm.related: projectid=" + p,
                                   "AssetListForm.related: projectid=" + p}));
    // The offer list comes later and says so.
    EXPECT_EQ(Messages(), QStringList({kLater}));
}

}  // namespace
