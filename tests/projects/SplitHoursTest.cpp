#include <QTimeZone>

#include "TimeFixture.h"
#include "projects/TimeSplit.h"

namespace {

QDateTime At(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

WorkDay Day(const char* start, const char* end, const char* pause = "", int minutes = 0) {
    WorkDay day;
    day.start = WorkTimeOf(QString::fromLatin1(start));
    day.end = WorkTimeOf(QString::fromLatin1(end));
    day.pauses[0] = {WorkTimeOf(QString::fromLatin1(pause)), minutes};
    return day;
}

std::string Text(const HourBands& b) {
    return (b.ordinary.ToString() + QLatin1Char('/') + b.overtime50.ToString() + QLatin1Char('/') +
            b.overtime100.ToString())
        .toStdString();
}

// The bands of a registration: the weekday rules, pauses counted only inside the
// registration, the 21:00 rule for long and upside-down working days, and the hours that
// really passed over a change of summer time (Mon 2 March 2026; summer time begins Sunday
// 29 March and ends Sunday 25 October).
TEST(SplitBandsTest, TableOfCases) {
    const WorkDay normal = Day("07:00", "15:00", "11:30", 30);
    const struct Case {
        const char* from;
        const char* to;
        WorkDay day;
        std::string bands;
        bool warns;
    } cases[] = {
        {"2026-03-02 08:00", "2026-03-02 16:00", Day("08:00", "16:00"), "8.00/0.00/0.00", false},
        {"2026-03-04 22:00", "2026-03-04 23:00", normal, "0.00/0.00/1.00", false},
        {"2026-03-04 05:00", "2026-03-04 06:00", normal, "0.00/1.00/0.00", false},
        {"2026-03-04 20:00", "2026-03-05 02:00", normal, "0.00/1.00/5.00", false},
        // The worked example: Tuesday, Saturday, Sunday.
        {"2026-03-03 06:00", "2026-03-03 22:30", normal, "7.50/7.00/1.50", false},
        {"2026-03-07 06:00", "2026-03-07 22:30", normal, "0.00/16.00/0.00", false},
        {"2026-03-08 06:00", "2026-03-08 22:30", normal, "0.00/0.00/16.00", false},
        // A pause reaching past the end, or begun before the start, counts only inside.
        {"2026-03-07 11:00", "2026-03-07 12:00", Day("07:00", "15:00", "11:30", 120),
         "0.00/0.50/0.00", false},
        {"2026-03-03 12:00", "2026-03-03 15:00", Day("07:00", "15:00", "11:30", 60),
         "2.50/0.00/0.00", false},
        // A pause before the work start takes nothing; one across the work end splits.
        {"2026-03-03 05:00", "2026-03-03 08:00", Day("07:00", "15:00", "06:00", 30),
         "1.00/2.00/0.00", false},
        {"2026-03-03 14:00", "2026-03-03 16:00", Day("07:00", "15:00", "14:30", 60),
         "0.50/0.50/0.00", false},
        // A working day ending after 21:00: 100 % from its end.
        {"2026-03-03 13:00", "2026-03-04 00:00", Day("14:00", "23:00"), "9.00/1.00/1.00", false},
        // Start not before end: no ordinary band.
        {"2026-03-03 06:00", "2026-03-03 22:00", Day("15:00", "07:00"), "0.00/15.00/1.00", true},
        {"2026-03-03 08:00", "2026-03-03 16:00", Day("", ""), "0.00/8.00/0.00", true},
        // No length, or ending before the start: no hours.
        {"2026-03-03 08:00", "2026-03-03 08:00", normal, "0.00/0.00/0.00", false},
        {"2026-03-03 16:00", "2026-03-03 08:00", normal, "0.00/0.00/0.00", true},
        {"2026-03-03 07:00", "2026-03-03 07:20", normal, "0.33/0.00/0.00", false},
        // Summer time: a night losing an hour and one gaining an hour.
        {"2026-03-28 22:00", "2026-03-29 06:00", normal, "0.00/7.00/0.00", false},
        {"2026-03-29 01:00", "2026-03-29 04:00", normal, "0.00/0.00/2.00", false},
        {"2026-10-24 22:00", "2026-10-25 06:00", normal, "0.00/9.00/0.00", false},
        {"2026-10-25 01:00", "2026-10-25 04:00", normal, "0.00/0.00/4.00", false},
    };
    const QTimeZone oslo("Europe/Oslo");
    ASSERT_TRUE(oslo.isValid());
    for (const Case& c : cases) {
        const HourBands b = SplitBands(At(c.from), At(c.to), c.day, oslo);
        EXPECT_EQ(Text(b), c.bands) << c.from << " - " << c.to;
        EXPECT_EQ(!b.warning.isEmpty(), c.warns) << c.from << " - " << c.to;
    }
}

// Work-time texts: hh:mm or h:mm, empty is midnight, anything else is no time.
TEST(SplitBandsTest, WorkTimeTexts) {
    const struct {
        const char* text;
        QTime time;
    } cases[] = {{"07:30", QTime(7, 30)}, {"7:30", QTime(7, 30)},
                 {"", QTime(0, 0)},       {" 16:00 ", QTime(16, 0)},
                 {"abc", QTime()},        {"25:00", QTime()},
                 {"7", QTime()},          {"07:5", QTime()}};
    for (const auto& c : cases)
        EXPECT_EQ(WorkTimeOf(QString::fromLatin1(c.text)), c.time) << c.text;
}

class SplitHoursTest : public TimeFixture {
  protected:
    // A new calendar row of the times with the given hours, split and saved; its id.
    int Save(const char* from, const char* to, double hours = 0) {
        Table& calendar = dm_.CalendarTable();
        EXPECT_TRUE(calendar.IsActive() || calendar.Open());
        EXPECT_TRUE(calendar.Append());
        calendar.SetDateTime(QStringLiteral("time_from"), At(from));
        calendar.SetDateTime(QStringLiteral("time_to"), At(to));
        calendar.SetInteger(QStringLiteral("timetype"), 1);
        calendar.SetFloat(QStringLiteral("hours"), hours);
        return PostSplit();
    }
    int PostSplit() {
        Table& calendar = dm_.CalendarTable();
        Veto veto;
        SplitHours(calendar, veto);
        if (veto.Refused()) {
            refused_ = veto.Message();
            return 0;
        }
        EXPECT_TRUE(calendar.Post());
        return static_cast<int>(calendar.AsInteger(QStringLiteral("id")));
    }
    QString refused_;
};

// A save splits a row without hours by the settings and keeps hours already there; all three
// set to 0 again are computed anew.
TEST_F(SplitHoursTest, SplitsOnlyRowsWithoutHours) {
    const int split = Save("2026-03-03 06:00", "2026-03-03 22:30");
    EXPECT_EQ(Bands(split), "7.50/7.00/1.50");
    const int typed = Save("2026-03-03 08:00", "2026-03-03 10:00", 2);
    Table& calendar = dm_.CalendarTable();
    ASSERT_TRUE(calendar.Locate(QStringLiteral("id"), typed));
    ASSERT_TRUE(calendar.Edit());
    calendar.SetDateTime(QStringLiteral("time_to"), At("2026-03-03 18:00"));
    PostSplit();
    EXPECT_EQ(Bands(typed), "2.00");  // the other two stay empty
    ASSERT_TRUE(calendar.Edit());
    calendar.SetFloat(QStringLiteral("hours"), 0);
    PostSplit();
    EXPECT_EQ(Bands(typed), "6.50/3.00/0.00");
}

// A work-time setting that is no time refuses the save with the conversion error; missing
// settings split with a warning in the log.
TEST_F(SplitHoursTest, NonsenseAndMissingSettings) {
    Setting(QStringLiteral("arbeid_arbeidstidstart"), QStringLiteral("abc"));
    EXPECT_EQ(Save("2026-03-03 08:00", "2026-03-03 16:00"), 0);
    EXPECT_TRUE(refused_.contains(QStringLiteral("'abc'"))) << refused_.toStdString();
    EXPECT_EQ(dm_.CalendarTable().State(), DatasetState::Insert);
    EXPECT_TRUE(LogMentions(QStringLiteral("FEIL: 'abc'")));
    dm_.CalendarTable().Cancel();
    for (const char* key : {"Arbeid_ArbeidstidStart", "Arbeid_ArbeidstidSlutt", "Arbeid_PauseTid1",
                            "Arbeid_PauseLengd1"})
        Setting(QString::fromLatin1(key), QString());
    const int id = Save("2026-03-03 08:00", "2026-03-03 16:00");
    EXPECT_EQ(Bands(id), "0.00/8.00/0.00");
    EXPECT_TRUE(LogMentions(QStringLiteral("ADVARSEL: timefordeling")));
}

}  // namespace
