#include <QLineEdit>
#include <QTableView>

#include "TimeFixture.h"
#include "crm/DocumentCompany.h"
#include "frame/WindowRegistry.h"
#include "projects/CalendarRules.h"
#include "projects/TimeRules.h"
#include "projects/ui/CalendarRegDataForm.h"
#include "projects/ui/CalendarRegListForm.h"
#include "projects/ui/HourLists.h"
#include "projects/ui/HoursSummaryForm.h"
#include "sales/ItemsView.h"
#include "sales/WorkLines.h"
#include "ui/DbCheckBox.h"
#include "ui/DbLookupCombo.h"

namespace {

class TimeWindowsTest : public TimeFixture {
  protected:
    QString Bands(qint64 id) {
        return Of(QStringLiteral("SELECT CONCAT_WS('/',ROUND(hours,2),ROUND(hours_50,2),"
                                 "ROUND(hours_100,2)) FROM calendar WHERE id=%1")
                      .arg(id));
    }
    // The summary query's one row as "count/timer/50/100/total".
    QString SummaryRow() {
        Query& q = projects_.time().SummaryQuery();
        if (!q.IsActive() || q.RecordCount() != 1)
            return QStringLiteral("rows: %1").arg(q.RecordCount());
        QStringList cells;
        for (const char* f : {"Antall", "Timer", "50%", "100%", "Total"})
            cells << QString::number(q.FieldByName(QString::fromLatin1(f))->AsFloat());
        return cells.join(QLatin1Char('/'));
    }
};

// A week of hours on a project through the time list and window ("Timeregistrering" from the
// main window shows this week), split into the bands on each save, summed per project and
// per order, and moved into the order as work lines (absence with the order is not).
TEST_F(TimeWindowsTest, WeekOfHoursOnAProjectIntoTheOrder) {
    const int project = Insert("project", "projectnumber,projectname", "'101','Bru'");
    const int order = Insert("orders", "ordernumber,subject,status,projectid",
                             "7001,'Service','Pågående'," + QString::number(project));
    auto* list = Find<CalendarRegListForm>("CalendarRegListForm");
    auto* form = Find<CalendarRegDataForm>("CalendarRegDataForm");
    ASSERT_TRUE(list && form);
    ASSERT_TRUE(ShowWindow(QStringLiteral("CalendarRegListForm")));
    EXPECT_TRUE(CalendarState().timeMode);
    EXPECT_EQ(list->periodFrom()->text(), QStringLiteral("02.03.2026"));
    EXPECT_EQ(list->periodTo()->text(), QStringLiteral("08.03.2026"));

    const struct {
        const char *date, *from, *to;
        int timetype;
        const char* bands;
    } week[] = {
        {"02.03", "7", "15", 1, "7.50/0.00/0.00"},
        {"03.03", "0600", "22:30", 1, "7.50/7.00/1.50"},
        {"4.3.26", "20", "02", 3, "0.00/1.00/5.00"},
        {"07.03", "08", "12", 1, "0.00/3.50/0.00"},
        {"08.03.2026", "10:00", "12:00", 1, "0.00/0.00/1.50"},
    };
    Table& calendar = dm_.CalendarTable();
    for (const auto& day : week) {
        Trigger(list, "Ny oppføring");
        ASSERT_EQ(calendar.State(), DatasetState::Insert) << day.date;
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(calendar.AsInteger(QStringLiteral("timetype")), 1);
        form->dateText()->setText(QString::fromLatin1(day.date));
        form->fromText()->setText(QString::fromLatin1(day.from));
        form->toText()->setText(QString::fromLatin1(day.to));
        calendar.SetInteger(QStringLiteral("timetype"), day.timetype);
        ASSERT_TRUE(form->Field<ui::DbLookupCombo>(QStringLiteral("projectid"))
                        ->ChooseKey(QString::number(project)));
        calendar.SetInteger(QStringLiteral("orderid"), order);
        calendar.SetString(QStringLiteral("subject"), QStringLiteral("Montering"));
        form->Field<ui::DbCheckBox>(QStringLiteral("status"))->click();
        Trigger(form, "Lagre");
        ASSERT_EQ(calendar.State(), DatasetState::Browse) << day.date;
        EXPECT_EQ(Bands(calendar.AsInteger(QStringLiteral("id"))), QString::fromLatin1(day.bands))
            << day.date;
    }
    EXPECT_EQ(Of("SELECT GROUP_CONCAT(DATE_FORMAT(time_to,'%d.%m %H:%i') ORDER BY time_from) "
                 "FROM calendar WHERE status=20 AND projectid=" +
                 QString::number(project)),
              QStringLiteral("02.03 15:00,03.03 22:30,05.03 02:00,07.03 12:00,08.03 12:00"));
    Insert("calendar", "timetype,timetype2,status,orderid,projectid,time_from,time_to,hours",
           "16,16,20," + QString::number(order) + "," + QString::number(project) +
               ",'2026-03-06 07:00','2026-03-06 15:00',7.5");

    ShowHoursPerProject();
    auto* summary = Find<HoursSummaryForm>("HoursSummaryForm");
    ASSERT_TRUE(summary && summary->isVisible());
    EXPECT_EQ(summary->windowTitle(), QStringLiteral("Timefordeling"));
    EXPECT_EQ(SummaryRow(), QStringLiteral("6/22.5/11.5/8/42"));
    ShowHoursPerOrder();
    EXPECT_EQ(SummaryRow(), QStringLiteral("6/22.5/11.5/8/42"));
    summary->close();
    EXPECT_FALSE(projects_.time().SummaryQuery().IsActive());

    ShowOrderHours(order);
    EXPECT_EQ(calendar.RecordCount(), 6);

    // The order window's "Hent timer fra kalender".
    Table& orders = dm_.OrderTable();
    ASSERT_TRUE(orders.SetFilterSql(QString()));
    ASSERT_TRUE(orders.IsActive() ? orders.Refresh() : orders.Open());
    ASSERT_TRUE(orders.Locate(QStringLiteral("id"), order));
    dm_.OpenDocuments().orderId = order;
    ASSERT_TRUE(sales::ShowDocumentLines(crm::DocumentKind::Order, order));
    ASSERT_TRUE(sales::FetchHoursFromCalendar());
    EXPECT_EQ(Of("SELECT CONCAT(COUNT(*),'/',SUM(itemcount)) FROM items WHERE orderid=" +
                 QString::number(order)),
              QStringLiteral("5/34.5"));
    EXPECT_EQ(Of("SELECT GROUP_CONCAT(read_order ORDER BY id) FROM calendar"),
              QStringLiteral("1,1,1,1,1,0"));
}

// A date or time that cannot be read refuses the save with the conversion error: nothing is
// written and the row stays in edit.
TEST_F(TimeWindowsTest, UnreadableTextsAreNotSaved) {
    auto* form = Find<CalendarRegDataForm>("CalendarRegDataForm");
    ASSERT_TRUE(ShowWindow(QStringLiteral("CalendarRegDataForm"), QStringLiteral("new")));
    for (const auto& [date, time] : {std::pair{"31.02", "08:00"}, {"05", "25:00"}, {"5", "7"}}) {
        form->dateText()->setText(QString::fromLatin1(date));
        form->toText()->setText(QString::fromLatin1(time));
        Trigger(form, "Lagre");
        EXPECT_EQ(dm_.CalendarTable().State(), DatasetState::Insert) << date;
    }
    EXPECT_EQ(Of("SELECT COUNT(*) FROM calendar"), QStringLiteral("0"));
    EXPECT_EQ(prompter_->messages().size(), 3u);
}

// Absence sets itself done once its start has passed and open again while it lies ahead,
// when the time window shows it.
TEST_F(TimeWindowsTest, AbsenceFollowsItsStart) {
    const QDateTime next = QDateTime::currentDateTime().addDays(7);
    const QDateTime last = QDateTime::currentDateTime().addDays(-7);
    auto at = [](const QDateTime& t) { return "'" + t.toString("yyyy-MM-dd HH:mm") + "'"; };
    const int ahead = Insert("calendar", "timetype,timetype2,status,time_from,time_to",
                             "16,17,20," + at(next) + "," + at(next.addSecs(3600)));
    const int past = Insert("calendar", "timetype,timetype2,status,time_from,time_to",
                            "16,16,0," + at(last) + "," + at(last.addSecs(3600)));
    Table& calendar = dm_.CalendarTable();
    ASSERT_TRUE(calendar.SetFilterSql(QString()));
    ASSERT_TRUE(calendar.IsActive() ? calendar.Refresh() : calendar.Open());
    ASSERT_TRUE(calendar.Locate(QStringLiteral("id"), ahead));
    ASSERT_TRUE(ShowWindow(QStringLiteral("CalendarRegDataForm")));
    EXPECT_EQ(calendar.State(), DatasetState::Edit);
    EXPECT_EQ(calendar.AsInteger(QStringLiteral("status")), 0);
    ASSERT_TRUE(calendar.Locate(QStringLiteral("id"), past));
    EXPECT_EQ(Of("SELECT status FROM calendar WHERE id=" + QString::number(ahead)),
              QStringLiteral("0"));
    EXPECT_EQ(calendar.AsInteger(QStringLiteral("status")), 20);
}

}  // namespace
