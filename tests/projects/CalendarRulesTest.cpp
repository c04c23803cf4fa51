// The calendar table's rules: a new row's values, the entry type a save gives, the filter
// built from the list state, the list's filter commands and typed searches, and the dates and
// times typed into the calendar's fields.
#include <QDateTime>

#include "CalendarFixture.h"
#include "projects/CalendarCodes.h"
#include "projects/CalendarDates.h"
#include "projects/CalendarFilters.h"

namespace {

// Adds to the calendar fixture a way to reach the calendar table and to open it with the user's
// rights.
class CalendarRulesTest : public CalendarFixture {
  protected:
    Table& Calendar() { return dm_.CalendarTable(); }
    // ASSERT_TRUE in a void helper returns only from the helper on failure, so the calling test
    // goes on.
    void OpenCalendar() { ASSERT_TRUE(dm_.OpenTableWithRights(Calendar(), true, false)); }
};

// The start and end work times come from the ini; readable times give today at those times, while
// "sju" and "25:00" cannot be read, so the row starts at the current moment. To-do mode gives
// event_type 1024, and any other mode gives 0.
TEST_F(CalendarRulesTest, ANewRowStartsTodayAtTheWorkTimesWithTheOwnerAndTheModesType) {
    const struct {
        QString start, end;
        bool todo;
        QTime from, to;  // invalid: now
        int eventType;
    } cases[] = {
        {"07:30", "15:45", false, QTime(7, 30), QTime(15, 45), 0},
        {"7:00", "16:00", true, QTime(7, 0), QTime(16, 0), 1024},
        {"sju", "25:00", false, QTime(), QTime(), 0},
    };
    OpenCalendar();
    for (const auto& c : cases) {
        // The keys are matched without regard to letter case.
        ctx_.config().WriteIniString("Arbeid_ArbeidsTidStart", c.start);
        ctx_.config().WriteIniString("ARBEID_ARBEIDSTIDSLUTT", c.end);
        State().todoMode = c.todo;
        // Taken one second early, and checked against one second after the Append, so a row
        // stamped within the same second still passes.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ASSERT_TRUE(Calendar().Append());
        const QDateTime from = Calendar().AsDateTime("time_from");
        const QDateTime to = Calendar().AsDateTime("time_to");
        if (c.from.isValid()) {
            EXPECT_EQ(from, QDateTime(QDate::currentDate(), c.from));
            EXPECT_EQ(to, QDateTime(QDate::currentDate(), c.to));
        } else {
            EXPECT_GE(from, before);
            EXPECT_LE(from, QDateTime::currentDateTime().addSecs(1));
        }
        EXPECT_EQ(Calendar().AsInteger("event_type"), c.eventType);
        EXPECT_EQ(Calendar().AsInteger("userid"), 7);
        // Each of these columns starts at "0" on a new row, whatever the case.
        for (const char* zero :
             {"rwx_all", "allday", "outdoor", "status", "timetype", "timetype2", "read_order"})
            EXPECT_EQ(Calendar().AsString(zero), "0") << zero;
        // Cancel drops the appended row, so nothing reaches the server and the next case appends a
        // fresh row.
        Calendar().Cancel();
    }
}

// Each case gives a time group, a chosen type and the asset and project ids, and the type the
// server holds after Post. For example, {0,0,3,4} stores 5 because the asset wins over the
// project, and {0,0,0,4} stores 1028 from the project alone.
TEST_F(CalendarRulesTest, ASaveGivesTheEntryTypeOfTheTimeGroupAssetAndProject) {
    const struct {
        int timetype, eventType, assetid, projectid, saved;
    } cases[] = {
        {0, 0, 3, 4, 5},        // an asset wins over a project
        {0, 0, 0, 4, 1028},     //
        {0, 2, 3, 4, 2},        // a type chosen stays
        {1, 1024, 0, 0, 0},     // a to-do with a time group is an ordinary entry
        {2, 1024, 0, 0, 4},     //
        {3, 0, 0, 9, 4},        //
        {7, 1, 0, 0, 16},       //
        {9, 0, 0, 0, 20},       //
        {4, 1024, 0, 0, 0},     // other groups leave what the to-do became
        {16, 24, 0, 0, 24},     //
        {-1, 1024, 3, 4, 1024}  // a negative group changes nothing
    };
    OpenCalendar();
    for (const auto& c : cases) {
        ASSERT_TRUE(Calendar().Append());
        Calendar().SetInteger("timetype", c.timetype);
        Calendar().SetInteger("event_type", c.eventType);
        Calendar().SetInteger("assetid", c.assetid);
        Calendar().SetInteger("projectid", c.projectid);
        ASSERT_TRUE(Calendar().Post()) << Calendar().LastError().toStdString();
        const int id = static_cast<int>(Calendar().AsInteger("id"));
        // Stored reads the column back from the server rather than from the table, so the rule is
        // checked as it was saved.
        EXPECT_EQ(Stored("event_type", id), QString::number(c.saved))
            << c.timetype << " " << c.eventType;
    }
}

TEST_F(CalendarRulesTest, TheFilterIsTheAccessConditionAndTheListState) {
    // The period is written to the state so that the time-mode case gets the 02.03 to 08.03.2026
    // range. That range appears as dotted year-first dates, with the end date stretched to
    // 23:59:59.
    ctx_.period().SetFields("02.03.2026", "08.03.2026");
    ASSERT_TRUE(ctx_.period().WriteState(false));
    const struct {
        CalendarListState state;
        QString extra;
        QString condition;  // after the access condition and " AND "
    } cases[] = {
        {{.mineOnly = true,
          .userLimitOn = true,
          .statusFilterOn = true,
          .lastCalendarCondition = {}},
         "",
         "event_type<>1024 AND timetype=0 AND userid=7 AND status<20"},
        {{.todoMode = true, .mineOnly = true, .lastCalendarCondition = {}},
         "",
         "event_type=1024 AND timetype=0"},
        {{.timeMode = true,
          .statusFilterOn = true,
          .showDone = true,
          .readFilterOn = true,
          .lastCalendarCondition = {}},
         "orderid=5",
         "event_type<>1024 AND timetype>0 AND (time_from>='2026.03.02' AND "
         "time_to<='2026.03.08 23:59:59' AND time_from<='2026.03.08 23:59:59') AND status=20 "
         "AND read_order=0 AND orderid=5"},
        {{.readFilterOn = true, .showRead = true, .lastCalendarCondition = {}},
         "",
         "event_type<>1024 AND timetype=0 AND "
         "read_order=1"},
    };
    // Every filter begins with this access condition. It lets through user 7's own rows, rows of
    // group 2 with rwx_group above 3, and rows with rwx_all above 3.
    const QString access =
        "(calendar.user=7 OR (calendar.usergroup=2 AND (calendar.rwx_group>3)) OR "
        "(calendar.rwx_all>3)) AND ";
    OpenCalendar();
    for (const auto& c : cases) {
        // Assigning a whole state resets every flag the case does not name to its default and
        // empties the remembered condition.
        State() = c.state;
        // SetCalendarFilter returns the SQL it put on the table, and it stores the extra condition
        // as lastCalendarCondition.
        EXPECT_EQ(SetCalendarFilter(c.extra), access + c.condition);
        EXPECT_EQ(Calendar().FilterSql(), access + c.condition);
        EXPECT_EQ(State().lastCalendarCondition, c.extra);
        EXPECT_TRUE(Calendar().IsActive());
    }
}

TEST_F(CalendarRulesTest, TheListShowsOwnSharedAndPublishedEntriesOfItsKindOnly) {
    AddEntry("eget");
    AddEntry("gjort", ", status", ", 20");
    AddEntry("timer", ", timetype", ", 1");
    AddEntry("oppgave", ", event_type", ", 1024");
    // Rows of user 9 in group 5: "annens" is hidden because rwx_all is 0, "publisert" shows
    // through rwx_all 5, and "gruppens" shows through group 2 with rwx_group 7.
    Exec(
        "INSERT INTO calendar (subject, user, usergroup, rwx_group, rwx_all, userid, timetype, "
        "time_from, time_to) VALUES ('annens', 9, 5, 7, 0, 9, 0, '2026-03-06', '2026-03-06'), "
        "('publisert', 9, 5, 7, 5, 9, 0, '2026-03-07', '2026-03-07'), "
        "('gruppens', 9, 2, 7, 0, 9, 0, '2026-03-08', '2026-03-08')");
    OpenCalendar();
    State().statusFilterOn = true;
    SetCalendarFilter("");
    // "gjort" is left out by status<20, "timer" by timetype=0, and "oppgave" by event_type<>1024.
    EXPECT_EQ(Subjects(), (QStringList{"eget", "publisert", "gruppens"}));
    FilterCalendar(CalendarFilter::Done);
    EXPECT_EQ(Subjects(), QStringList{"gjort"});
    State() = {.todoMode = true, .lastCalendarCondition = {}};
    SetCalendarFilter("");
    EXPECT_EQ(Subjects(), QStringList{"oppgave"});
}

// The condition left by SearchCalendar is kept by each later filter command and appended at the
// end of the filter.
TEST_F(CalendarRulesTest, TheFilterCommandsSetTheStateAndReuseTheLastCondition) {
    OpenCalendar();
    SearchCalendar("møte");
    const QString search = State().lastCalendarCondition;
    FilterCalendar(CalendarFilter::AllMine);
    EXPECT_TRUE(State().mineOnly && State().userLimitOn);
    EXPECT_TRUE(Calendar().FilterSql().endsWith("AND userid=7 AND " + search));
    FilterCalendar(CalendarFilter::Done);
    EXPECT_TRUE(State().statusFilterOn && State().showDone);
    // AllUsers clears mineOnly but leaves userLimitOn on, so the userid term disappears, while
    // status=20 from Done stays in the filter.
    FilterCalendar(CalendarFilter::AllUsers);
    EXPECT_FALSE(State().mineOnly);
    EXPECT_TRUE(State().userLimitOn);
    EXPECT_TRUE(Calendar().FilterSql().endsWith("timetype=0 AND status=20 AND " + search));

    // Each command replaces the remembered condition with its own; ShowAll leaves it empty.
    const struct {
        CalendarFilter filter;
        QString extra;
    } cases[] = {
        {CalendarFilter::MineOpen, "status<20 AND userid=7"},
        {CalendarFilter::NotTransferred, "read_order<>1 AND (timetype=1 OR timetype=3)"},
        {CalendarFilter::Transferred, "read_order=1"},
        {CalendarFilter::Billable, "(timetype=1 OR timetype=3)"},
        {CalendarFilter::Maintenance, "assetid>0 AND status<20"},
        {CalendarFilter::Published, "rwx_all>0"},
        {CalendarFilter::Absence, "(timetype=16)"},
        {CalendarFilter::ShowAll, ""},
    };
    for (const auto& c : cases) {
        FilterCalendar(c.filter);
        EXPECT_EQ(State().lastCalendarCondition, c.extra);
        EXPECT_TRUE(Calendar().IsActive());
    }
    EXPECT_TRUE(prompter_->messages().empty());
}

// The typed text is matched without regard to letter case, and it also matches the location
// ("bodø" finds Service). Quotes, backslashes and percent signs match as plain characters; the
// texts built like SQL match no row and change no row.
TEST_F(CalendarRulesTest, ASearchQuotesWhatWasTyped) {
    AddEntry("Møte hos O'Hara");
    AddEntry("Service", ", location", ", 'Bodø 50%'");
    AddEntry("Backup \\ server");
    OpenCalendar();
    const struct {
        QString typed;
        QStringList subjects;
    } cases[] = {
        {"o'hara", {"Møte hos O'Hara"}}, {"bodø", {"Service"}},
        {"\\", {"Backup \\ server"}},    {"50%", {"Service"}},
        {"') OR ('1'='1", {}},           {"x' OR 1=1 -- ", {}},
        {QString::fromUtf8("😀"), {}},
    };
    for (const auto& c : cases) {
        // Queues the answer that the next question of AskAndSearchCalendar receives.
        prompter_->Input(c.typed);
        EXPECT_TRUE(AskAndSearchCalendar());
        EXPECT_EQ(Subjects(), c.subjects) << c.typed.toStdString();
    }
    // Nothing typed, or the question closed, changes nothing.
    const QString filter = Calendar().FilterSql();
    // One empty answer and then one closed question, used by the two calls below in that order;
    // both return false.
    prompter_->Input("");
    prompter_->CancelInput();
    EXPECT_FALSE(AskAndSearchCalendar());
    EXPECT_FALSE(AskAndSearchCalendar());
    EXPECT_EQ(Calendar().FilterSql(), filter);
    EXPECT_TRUE(prompter_->messages().empty());
    // Still 3 rows, so none of the typed searches deleted or added anything.
    EXPECT_EQ(ScalarText("SELECT COUNT(*) FROM calendar"), "3");
}

TEST_F(CalendarRulesTest, AFilterTheServerRefusesIsReportedAndThePreviousStays) {
    AddEntry("eget");
    OpenCalendar();
    const QString good = SetCalendarFilter("");
    // The server refuses the unknown column. The table keeps the previous filter and rows, and one
    // message with this heading is shown.
    SetCalendarFilter("nosuchcolumn=1");
    EXPECT_EQ(Calendar().FilterSql(), good);
    EXPECT_EQ(Subjects(), QStringList{"eget"});
    ASSERT_EQ(prompter_->messageHeads().size(), 1u);
    EXPECT_EQ(prompter_->messageHeads()[0], "FEIL: Kan ikke filtrere kalenderen:");
}

TEST_F(CalendarRulesTest, ATitleClickOrdersByItsColumnAndTheOwnerByUserid) {
    AddEntry("b");
    AddEntry("a");
    OpenCalendar();
    SetCalendarFilter("");
    EXPECT_TRUE(SortCalendar("subject"));
    EXPECT_EQ(Subjects(), (QStringList{"a", "b"}));
    EXPECT_TRUE(SortCalendar("calendar_initials"));
    // A click on the owner's initials orders by the backquoted userid column; an unknown column is
    // refused with false.
    EXPECT_EQ(Calendar().Order(), "`userid`");
    EXPECT_FALSE(SortCalendar("nosuchcolumn"));
}

// Dates are day.month with an optional year; a two-digit year 26 reads as 2026, and a missing year
// is the current one. Impossible days are refused, while 2028 being a leap year allows 29.02.
// Surrounding spaces are trimmed, an empty text or 00.00.0000 gives today, and slashes or words
// are refused.
TEST_F(CalendarRulesTest, TypedDatesAndTimes) {
    const int year = QDate::currentDate().year();
    const struct {
        QString text;
        QDate date;  // invalid: not a date
    } dates[] = {
        {"05", {}},
        {"05.03", QDate(year, 3, 5)},
        {"5.3.26", QDate(2026, 3, 5)},
        {"31.02", {}},
        {"31.02.2026", {}},
        {"29.02.2028", QDate(2028, 2, 29)},
        {" 05.03.2026 ", QDate(2026, 3, 5)},
        {"", QDate::currentDate()},
        {"00.00.0000", QDate::currentDate()},
        {"5/3/2026", {}},
        {"i morgen", {}},
    };
    for (const auto& c : dates) {
        const std::optional<QDate> read = ReadDateText(c.text);
        EXPECT_EQ(read.value_or(QDate()), c.date) << c.text.toStdString();
    }
    // Times take a colon or a dot, and an hour alone means whole hours; 24:00 and minute 60 are
    // out of range.
    const struct {
        QString text;
        QTime time;
    } times[] = {{"07:30", QTime(7, 30)}, {"7.05", QTime(7, 5)}, {"14", QTime(14, 0)},
                 {"24:00", {}},           {"12:60", {}},         {"kl 8", {}}};
    for (const auto& c : times)
        EXPECT_EQ(ReadTimeText(c.text).value_or(QTime()), c.time) << c.text.toStdString();
}

TEST_F(CalendarRulesTest, PickDateStartsAtTheTypedDateAndRefusesATextThatIsNoDate) {
    QDate opened;
    // Builds the chooser callback: it records the date it was opened at and returns the given
    // answer. The opened variable outlives every callback built here.
    auto take = [&](std::optional<QDate> taken) {
        return [&opened, taken](const QDate& start) {
            opened = start;
            return taken;
        };
    };
    EXPECT_EQ(PickDate("5.3.26", take(QDate(2026, 3, 9))), QDate(2026, 3, 9));
    EXPECT_EQ(opened, QDate(2026, 3, 5));
    // A closed chooser gives back the date that was typed.
    EXPECT_EQ(PickDate("05.03.2026", take(std::nullopt)), QDate(2026, 3, 5));  // closed
    // Cleared so that the next check can tell whether the chooser was called.
    opened = QDate();
    EXPECT_EQ(PickDate("31.02", take(QDate(2026, 3, 9))), std::nullopt);
    EXPECT_FALSE(opened.isValid());  // the calendar never opened
    EXPECT_EQ(prompter_->messages(), std::vector<QString>{"FEIL: '31.02' er ikke en gyldig dato"});
}

// CodePosition returns the index of a code in its table, or -1 when the code is not in it.
TEST_F(CalendarRulesTest, TheChoosersCodes) {
    EXPECT_EQ(EventTypeCodes().size(), 12u);
    EXPECT_EQ(CodePosition(EventTypeCodes(), 1028), 4);
    EXPECT_EQ(QString::fromUtf8(EventTypeCodes()[6].caption), "Oppgave");
    EXPECT_EQ(CodePosition(EventTypeCodes(), 4), -1);
    EXPECT_EQ(CodePosition(TimeGroupCodes(), 16), 7);
    EXPECT_EQ(QString::fromUtf8(TimeGroupCodes()[7].caption), "Fråvær");
}

}  // namespace
