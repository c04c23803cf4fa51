// The calendar windows through their own commands: an appointment for two persons, a to-do
// marked done, typed dates the fields refuse, the entry-type chooser with its panels, the
// list's modes and state buttons, the date picker and the month calendar on the main
// window's calendar button.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "CalendarWindowsFixture.h"
#include "projects/ui/CalendarWindows.h"
#include "ui/DbLineEdit.h"

using testsupport::WhenModalShown;
using ui::DbLineEdit;

namespace {

// Edit finds the data window's line edit bound to a column; CurrentId is the id on the calendar
// table's current row.
class CalendarWindowsTest : public CalendarWindowsFixture {
  protected:
    DbLineEdit* Edit(const char* column) { return data_.Field<DbLineEdit>(column); }
    int CurrentId() { return static_cast<int>(dm_.CalendarTable().AsInteger("id")); }
};

TEST_F(CalendarWindowsTest, AnAppointmentForTwoPersons) {
    AddUser("KA", "Kari Andersen");
    AddUser("KAR", "Karin Rud");
    AddUser("OL", "Ola Lie");
    AddUser("XX", "Xander Borte", 0);
    frame::ShowWindow("CalendarListForm");
    ASSERT_TRUE(list_.isVisible());
    EXPECT_EQ(list_.windowTitle(), "Kalender");

    list_.Command("Ny oppføring")->trigger();
    ASSERT_TRUE(data_.isVisible());
    EXPECT_EQ(data_.windowTitle(), "Kalenderdata []");
    ASSERT_TRUE(Edit("subject")->SetUserText("Befaring hos O'Hara"));
    ASSERT_TRUE(Edit("location")->SetUserText("Sjøgata 12"));
    // An inactive user's initials are dropped; "KA" is not "KAR".
    ASSERT_TRUE(Edit("persons")->SetUserText("XX, KAR"));
    // The fixture's chooser ticks exactly these initials and records which ones it was shown
    // ticked. Only KAR survives from the typed text, and the field is then rewritten as KA, OL.
    ticked_ = {"KA", "OL"};
    data_.findChild<QToolButton*>("pickPersons")->click();
    EXPECT_EQ(shownTicked_, QStringList{"KAR"});
    EXPECT_EQ(Edit("persons")->text(), "KA, OL");
    // The start date has no year and the end date a two-digit one, and 11.30 with a dot must still
    // read as 11:30.
    TypeAndLeave(data_.DateField("time_from"), "05.03");
    TypeAndLeave(data_.TimeField("time_from"), "10:00");
    TypeAndLeave(data_.DateField("time_to"), "5.3.26");
    TypeAndLeave(data_.TimeField("time_to"), "11.30");
    data_.Command("Lagre")->trigger();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();

    const int id = CurrentId();
    // A day and month take the current year, so the expected start is built at run time, while the
    // typed 26 stores 2026.
    const QString year = QString::number(QDate::currentDate().year());
    // Once the new row is saved, the caption shows its id in brackets; it was empty while the row
    // was new.
    EXPECT_EQ(data_.windowTitle(), "Kalenderdata [" + QString::number(id) + "]");
    EXPECT_EQ(Stored("persons", id), "KA, OL");
    EXPECT_EQ(Stored("subject", id), "Befaring hos O'Hara");
    EXPECT_EQ(Stored("location", id), "Sjøgata 12");
    EXPECT_EQ(Stored("time_from", id), year + "-03-05 10:00:00");
    EXPECT_EQ(Stored("time_to", id), "2026-03-05 11:30:00");
    // The saved row stores owner id 7 and 0 for event type, status and time type.
    EXPECT_EQ(Stored("concat(userid, ' ', event_type, ' ', status, ' ', timetype)", id), "7 0 0 0");
}

TEST_F(CalendarWindowsTest, ATypedDateOrTimeThatIsNoneIsRefusedAndTheRowKeepsItsValue) {
    const int id = AddEntry("Møte");
    frame::ShowWindow("CalendarListForm");
    frame::ShowWindow("CalendarDataForm");
    ASSERT_EQ(CurrentId(), id);
    EXPECT_EQ(data_.DateField("time_from")->text(), "05.03.2026");
    EXPECT_EQ(data_.TimeField("time_from")->text(), "08:00");
    // Each text is refused with a message quoting it. The row must not enter editing, and both
    // start fields must show its stored values again.
    const struct {
        const char* field;
        QString typed;
        QString message;
    } cases[] = {
        {"date", "05", "FEIL: '05' er ikke en gyldig dato"},
        {"date", "31.02", "FEIL: '31.02' er ikke en gyldig dato"},
        {"date", "5/3", "FEIL: '5/3' er ikke en gyldig dato"},
        {"time", "25:00", "FEIL: '25:00' er ikke en gyldig tid"},
        {"time", "ti", "FEIL: 'ti' er ikke en gyldig tid"},
    };
    for (const auto& c : cases) {
        // Cleared before each case so that Messages holds only that case's message.
        prompter_->ClearEvents();
        TypeAndLeave(QLatin1String(c.field) == "date" ? data_.DateField("time_from")
                                                      : data_.TimeField("time_from"),
                     c.typed);
        EXPECT_EQ(Messages(), QStringList{c.message});
        EXPECT_FALSE(dm_.CalendarTable().IsEditing());
        EXPECT_EQ(data_.DateField("time_from")->text(), "05.03.2026");
        EXPECT_EQ(data_.TimeField("time_from")->text(), "08:00");
    }
    EXPECT_EQ(Stored("time_from", id), "2026-03-05 08:00:00");

    // A start after the end raises the end when the row is shown; a whole day stores dates.
    Exec("UPDATE calendar SET time_to='2026-03-04 08:00' WHERE id=" + QString::number(id));
    // Refresh rereads the row the window shows. Its end now lies a day before its start, and the
    // end date field shows the start's date.
    ASSERT_TRUE(dm_.CalendarTable().Refresh());
    EXPECT_EQ(data_.DateField("time_to")->text(), "05.03.2026");
    // Ticking whole day hides the end time, and the saved end is the typed date at midnight.
    data_.findChild<QCheckBox*>("allday")->click();
    EXPECT_TRUE(data_.TimeField("time_to")->isHidden());
    TypeAndLeave(data_.DateField("time_to"), "6.3.2026");
    data_.Command("Lagre")->trigger();
    EXPECT_EQ(Stored("concat(allday, ' ', time_to)", id), "1 2026-03-06 00:00:00");
}

TEST_F(CalendarWindowsTest, AToDoIsMadeInTheToDoListAndMarkedDone) {
    AddEntry("Avtale");
    frame::ShowWindow("CalendarListForm", "todo");
    EXPECT_EQ(list_.windowTitle(), "TODO");
    EXPECT_TRUE(list_.grid()->isColumnHidden(0));
    EXPECT_EQ(Subjects(), QStringList{});

    list_.Command("Ny")->trigger();
    ASSERT_TRUE(todo_.isVisible());
    EXPECT_EQ(todo_.windowTitle(), "TODO");
    ASSERT_TRUE(todo_.Field<DbLineEdit>("subject")->SetUserText("Bestille stillas"));
    // Ticking the status box marks the to-do done; the row stores event type 1024 and status 20.
    todo_.findChild<QCheckBox*>("status")->click();
    todo_.Command("Lagre")->trigger();
    const int id = CurrentId();
    EXPECT_EQ(Stored("concat(event_type, ' ', status, ' ', subject)", id),
              "1024 20 Bestille stillas");
    EXPECT_EQ(Subjects(), QStringList{"Bestille stillas"});

    // The two state commands exclude each other: not done hides the new to-do, and done shows it
    // again.
    list_.Command("Ikke utført")->trigger();
    EXPECT_EQ(Subjects(), QStringList{});
    EXPECT_TRUE(list_.Command("Ikke utført")->isChecked());
    list_.Command("Utført")->trigger();
    EXPECT_EQ(Subjects(), QStringList{"Bestille stillas"});
    EXPECT_TRUE(list_.Command("Utført")->isChecked());
    EXPECT_FALSE(list_.Command("Ikke utført")->isChecked());

    // "Kalender" shows the same row in the appointment window.
    todo_.Command("Kalender")->trigger();
    EXPECT_FALSE(todo_.isVisible());
    EXPECT_TRUE(data_.isVisible());
    EXPECT_EQ(CurrentId(), id);
    // The calendar again: appointments only, done ones as last chosen.
    frame::ShowWindow("CalendarListForm");
    EXPECT_EQ(list_.windowTitle(), "Kalender");
    EXPECT_FALSE(list_.grid()->isColumnHidden(0));
    // The list is empty because done is still chosen and the only appointment is not done.
    EXPECT_EQ(Subjects(), QStringList{});
    EXPECT_TRUE(list_.Command("Utført")->isChecked());
    list_.Command("Ikke utført")->trigger();
    EXPECT_EQ(Subjects(), QStringList{"Avtale"});
}

TEST_F(CalendarWindowsTest, MineAllAndTheSearchShowTheListState) {
    AddEntry("Mitt møte");
    // A row owned by user 9, which the Mine view leaves out.
    Exec(
        "INSERT INTO calendar (subject, user, usergroup, rwx_all, userid, timetype, time_from, "
        "time_to) VALUES ('Felles', 9, 5, 5, 9, 0, '2026-03-06', '2026-03-06')");
    frame::ShowWindow("CalendarListForm");
    EXPECT_EQ(Subjects(), (QStringList{"Mitt møte", "Felles"}));
    list_.Command("Mine")->trigger();
    EXPECT_EQ(Subjects(), QStringList{"Mitt møte"});
    EXPECT_TRUE(list_.Command("Mine")->isChecked());
    // A search text with quotes that would widen an unquoted condition finds no row, so the list
    // empties rather than showing every row.
    prompter_->Input("') OR ('1'='1");
    list_.Command("Filter")->trigger();
    EXPECT_EQ(Subjects(), QStringList{});
    prompter_->Input("felles");
    // The search keeps the Mine choice, so Felles stays hidden until Alle is chosen.
    list_.Command("Filtrer etter ..")->trigger();
    EXPECT_EQ(Subjects(), QStringList{});  // still mine only
    list_.Command("Alle")->trigger();
    EXPECT_EQ(Subjects(), QStringList{"Felles"});
    EXPECT_TRUE(list_.Command("Alle")->isChecked());
    EXPECT_FALSE(list_.Command("Mine")->isChecked());
    // Vis alle drops the search text and lists both rows again; no command may have produced a
    // message.
    list_.Command("Vis alle")->trigger();
    EXPECT_EQ(Subjects(), (QStringList{"Mitt møte", "Felles"}));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

// Each chooser position writes its code on the row, puts the row in editing, and shows the project
// panel, the contact panel or neither. Position 4 gives 1028 with the project panel, 2 gives 2
// with the contact panel, and 11 gives 2048 with neither.
TEST_F(CalendarWindowsTest, TheEntryTypeChooserWritesItsCodeAndShowsItsPanel) {
    const int id = AddEntry("Oppføring");
    frame::ShowWindow("CalendarListForm");
    frame::ShowWindow("CalendarDataForm");
    const struct {
        int position, code;
        bool project, contact;
    } cases[] = {{4, 1028, true, false}, {2, 2, false, true}, {11, 2048, false, false}};
    for (const auto& c : cases) {
        data_.ChooseEntryType(c.position);
        EXPECT_TRUE(dm_.CalendarTable().IsEditing());
        EXPECT_EQ(data_.ProjectPanel()->isHidden(), !c.project) << c.code;
        EXPECT_EQ(data_.ContactPanel()->isHidden(), !c.contact) << c.code;
        data_.Command("Lagre")->trigger();
        EXPECT_EQ(Stored("event_type", id), QString::number(c.code));
    }
    // A code the chooser has no caption for keeps what it showed.
    Exec("UPDATE calendar SET event_type=4 WHERE id=" + QString::number(id));
    ASSERT_TRUE(dm_.CalendarTable().Refresh());
    EXPECT_EQ(data_.EntryTypeChooser()->currentText(), "Arrangement");
}

TEST_F(CalendarWindowsTest, TheDatePickerAndTheMonthCalendar) {
    AddEntry("Møte");
    frame::ShowWindow("CalendarListForm");
    frame::ShowWindow("CalendarDataForm");
    // WhenModalShown acts on the next modal dialog: here the picker opens on the row's start date,
    // 5 March, and picks 9 March.
    WhenModalShown([](QWidget* dialog) {
        auto* picker = qobject_cast<CalendarSelectForm*>(dialog);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), "Kalender");
        EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2026, 3, 5));
        emit picker->calendar()->activated(QDate(2026, 3, 9));
    });
    data_.PickDay("time_from");
    // Only the date changes; the start keeps its 08:00.
    EXPECT_EQ(dm_.CalendarTable().AsDateTime("time_from"),
              QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    // When the picker is closed without a choice, the end gets the start's date and keeps 09:00.
    WhenModalShown([](QWidget* dialog) { dialog->close(); });
    data_.PickDay("time_to");  // closed: the starting date
    EXPECT_EQ(dm_.CalendarTable().AsDateTime("time_to"), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));

    QWidget main;
    auto* button = new QPushButton("K&alender", &main);
    WindowSet windows;
    // MakeCalendarWindows ties the month calendar to the main window's calendar button; a right
    // click on it opens the calendar as the first window in the set.
    MakeCalendarWindows(&main, windows);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    auto* month = qobject_cast<CalendarSelectForm*>(windows.front().get());
    ASSERT_NE(month, nullptr);
    EXPECT_TRUE(month->isVisible());
    EXPECT_EQ(month->calendar()->selectedDate(), QDate::currentDate());
    emit month->calendar()->activated(QDate(2026, 1, 1));  // a plain view: nothing taken
    EXPECT_TRUE(month->isVisible());
    EXPECT_FALSE(month->Taken().has_value());
}

TEST_F(CalendarWindowsTest, RenderTheList) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    // Renders the list and the data window to PNG files only when VARLOKKEN_RENDER_DIR names a
    // folder; otherwise the test is skipped.
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    AddUser("KA", "Kari Andersen");
    // Gives KA the id 7 that the first test finds stored as a new row's owner.
    Exec("UPDATE users SET id=7 WHERE initials='KA'");
    const char* rows[][3] = {
        {"Befaring Sjøgata 12", "Sjøgata 12, Bodø", "2026-03-05 08:00"},
        {"Møte med Bygg & Betong", "Kontoret", "2026-03-05 10:30"},
        {"Service varmepumpe", "Rønvikveien 3", "2026-03-06 12:00"},
        {"Levering stillas", "Hunstad", "2026-03-09 07:30"},
    };
    for (const auto& r : rows) {
        // Each entry gets a location quoted by the connection, with its start and end set to the
        // same time.
        const int id = AddEntry(QString::fromUtf8(r[0]), ", location",
                                ", " + dm_.connection().Quote(QString::fromUtf8(r[1])));
        Exec("UPDATE calendar SET time_from='" + QString::fromLatin1(r[2]) + "', time_to='" +
             QString::fromLatin1(r[2]) + "' WHERE id=" + QString::number(id));
    }
    frame::ShowWindow("CalendarListForm");
    QApplication::processEvents();
    EXPECT_TRUE(list_.grab().save(folder + "/calendar-list.png"));
    frame::ShowWindow("CalendarDataForm");
    data_.ChooseEntryType(1);
    QApplication::processEvents();
    EXPECT_TRUE(data_.grab().save(folder + "/calendar-data.png"));
    // Cancelling drops the edit that choosing an entry type began.
    data_.Command("Avbryt")->trigger();
}

}  // namespace
