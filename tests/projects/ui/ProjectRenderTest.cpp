// Pictures of the project list, the project window with every detail level and the
// subproject list of a project with hours registered on it, for looking at them: written
// when VARLOKKEN_RENDER_DIR names a folder, skipped otherwise.
#include <QPixmap>

#include "ProjectFixture.h"
#include "data/DataModule.h"
#include "projects/ui/ProjectDataForm.h"
#include "projects/ui/ProjectListForm.h"
#include "projects/ui/SubProjectListForm.h"
#include "ui/DetailSlider.h"

using namespace projects_ui;

namespace {

class ProjectRenderTest : public ProjectFixture {};

TEST_F(ProjectRenderTest, ProjectListProjectWindowAndSubprojects) {
    // Pictures are written only when a folder is named. Otherwise the whole test is skipped before
    // any data is made.
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    AddUser("KA", "Kari Aas");
    AddUser("OB", "Ola Berg");
    // Kari's id becomes the responsible of the hall project, so her name can be looked up in the
    // pictures.
    const int kari = std::stoi(Scalar("SELECT id FROM users WHERE initials='KA'"));
    Exec("INSERT INTO company (companyname) VALUES ('Bygg & Betong AS')");
    ctx_.config().WriteIniString("Arbeid_Timekonto1", "4010");
    ctx_.config().WriteIniString("Avdeling1", "Montasje");
    const int hall = AddProject("2026-014", 10, kari, "KA, OB", "Idrettshall Lillestrøm");
    // The backslash-n pairs reach MySQL as escapes inside the string literals and are stored as
    // line breaks. The address fields therefore show several lines.
    Exec(
        "UPDATE project SET projectcompany=1, department='4010  Montasje', enddate='2026-11-30', "
        "schemafile='Skjema 14-B', adminaddress='Bygg & Betong AS\\nPostboks 120\\n2001 "
        "LILLESTRØM', projectlocation='Industrivegen 4\\n2000 LILLESTRØM', acc_hours=37.5, "
        "object_text='Oppstart uke 10. Nøkler hos vaktmester.' WHERE id=" +
        QString::number(hall));
    AddProject("2026-015", 10, 4, "", "Rehabilitering skole");
    AddProject("2026-016", 10, 3, "", "Service ventilasjon");
    const int vent = AddSubProject(hall, "01", "Ventilasjon");
    AddSubProject(hall, "02", "Elektro");
    AddSubProject(hall, "03", "Rør og sanitær");
    // Three rows on the Ventilasjon subproject, 7.5 + 8.0 + 4.5 = 20 hours in all, give the
    // subproject list hours to show.
    for (const char* hours : {"7.5", "8.0", "4.5"})
        Exec(
            "INSERT INTO calendar (projectid, systemid, timetype, hours, time_from, time_to) "
            "VALUES (" +
            QString::number(hall) + "," + QString::number(vent) + ", 1, " + hours +
            ", '2026-03-02 07:00', '2026-03-02 15:00')");

    ProjectListForm list;
    list.show();
    // Makes the hall project the table's current row before the list is grabbed and the other
    // windows are made.
    ASSERT_TRUE(dm_.ProjectTable().Locate("id", hall));
    // Lets pending layout and paint events run so the grab shows the laid-out list.
    QApplication::processEvents();
    EXPECT_TRUE(list.grab().save(folder + "/project-list.png"));

    ProjectDataForm window;
    window.show();
    // The level is set before adjustSize, so the window's size fits the detail shown at that
    // level.
    window.detailSlider()->SetLevel(2);
    window.adjustSize();
    EXPECT_TRUE(window.grab().save(folder + "/project-data.png"));

    SubProjectListForm subs;
    subs.show();
    QApplication::processEvents();
    EXPECT_TRUE(subs.grab().save(folder + "/project-subprojects.png"));
}

}  // namespace
