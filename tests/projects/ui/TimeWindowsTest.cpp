#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QToolButton>

#include "TimeFixture.h"
#include "crm/DocumentCompany.h"
#include "frame/WindowRegistry.h"
#include "projects/CalendarFilters.h"
#include "projects/CalendarRules.h"
#include "projects/TimeRules.h"
#include "projects/ui/CalendarListForm.h"
#include "projects/ui/CalendarRegDataForm.h"
#include "projects/ui/CalendarRegListForm.h"
#include "projects/ui/CalendarSelectForm.h"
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

namespace {

// "Hent til ordre" in the calendar list: shown with the order's number only while an order
// is open; with a project on the order it takes the project's done work hours too (moving
// them from another order or none), marked "<project>/<subproject>", never absence, open or
// already transferred rows.
TEST_F(TimeWindowsTest, CalendarListTransfersTheProjectsHoursToTheOpenOrder) {
    const int project = Insert("project", "projectnumber,projectname", "'P-7','Bru'");
    const int sub = Insert("subproject", "project,systemnumber,systemname",
                           QString::number(project) + ",'02','Fundament'");
    const QString p = QString::number(project);
    const int order =
        Insert("orders", "ordernumber,subject,status,projectid", "7001,'Service','Pågående'," + p);
    const int other = Insert("orders", "ordernumber,subject,status", "7002,'Annen','Pågående'");
    const QString rows[] = {
        // timetype, status, read_order, orderid, projectid, systemid, hours
        "1,20,0," + QString::number(order) + ",0,0,2",
        "1,20,0,0," + p + "," + QString::number(sub) + ",3",
        "3,20,0," + QString::number(other) + "," + p + ",0,1.5",
        "16,20,0,0," + p + ",0,7.5",
        "1,0,0,0," + p + ",0,4",
        "1,20,1,0," + p + ",0,6",
        "1,20,0," + QString::number(other) + ",0,0,5",
    };
    for (const QString& r : rows)
        Insert("calendar",
               "timetype,status,read_order,orderid,projectid,systemid,hours,time_from,"
               "time_to",
               r + ",'2026-03-03 07:00','2026-03-03 15:00'");

    CalendarListForm list;
    list.show();
    QAction* transfer = list.Command(QStringLiteral("Hent til ordre"));
    ASSERT_NE(transfer, nullptr);
    EXPECT_FALSE(transfer->isVisible());
    dm_.OpenDocuments().orderId = order;
    list.UpdateTransfer();
    EXPECT_TRUE(transfer->isVisible());
    EXPECT_EQ(transfer->text(), QStringLiteral("Hent til ordre 7001"));

    Table& calendar = dm_.CalendarTable();
    ASSERT_TRUE(calendar.SetFilterSql(QString()));
    ASSERT_TRUE(calendar.Locate(QStringLiteral("systemid"), sub));
    EXPECT_EQ(list.TransferToOrder(), 3);
    EXPECT_EQ(Of("SELECT GROUP_CONCAT(CONCAT(ROUND(itemcount,1),' ',mark) ORDER BY itemcount) "
                 "FROM items WHERE orderid=" +
                 QString::number(order)),
              QStringLiteral("1.5 P-7/02,2.0 P-7/02,3.0 P-7/02"));
    EXPECT_EQ(Of("SELECT GROUP_CONCAT(CONCAT(read_order,':',orderid=" + QString::number(order) +
                 ") ORDER BY id) FROM calendar"),
              QStringLiteral("1:1,1:1,1:1,0:0,0:0,1:0,0:0"));
    EXPECT_EQ(calendar.FilterSql(), "orderid=" + QString::number(order) + " OR projectid=" + p);
    // Nothing is taken twice.
    EXPECT_EQ(list.TransferToOrder(), 0);
    dm_.OpenDocuments().orderId = 0;
    list.UpdateTransfer();
    EXPECT_FALSE(transfer->isVisible());
}

// The time window's small buttons: the "X" beside a chooser clears its id; "S" saves and
// shows the order's hours; the date picker puts the chosen day in the date; "Dupliser" copies
// the row a day later (or on the same day) with its own hour split.
TEST_F(TimeWindowsTest, TimeWindowButtonsClearPickAndDuplicate) {
    const int project = Insert("project", "projectnumber,projectname", "'101','Bru'");
    const int order = Insert("orders", "ordernumber,subject,status", "7001,'Service','Pågående'");
    auto* form = Find<CalendarRegDataForm>("CalendarRegDataForm");
    ASSERT_TRUE(ShowWindow(QStringLiteral("CalendarRegListForm")));
    ASSERT_TRUE(ShowWindow(QStringLiteral("CalendarRegDataForm"), QStringLiteral("new")));
    Table& calendar = dm_.CalendarTable();
    form->dateText()->setText(QStringLiteral("06.03.2026"));  // a Friday
    form->fromText()->setText(QStringLiteral("14"));
    form->toText()->setText(QStringLiteral("17"));
    calendar.SetInteger(QStringLiteral("projectid"), project);
    calendar.SetInteger(QStringLiteral("orderid"), order);
    calendar.SetInteger(QStringLiteral("outdoor"), 1);
    calendar.SetString(QStringLiteral("subject"), QStringLiteral("Støping"));
    Trigger(form, "Lagre");
    ASSERT_EQ(calendar.State(), DatasetState::Browse);
    const qint64 first = calendar.AsInteger(QStringLiteral("id"));
    EXPECT_EQ(Bands(first), QStringLiteral("1.00/2.00/0.00"));

    // "Dupliser" with "Øk dato": Saturday, all at 50 %.
    EXPECT_TRUE(form->increaseDate()->isChecked());
    Trigger(form, "Dupliser");
    ASSERT_EQ(calendar.State(), DatasetState::Insert);
    EXPECT_EQ(form->dateText()->text(), QStringLiteral("07.03.2026"));
    Trigger(form, "Lagre");
    const qint64 copy = calendar.AsInteger(QStringLiteral("id"));
    EXPECT_EQ(Of("SELECT CONCAT_WS(' ',time_from,time_to,subject,projectid,orderid,outdoor,"
                 "timetype) FROM calendar WHERE id=" +
                 QString::number(copy)),
              "2026-03-07 14:00:00 2026-03-07 17:00:00 Støping " + QString::number(project) + " " +
                  QString::number(order) + " 1 1");
    EXPECT_EQ(Bands(copy), QStringLiteral("0.00/3.00/0.00"));
    form->increaseDate()->setChecked(false);
    Trigger(form, "Dupliser");
    Trigger(form, "Lagre");
    EXPECT_EQ(Of("SELECT COUNT(*) FROM calendar WHERE time_from='2026-03-07 14:00'"),
              QStringLiteral("2"));

    // The "X" beside the project.
    form->findChild<QToolButton*>(QStringLiteral("clear_projectid"))->click();
    EXPECT_EQ(calendar.State(), DatasetState::Edit);
    Trigger(form, "Lagre");
    EXPECT_EQ(Of("SELECT projectid FROM calendar WHERE id=" +
                 QString::number(calendar.AsInteger(QStringLiteral("id")))),
              QStringLiteral("0"));

    // "S": the time list of the row's order.
    form->findChild<QToolButton*>(QStringLiteral("orderHours"))->click();
    EXPECT_TRUE(calendar.FilterSql().endsWith("orderid=" + QString::number(order)));
    EXPECT_EQ(calendar.RecordCount(), 3);

    // The date picker, from the button and from a double-click in the date.
    const QDate shown = QDate::fromString(form->dateText()->text(), QStringLiteral("dd.MM.yyyy"));
    testsupport::WhenModalShown([shown](QWidget* dialog) {
        auto* picker = qobject_cast<CalendarSelectForm*>(dialog);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->calendar()->selectedDate(), shown);
        emit picker->calendar()->activated(QDate(2026, 3, 12));
    });
    form->findChild<QToolButton*>(QStringLiteral("pickDate"))->click();
    EXPECT_EQ(form->dateText()->text(), QStringLiteral("12.03.2026"));
    EXPECT_EQ(calendar.State(), DatasetState::Edit);
    testsupport::WhenModalShown([](QWidget* dialog) { dialog->close(); });
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->dateText(), &click);
    EXPECT_EQ(form->dateText()->text(), QStringLiteral("12.03.2026"));
    Trigger(form, "Lagre");
    EXPECT_EQ(Of("SELECT COUNT(*) FROM calendar WHERE time_from='2026-03-12 14:00'"),
              QStringLiteral("1"));
}

// The time list's markers, each a colour for one row's values.
TEST_F(TimeWindowsTest, TimeListMarkersShowTheRowsState) {
    const int order = Insert("orders", "ordernumber,subject,status", "7001,'Service','Pågående'");
    const QString o = QString::number(order);
    const struct {
        const char* values;   // timetype,status,outdoor,read_order,orderid,projectid
        const char* markers;  // T S . . as colour names, "-" for none
    } rows[] = {
        {"1,20,1,1,ORDER,0", "#00ff00 #00ff00 #a0a0a4 #00ff00"},
        {"3,0,0,0,0,5", "#ff0000 #ffff00 - #ff0000"},
        {"2,20,0,0,0,5", "#0000ff #00ff00 - -"},
        {"16,20,0,0,ORDER,0", "#000000 #00ff00 - #ff0000"},
        {"7,0,0,0,0,0", "#ffffff #ffff00 - -"},
    };
    for (const auto& r : rows)
        Insert("calendar",
               "timetype,status,outdoor,read_order,orderid,projectid,user,time_from,time_to",
               QString::fromLatin1(r.values).replace("ORDER", o) +
                   ",7,'2026-03-03 07:00','2026-03-03 08:00'");
    CalendarState().statusFilterOn = false;
    CalendarState().userLimitOn = false;
    CalendarState().readFilterOn = false;
    ASSERT_TRUE(ShowWindow(QStringLiteral("CalendarRegListForm")));
    auto* list = Find<CalendarRegListForm>("CalendarRegListForm");
    SortCalendar(QStringLiteral("id"));
    ASSERT_EQ(dm_.CalendarTable().RecordCount(), 5);
    const QStringList fields{"timetype", "status", "outdoor", "read_order"};
    for (int row = 0; row < 5; ++row) {
        QStringList seen;
        for (const QString& f : fields) {
            const QColor c = list->MarkerColour(row, f);
            seen << (c.isValid() ? c.name() : QStringLiteral("-"));
        }
        EXPECT_EQ(seen.join(' '), QString::fromLatin1(rows[row].markers)) << rows[row].values;
    }
    EXPECT_EQ(list->MarkerField(list->model()->ColumnOf("read_order")), "read_order");
    EXPECT_EQ(list->MarkerField(list->model()->ColumnOf("subject")), "");
}

}  // namespace
