#include <gtest/gtest.h>

#include "QStringPrint.h"
#include "projects/TimeTexts.h"

using namespace projects;

namespace {

const QDate kToday(2026, 3, 12);

// The date field: a day alone is completed when the field is left, a day and month on
// save with the period's year; two-digit years are this century; a day that does not exist
// fails.
TEST(TimeTextsTest, Dates) {
    EXPECT_EQ(CompleteDateOnLeave(QStringLiteral("05"), kToday), QStringLiteral("05.03.2026"));
    EXPECT_EQ(CompleteDateOnLeave(QStringLiteral("5"), kToday), QStringLiteral("5"));
    const struct {
        const char* text;
        QDate date;
    } cases[] = {{"05", QDate(2026, 3, 5)},
                 {"05.03", QDate(2025, 3, 5)},
                 {"5.3.26", QDate(2026, 3, 5)},
                 {"05.03.2026", QDate(2026, 3, 5)},
                 {"31.02", QDate()},
                 {"5", QDate()},
                 {"29.02.2025", QDate()},
                 {"abc", QDate()},
                 {"", QDate()}};
    for (const auto& c : cases) {
        const frame::Result<QDate> d =
            DateOfText(QString::fromLatin1(c.text), QStringLiteral("2025"), kToday);
        EXPECT_EQ(d.ok(), c.date.isValid()) << c.text;
        if (d) {
            EXPECT_EQ(*d, c.date) << c.text;
        } else {
            EXPECT_TRUE(d.error().text.contains(QStringLiteral("ikke en gyldig dato")));
        }
    }
}

// The time fields on save.
TEST(TimeTextsTest, Times) {
    const struct {
        const char* text;
        QTime time;
    } cases[] = {{"7", QTime(7, 0)}, {"07", QTime(7, 0)},    {"0730", QTime(7, 30)},
                 {"", QTime(0, 0)},  {"7:30", QTime(7, 30)}, {"23:59", QTime(23, 59)},
                 {"25:00", QTime()}, {"7:5", QTime()},       {"abc", QTime()},
                 {"2400", QTime()}};
    for (const auto& c : cases) {
        const frame::Result<QTime> t = TimeOfText(QString::fromLatin1(c.text));
        EXPECT_EQ(t.ok(), c.time.isValid()) << c.text;
        if (t) {
            EXPECT_EQ(*t, c.time) << c.text;
        }
    }
    EXPECT_EQ(CompleteTime(QStringLiteral("7:5")), QStringLiteral("7:5"));
}

// An end before the start lies on the next day; equal times make a registration of no length.
TEST(TimeTextsTest, RegistrationTimes) {
    const auto over = RegistrationTimesOf(QStringLiteral("05"), QStringLiteral("22"),
                                          QStringLiteral("0200"), QStringLiteral("2026"), kToday);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->from, QDateTime(QDate(2026, 3, 5), QTime(22, 0)));
    EXPECT_EQ(over->to, QDateTime(QDate(2026, 3, 6), QTime(2, 0)));
    const auto none = RegistrationTimesOf(QStringLiteral("05.03"), QStringLiteral("8"),
                                          QStringLiteral("08:00"), QStringLiteral("2026"), kToday);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->to, none->from);
    EXPECT_FALSE(RegistrationTimesOf(QStringLiteral("05"), QStringLiteral("8"),
                                     QStringLiteral("25:00"), QStringLiteral("2026"), kToday));
}

}  // namespace
