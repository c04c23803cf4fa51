// The project window, the subproject list and window and the print choices through their
// own commands: the caption and commands by the record's state, the take-out ids while the
// windows are shown, the department chooser, the persons picker, the subprojects following
// the project, and the print choices each with its own setting.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include "ProjectFixture.h"
#include "crm/PickPersons.h"
#include "data/DataModule.h"
#include "projects/CalendarRules.h"
#include "projects/ProjectRules.h"
#include "projects/ui/ProjectDataForm.h"
#include "projects/ui/ProjectPrintForm.h"
#include "projects/ui/SubProjectDataForm.h"
#include "projects/ui/SubProjectListForm.h"
#include "ui/DbLineEdit.h"
#include "ui/DbTextCombo.h"
#include "ui/DbValueCombo.h"

using namespace projects_ui;

namespace {

class ProjectDataFormTest : public ProjectFixture {
  protected:
    // Puts two projects on the server, the first with two subprojects and the second with none. It
    // then opens the project table with rights and moves to the first project. The take-out ids
    // are read from the sales module's lines.
    void SetUp() override {
        // The apostrophe in P'1 is carried through the captions, the SQL and the print text.
        hall_ = AddProject("P'1", 10, 3, "", "Idrettshall");
        empty_ = AddProject("P-2", 10, 3, "", "Uten deler");
        vent_ = AddSubProject(hall_, "01", "Ventilasjon");
        AddSubProject(hall_, "02", "Elektro");
        ASSERT_TRUE(dm_.OpenTableWithRights(dm_.ProjectTable(), false, false));
        ASSERT_TRUE(dm_.ProjectTable().Locate("id", hall_));
    }
    Table& Subs() { return dm_.SubProjectTable(); }
    int TakeOutProject() { return sales_.lines().takeOutProjectId; }
    int TakeOutSub() { return sales_.lines().takeOutSubprojectId; }

    int hall_ = 0;
    int empty_ = 0;
    int vent_ = 0;
};

TEST_F(ProjectDataFormTest, CaptionCommandsAndTakeOutProjectFollowTheRow) {
    ProjectDataForm window;
    // No window is shown yet, so no project is taken out.
    EXPECT_EQ(TakeOutProject(), 0);
    window.show();
    // Gives one digit per command, for Lagre, Avbryt and Nytt prosjekt, with 1 when the command is
    // enabled.
    const auto states = [&] {
        std::string s;
        for (const char* c : {"Lagre", "Avbryt", "Nytt prosjekt"})
            s += window.Command(c)->isEnabled() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(window.windowTitle(), "Prosjektdata [" + QString::number(hall_) + "]");
    EXPECT_EQ(TakeOutProject(), hall_);
    // A row at rest can only start a new project.
    EXPECT_EQ(states(), "001");

    auto* status = window.findChild<ui::DbValueCombo*>("projectstatus");
    // Picking a status puts the row in editing, which swaps the enabled commands; the chosen
    // caption stores as 15.
    ASSERT_TRUE(status->PickCaption("Midlertidig stoppet"));
    EXPECT_EQ(states(), "110");
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(Scalar("SELECT projectstatus FROM project WHERE id=" + QString::number(hall_)), "15");

    // Neste post moves to the second project, and the caption and take-out id follow it.
    window.Command("Neste post")->trigger();
    EXPECT_EQ(window.windowTitle(), "Prosjektdata [" + QString::number(empty_) + "]");
    EXPECT_EQ(TakeOutProject(), empty_);
    // Closing the window clears the take-out project again.
    window.close();
    EXPECT_EQ(TakeOutProject(), 0);
}

TEST_F(ProjectDataFormTest, DepartmentChooserOffersTheAccountsThatAreSet) {
    ConfigStore& c = ctx_.config();
    // Account 3 is empty, so its department is left out even though it has a name. Each entry is
    // the account, two spaces and the name, and the project stores the whole entry text.
    c.WriteIniString("Arbeid_Timekonto1", "4010");
    c.WriteIniString("Avdeling1", "Montasje");
    c.WriteIniString("Arbeid_Timekonto3", "");
    c.WriteIniString("Avdeling3", "Service");
    c.WriteIniString("Arbeid_Timekonto9", "4090");
    c.WriteIniString("Avdeling9", "O'Neill & Co");
    ProjectDataForm window;
    window.show();
    auto* department = window.findChild<ui::DbTextCombo*>("department");
    ASSERT_NE(department, nullptr);
    EXPECT_EQ(department->Entries(), QStringList({"4010  Montasje", "4090  O'Neill & Co"}));
    ASSERT_TRUE(department->SetUserText("4090  O'Neill & Co"));
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(ScalarText("SELECT department FROM project WHERE id=" + QString::number(hall_)),
              "4090  O'Neill & Co");
}

TEST_F(ProjectDataFormTest, PersonsPickerKeepsWholeInitialsAndListsActiveUsersOnly) {
    AddUser("KA", "Kari Aas");
    AddUser("KAR", "Karl Rud");
    AddUser("OLD", "Ole Gammel", 0);
    // The stored list names an inactive user and KAR.
    Exec("UPDATE project SET persons='OLD, KAR' WHERE id=" + QString::number(hall_));
    ASSERT_TRUE(dm_.ProjectTable().Refresh());
    std::vector<data::PersonChoice> offered;
    std::vector<bool> shownTicks;
    // The chooser records what it was offered and what it was shown ticked, and answers with both
    // offered users ticked. It is unregistered right after the pick.
    RegisterChooser("PersonsSelectForm", this, [&](const QString& key) {
        return crm::PickPersons(*dm_.DatasetByKey(key),
                                [&](const auto& users, const auto& ticked) {
                                    offered = users;
                                    shownTicks = ticked;
                                    return std::optional<std::vector<bool>>({true, true});
                                })
                   ? 1
                   : -1;
    });
    ProjectDataForm window;
    window.show();
    EXPECT_TRUE(window.PickProjectPersons());
    UnregisterChooser("PersonsSelectForm", this);
    ASSERT_EQ(offered.size(), 2u);  // the inactive user is not offered
    EXPECT_EQ(offered[0].initials, "KA");
    EXPECT_EQ(shownTicks, std::vector<bool>({false, true}));  // "KA" is not "KAR"
    // Saving writes the two ticked users and drops the inactive one.
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(ScalarText("SELECT persons FROM project WHERE id=" + QString::number(hall_)),
              "KA, KAR");
}

TEST_F(ProjectDataFormTest, SubprojectListFollowsTheProjectAndNewSubprojectsJoinIt) {
    SubProjectListForm list;
    SubProjectDataForm window;
    list.show();
    // The list's caption names the current project's number and name, and it follows the project
    // table when that moves.
    EXPECT_EQ(list.windowTitle(), "Systemer for P'1 Idrettshall");
    EXPECT_EQ(Column(Subs(), "systemnumber"), QStringList({"01", "02"}));

    ASSERT_TRUE(dm_.ProjectTable().Locate("id", empty_));
    EXPECT_EQ(list.windowTitle(), "Systemer for P-2 Uten deler");
    // The second project has no subprojects, so the list empties.
    EXPECT_EQ(Subs().RecordCount(), 0);

    // A new subproject belongs to the project now shown; its window's caption names that project
    // without its number.
    list.Command("Ny")->trigger();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Systemer for Uten deler");
    ASSERT_TRUE(window.Field<ui::DbLineEdit>("systemnumber")->SetUserText("A'1"));
    ASSERT_TRUE(window.Save());
    // The highest id is the row just saved.
    const int added = std::stoi(Scalar("SELECT MAX(id) FROM subproject"));
    EXPECT_EQ(ScalarText("SELECT CONCAT(project, '|', systemnumber) FROM subproject WHERE id=" +
                         QString::number(added)),
              QString::number(empty_) + "|A'1");
    // While the subproject window is shown, its row is the take-out subproject; closing the window
    // clears it.
    EXPECT_EQ(TakeOutSub(), added);
    window.close();
    EXPECT_EQ(TakeOutSub(), 0);

    ASSERT_TRUE(dm_.ProjectTable().Locate("id", hall_));
    EXPECT_EQ(Column(Subs(), "systemnumber"), QStringList({"01", "02"}));
    // The filter text Vent keeps only Ventilasjon and brings no message.
    prompter_->Input("Vent");
    list.Command("Filtrer etter ...")->trigger();
    EXPECT_EQ(Column(Subs(), "systemnumber"), QStringList({"01"}));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ProjectDataFormTest, SubprojectHoursAndListsGetBothIds) {
    for (const char* name :
         {"OrderListForm.related", "DocumentListForm.related", "CalendarRegListForm.related"})
        StandIn(name);
    SubProjectListForm list;
    list.show();
    ASSERT_TRUE(Subs().Locate("id", vent_));
    list.Command("Ordrer")->trigger();
    list.Command("Dokumenter")->trigger();
    list.Command("Timeregistreringer")->trigger();
    // Orders and time registrations filter on both the project id and the subproject id; documents
    // filter on the subproject id only.
    const QString both =
        "projectid=" + QString::number(hall_) + " and systemid=" + QString::number(vent_);
    // Each shown_ entry reads as the window name, a colon and the filter it was given.
    EXPECT_EQ(shown_,
              QStringList({"OrderListForm.related: " + both,
                           "DocumentListForm.related: document.systemid=" + QString::number(vent_),
                           "CalendarRegListForm.related: " + both}));
}

// The project window's context menu: the record commands, then the calculation and the
// project's related windows; the subproject window's: save, cancel and a new subproject.
TEST_F(ProjectDataFormTest, RecordWindowsContextMenusReachTheirCommands) {
    // Stands in the five windows that the menu's last actions open.
    for (const char* name : {"ProjectCalcForm", "SubProjectListForm", "DocumentListForm.related",
                             "CalendarRegListForm.related", "EntriesListForm.related"})
        StandIn(name);
    const auto entries = [](ui::RecordWindowBase& window) {
        QStringList out;
        if (!window.contextMenu()) return out;
        for (QAction* a : window.contextMenu()->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    ProjectDataForm project;
    project.show();
    ASSERT_NE(project.contextMenu(), nullptr);
    EXPECT_EQ(entries(project),
              QStringList({"Lagre", "Avbryt", "Ny post", "Forrige post", "Neste post", "-",
                           "Kalkulasjon", "Prosjektsystemer", "Dokumenter", "Timeregistreringer",
                           "Regnskapsposteringer"}));
    const QList<QAction*> menu = project.contextMenu()->actions();
    // Triggers every action from Kalkulasjon to the end of the menu. The calculation and the
    // subproject list get no filter, and the others get the project id.
    for (qsizetype i = menu.indexOf(project.Command("Kalkulasjon")); i < menu.size(); ++i)
        menu[i]->trigger();
    const QString p = QString::number(hall_);
    EXPECT_EQ(shown_, QStringList({"ProjectCalcForm: ", "SubProjectListForm: ",
                                   "DocumentListForm.related: document.projectid=" + p,
                                   "CalendarRegListForm.related: projectid=" + p,
                                   "EntriesListForm.related: projectid=" + p}));
    // The third action is Ny post, reached with Ctrl+N. It leaves the table inserting, and
    // CancelEdit ends that before the window closes.
    QAction* add = project.contextMenu()->actions()[2];
    EXPECT_EQ(add->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    add->trigger();
    EXPECT_EQ(dm_.ProjectTable().State(), DatasetState::Insert);
    project.CancelEdit();
    project.close();

    SubProjectDataForm sub;
    sub.show();
    // The subproject window's menu has only the record commands.
    EXPECT_EQ(entries(sub), QStringList({"Lagre", "Avbryt", "Ny post"}));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

TEST_F(ProjectDataFormTest, PrintChoicesShowTheirOwnSettingsAndAreStored) {
    // Each choice reads its own setting: Prosjektdata reads PrintProjectData, Kalkulasjon reads
    // PrintProjectStatus and Kontoplan reads PrintProjectAccount.
    ctx_.config().WriteIniBool("PrintProjectData", false);
    ctx_.config().WriteIniBool("PrintProjectStatus", true);
    ctx_.config().WriteIniBool("PrintProjectAccount", false);
    StandIn("ProjectPrintLayout");
    ProjectPrintForm print;
    print.show();
    EXPECT_EQ(print.windowTitle(), "Prosjektutskrift");
    EXPECT_FALSE(print.Choice("Prosjektdata")->isChecked());
    EXPECT_TRUE(print.Choice("Kalkulasjon")->isChecked());
    EXPECT_FALSE(print.Choice("Kontoplan")->isChecked());

    print.Choice("Kontoplan")->setChecked(true);
    print.Choice("Kalkulasjon")->setChecked(false);
    // Printing stores each choice back into its setting and shows the layout with the project's
    // number as its text.
    print.findChild<QPushButton*>("print")->click();
    EXPECT_FALSE(ctx_.config().ReadIniBool("PrintProjectStatus"));
    EXPECT_TRUE(ctx_.config().ReadIniBool("PrintProjectAccount"));
    EXPECT_EQ(shown_, QStringList({"ProjectPrintLayout: Prosjekt P'1"}));
}

}  // namespace
