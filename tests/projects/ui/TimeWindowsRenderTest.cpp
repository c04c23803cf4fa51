// Pictures of the time list with a week of hours and of the time window, for looking at them:
// written when VARLOKKEN_RENDER_DIR names a folder, skipped otherwise.
#include "TimeFixture.h"
#include "frame/WindowRegistry.h"
#include "projects/ui/CalendarRegDataForm.h"
#include "projects/ui/CalendarRegListForm.h"

namespace {

class TimeWindowsRenderTest : public TimeFixture {};

TEST_F(TimeWindowsRenderTest, TimeListWithAWeekAndTheTimeWindow) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    // With no folder named, nothing is inserted or shown.
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    // User id 7 is the fixture's logged-on user, and every row below is registered to that user.
    Insert("users", "id,initials,realname", "7,'KN','Kari Nordmann'");
    const int project = Insert("project", "projectnumber,projectname", "'101','Bru'");
    const int order = Insert("orders", "ordernumber,subject,status", "7001,'Service','Pågående'");
    const QString ids = QString::number(order) + "," + QString::number(project);
    // Every row falls in the fixture's week of 2–8 March. The third crosses midnight into 5 March,
    // and the fourth is on the Saturday.
    for (const char* times :
         {"'2026-03-02 07:00','2026-03-02 15:00'", "'2026-03-03 06:00','2026-03-03 22:30'",
          "'2026-03-04 20:00','2026-03-05 02:00'", "'2026-03-07 08:00','2026-03-07 12:00'"}) {
        Table& calendar = dm_.CalendarTable();
        // Opens the calendar only when it is not already active.
        ASSERT_TRUE(calendar.IsActive() || calendar.Open());
        ASSERT_TRUE(calendar.Append());
        // The quotes are stripped and the text is split on the comma, giving the from and to texts
        // read with the format below.
        const QStringList t = QString::fromLatin1(times).remove('\'').split(',');
        calendar.SetDateTime("time_from", QDateTime::fromString(t[0], "yyyy-MM-dd HH:mm"));
        calendar.SetDateTime("time_to", QDateTime::fromString(t[1], "yyyy-MM-dd HH:mm"));
        calendar.SetInteger("timetype", 1);
        calendar.SetInteger("userid", 7);
        calendar.SetInteger("orderid", order);
        calendar.SetInteger("projectid", project);
        calendar.SetString("subject", "Montering av rekkverk");
        // Each row is posted through the table rather than inserted with SQL.
        ASSERT_TRUE(calendar.Post());
    }
    ASSERT_TRUE(dm_.OpenLookups());
    // Shown by its registered name, which the fixture made with the other time windows.
    ASSERT_TRUE(ShowWindow(QStringLiteral("CalendarRegListForm")));
    auto* list = Find<CalendarRegListForm>("CalendarRegListForm");
    QApplication::processEvents();
    EXPECT_TRUE(list->grab().save(folder + "/time-list.png"));
    auto* form = Find<CalendarRegDataForm>("CalendarRegDataForm");
    ASSERT_TRUE(ShowWindow(QStringLiteral("CalendarRegDataForm")));
    // The times are shown before adjustSize, so the window's size fits them.
    form->ShowTimes();
    form->adjustSize();
    QApplication::processEvents();
    EXPECT_TRUE(form->grab().save(folder + "/time-data.png"));
}

}  // namespace
