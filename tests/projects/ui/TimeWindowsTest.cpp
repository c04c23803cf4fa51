#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

#include "TimeFixture.h"
#include "crm/DocumentCompany.h"
#include "frame/WindowRegistry.h"
#include "projects/CalendarFilters.h"
#include "projects/CalendarRules.h"
#include "projects/TimeRules.h"
#include "projects/ui/CalendarDataForm.h"
#include "projects/ui/CalendarListForm.h"
#include "projects/ui/CalendarRegDataForm.h"
#include "projects/ui/CalendarRegListForm.h"
#include "projects/ui/CalendarSelectForm.h"
#include "projects/ui/HourLists.h"
#include "projects/ui/HoursSummaryForm.h"
#include "projects/ui/ProjectDataForm.h"
#include "projects/ui/SubProjectListForm.h"
#include "sales/ItemsView.h"
#include "sales/WorkLines.h"
#include "ui/DbCheckBox.h"
#include "ui/DbFieldLink.h"
#include "ui/DbLineEdit.h"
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
        Trigger(list, "Ny");  // the button "Ny oppføring"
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

namespace {

class TimeWindowCommandsTest : public TimeFixture {
  protected:
    // A registration of employee 7 on a day of March 2026.
    int Registration(const QString& day, const QString& more = QStringLiteral("0,0")) {
        return Insert("calendar",
                      "timetype,status,user,userid,time_from,time_to,projectid,systemid",
                      "1,20,7,7,'2026-" + day + " 07:00','2026-" + day + " 15:00'," + more);
    }
    // The calendar open on every row, on the row `id`.
    void ShowRow(int id) {
        Table& calendar = dm_.CalendarTable();
        ASSERT_TRUE(calendar.SetFilterSql(QString()));
        ASSERT_TRUE(calendar.IsActive() ? calendar.Refresh() : calendar.Open());
        ASSERT_TRUE(calendar.Locate(QStringLiteral("id"), id));
    }
    // The ids the calendar holds, in id order.
    QStringList ShownIds() {
        QList<int> ids;
        const Table& calendar = dm_.CalendarTable();
        for (int row = 0; row < calendar.RecordCount(); ++row)
            ids << calendar.TextAt(row, QStringLiteral("id")).toInt();
        std::sort(ids.begin(), ids.end());
        QStringList out;
        for (int id : ids) out << QString::number(id);
        return out;
    }
    // A menu's entries: "-" for a separator, a submenu as "<title>/<entry>", a hidden entry
    // in brackets.
    static QStringList Entries(const QList<QAction*>& actions) {
        QStringList out;
        for (QAction* a : actions) {
            const QString text = a->isVisible() ? a->text() : "(" + a->text() + ")";
            if (a->isSeparator())
                out << QStringLiteral("-");
            else if (a->menu())
                for (const QString& sub : Entries(a->menu()->actions())) out << text + "/" + sub;
            else
                out << text;
        }
        return out;
    }
};

// "Anført/Fakturert" and the employee are for users with the right "D" on the calendar: the
// right is read when the window shows a row (after the log-on), no edit or move of the row
// enables them again, and an ordinary user marks nothing transferred.
TEST_F(TimeWindowCommandsTest, OnlyTheDeleteRightMarksHoursTransferredOrMovesThem) {
    Insert("users", "id,initials,realname", "7,'KA','Kari Aas'");
    Insert("users", "id,initials,realname", "8,'OL','Ola Li'");
    const int first = Registration("03-03");
    const int second = Registration("03-04");
    ASSERT_TRUE(dm_.OrderTable().Open());
    SetRights(QStringLiteral("calendar=RW;\r\n"));  // the log-on came after the windows were made
    auto* form = Find<CalendarRegDataForm>("CalendarRegDataForm");
    ShowRow(first);
    ASSERT_TRUE(ShowWindow(QStringLiteral("CalendarRegDataForm")));
    auto* transferred = form->Field<ui::DbCheckBox>(QStringLiteral("read_order"));
    auto* employee = form->Field<ui::DbLookupCombo>(QStringLiteral("userid"));
    const auto enabled = [&] {
        return QString::number(transferred->isEnabled()) + QString::number(employee->isEnabled());
    };
    EXPECT_EQ(enabled(), "00");
    ASSERT_TRUE(form->Field<ui::DbLineEdit>(QStringLiteral("subject"))->SetUserText("Montering"));
    EXPECT_EQ(dm_.CalendarTable().State(), DatasetState::Edit);
    EXPECT_EQ(enabled(), "00");
    transferred->click();
    EXPECT_FALSE(transferred->link().Change(QStringLiteral("1")));
    EXPECT_FALSE(employee->ChooseKey(QStringLiteral("8")));
    Trigger(form, "Lagre");
    EXPECT_EQ(Of("SELECT CONCAT_WS('/',read_order,userid,subject) FROM calendar WHERE id=" +
                 QString::number(first)),
              QStringLiteral("0/7/Montering"));
    form->Command(QStringLiteral("Neste post"))->trigger();
    EXPECT_EQ(dm_.CalendarTable().AsInteger(QStringLiteral("id")), second);
    EXPECT_EQ(enabled(), "00");

    // With the right both are enabled as soon as the window shows a row.
    SetRights(QStringLiteral("calendar=RWD;\r\n"));
    form->Command(QStringLiteral("Forrige post"))->trigger();
    EXPECT_EQ(enabled(), "11");
    transferred->click();
    ASSERT_TRUE(employee->ChooseKey(QStringLiteral("8")));
    Trigger(form, "Lagre");
    EXPECT_EQ(Of("SELECT CONCAT_WS('/',read_order,userid) FROM calendar WHERE id=" +
                 QString::number(first)),
              QStringLiteral("1/8"));
    EXPECT_TRUE(prompter_->messages().empty());
}

// The time window's context menu: the record commands and "Hovedmeny" (F10); "Ny post" begins a
// registration as the window's own "Ny" does.
TEST_F(TimeWindowCommandsTest, TimeWindowContextMenuHasTheRecordCommandsAndTheMainMenu) {
    QStringList shown;
    RegisterWindow(QStringLiteral("MainWindow"), this,
                   [&shown](const QString&) { shown << QStringLiteral("MainWindow"); });
    ShowRow(Registration("03-03"));
    auto* form = Find<CalendarRegDataForm>("CalendarRegDataForm");
    ASSERT_TRUE(ShowWindow(QStringLiteral("CalendarRegDataForm")));
    ASSERT_NE(form->contextMenu(), nullptr);
    const QList<QAction*> menu = form->contextMenu()->actions();
    EXPECT_EQ(Entries(menu), QStringList({"Lagre", "Avbryt", "Ny post", "Slett", "Forrige post",
                                          "Neste post", "-", "Hovedmeny"}));
    EXPECT_EQ(menu.last()->shortcut(), QKeySequence(Qt::Key_F10));
    menu.last()->trigger();
    EXPECT_EQ(shown, QStringList{"MainWindow"});
    menu[2]->trigger();
    EXPECT_EQ(dm_.CalendarTable().State(), DatasetState::Insert);
    EXPECT_EQ(dm_.CalendarTable().AsInteger(QStringLiteral("timetype")), 1);
    EXPECT_TRUE(menu[0]->isEnabled());
    EXPECT_FALSE(menu[2]->isEnabled());
    form->CancelEdit();
    UnregisterWindow(QStringLiteral("MainWindow"), this);
}

// The time list's context menu is the calendar list's; its "Ny" and "Rediger" show the time
// window, its filters keep to the time list's period, and its state buttons stay buttons.
TEST_F(TimeWindowCommandsTest, TimeListContextMenuIsTheCalendarLists) {
    const int open = Registration("03-03");
    Exec("UPDATE calendar SET status=0 WHERE id=" + QString::number(open));
    const int done = Registration("03-04");
    Insert("calendar", "timetype,status,user,time_from,time_to",
           "0,0,7,'2026-03-05 07:00',"
           "'2026-03-05 08:00'");
    CalendarListForm calendarList;
    auto* list = Find<CalendarRegListForm>("CalendarRegListForm");
    ASSERT_TRUE(ShowWindow(QStringLiteral("CalendarRegListForm")));  // this week
    EXPECT_EQ(Entries(list->grid()->actions()), Entries(calendarList.grid()->actions()));
    EXPECT_EQ(Entries(list->grid()->actions()).mid(0, 6),
              QStringList({"Ny", "Rediger", "Rediger som timeregistrering", "Slett", "Oppdater",
                           "Filter/Filtrer etter .."}));
    EXPECT_TRUE(Entries(list->grid()->actions()).contains("(Hent til ordre)"));
    ASSERT_NE(list->Command(QStringLiteral("Ny")), nullptr);
    EXPECT_EQ(list->Command(QStringLiteral("Ny"))->iconText(), "Ny oppføring");

    // "Filter" / "Utført" and "Ikke utført": the period's registrations, done or open.
    QMenu* filters = nullptr;
    for (QAction* a : list->grid()->actions())
        if (a->menu()) filters = a->menu();
    ASSERT_NE(filters, nullptr);
    const auto filter = [&](const char* text) {
        for (QAction* a : filters->actions())
            if (a->text() == QString::fromUtf8(text)) return a->trigger();
        ADD_FAILURE() << text;
    };
    filter("Utført");
    EXPECT_EQ(ShownIds(), QStringList{QString::number(done)});
    EXPECT_TRUE(list->Command(QStringLiteral("Ferdig"))->isChecked());  // the button follows
    filter("Ikke utført");
    EXPECT_EQ(ShownIds(), QStringList{QString::number(open)});
    // The button "Ferdig" released: both.
    list->Command(QStringLiteral("Ferdig"))->trigger();
    list->Command(QStringLiteral("Ferdig"))->trigger();
    EXPECT_FALSE(CalendarState().statusFilterOn);
    EXPECT_EQ(ShownIds(), QStringList({QString::number(open), QString::number(done)}));

    // "Rediger" shows the time window on the row; "Ny" begins a registration there.
    auto* form = Find<CalendarRegDataForm>("CalendarRegDataForm");
    ASSERT_TRUE(dm_.CalendarTable().Locate(QStringLiteral("id"), done));
    list->Command(QStringLiteral("Rediger"))->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->dateText()->text(), "04.03.2026");
    list->Command(QStringLiteral("Ny"))->trigger();
    EXPECT_EQ(dm_.CalendarTable().State(), DatasetState::Insert);
    EXPECT_EQ(dm_.CalendarTable().AsInteger(QStringLiteral("timetype")), 1);
    form->CancelEdit();
    EXPECT_TRUE(prompter_->messages().empty());
}

// A project's "Timeregistreringer" (the project window's context menu) and a subproject's (the
// subproject list's) show that project's hours in the time list's own period, shown or not.
TEST_F(TimeWindowCommandsTest, AProjectsHoursAreShownInTheTimeListsOwnPeriod) {
    ctx_.period().SetFields(QStringLiteral("01.02.2026"), QStringLiteral("28.02.2026"));
    ASSERT_TRUE(ctx_.period().WriteState());
    const int bridge =
        Insert("project", "projectnumber,projectname,projectstatus", "'101','Bru',10");
    const int quay = Insert("project", "projectnumber,projectname,projectstatus", "'102','Kai',10");
    const int deck = Insert("subproject", "project,systemnumber,systemname",
                            QString::number(bridge) + ",'01','Dekke'");
    const QString b = QString::number(bridge);
    const int onDeck = Registration("02-10", b + "," + QString::number(deck));
    const int onBridge = Registration("02-11", b + ",0");
    Registration("03-04", b + "," + QString::number(deck));  // this week, after the period
    Registration("02-10", QString::number(quay) + ",0");
    Registration("03-04");  // everyone's hours of this week
    ASSERT_TRUE(dm_.OpenTableWithRights(dm_.ProjectTable(), false, false));
    ASSERT_TRUE(dm_.ProjectTable().Locate(QStringLiteral("id"), bridge));
    auto* list = Find<CalendarRegListForm>("CalendarRegListForm");

    ProjectDataForm project;
    project.show();
    project.Command(QStringLiteral("Timeregistreringer"))->trigger();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(ShownIds(), QStringList({QString::number(onDeck), QString::number(onBridge)}));
    EXPECT_EQ(list->periodFrom()->text(), "01.02.2026");
    EXPECT_EQ(list->periodTo()->text(), "28.02.2026");

    SubProjectListForm subprojects;
    subprojects.show();
    ASSERT_TRUE(dm_.SubProjectTable().Locate(QStringLiteral("id"), deck));
    for (bool shown : {true, false}) {
        if (!shown) list->hide();
        subprojects.Command(QStringLiteral("Timeregistreringer"))->trigger();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(ShownIds(), QStringList{QString::number(onDeck)}) << shown;
        EXPECT_EQ(list->periodFrom()->text(), "01.02.2026");
    }
    EXPECT_TRUE(prompter_->messages().empty());
}

// While the appointment window is shown, the time window's "Lagre" posts the row as it is:
// times set in the appointment window are not put back from the time window's older texts.
TEST_F(TimeWindowCommandsTest, SaveWhileTheAppointmentWindowIsShownJustPosts) {
    const int id = Registration("03-03");
    ShowRow(id);
    auto* form = Find<CalendarRegDataForm>("CalendarRegDataForm");
    ASSERT_TRUE(ShowWindow(QStringLiteral("CalendarRegDataForm")));
    EXPECT_EQ(form->fromText()->text(), "07:00");
    const auto times = [&] {
        return Of(
            "SELECT CONCAT(DATE_FORMAT(time_from,'%d.%m %H:%i'),'-',"
            "DATE_FORMAT(time_to,'%H:%i')) FROM calendar WHERE id=" +
            QString::number(id));
    };
    {
        CalendarDataForm appointment;
        appointment.ShowRecord();
        appointment.TimeField(QStringLiteral("time_from"))->setText(QStringLiteral("09:30"));
        ASSERT_TRUE(appointment.TimeLeft(QStringLiteral("time_from")));
        Trigger(form, "Lagre");
        EXPECT_EQ(dm_.CalendarTable().State(), DatasetState::Browse);
        EXPECT_EQ(times(), "03.03 09:30-15:00");
    }
    // Without it the texts are the times.
    form->fromText()->setText(QStringLiteral("08"));
    ASSERT_TRUE(dm_.CalendarTable().Edit());
    Trigger(form, "Lagre");
    EXPECT_EQ(times(), "03.03 08:00-15:00");
    EXPECT_TRUE(prompter_->messages().empty());
}

}  // namespace
