// The shared text, number and date helpers.
#include <gtest/gtest.h>

#include "frame/Dates.h"
#include "frame/TextHelpers.h"

using namespace frame;

namespace {

// The first and last dot-separated fields trade places, so "24.12.12" becomes "12.12.24"; a
// one-digit day or month, or text that is no date, comes back as it was.
TEST(SwapDateOrder, TurnsScreenDatesIntoSqlTextAndBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"24.12.2012", "2012.12.24"},
        {"2012.12.24", "24.12.2012"},
        {"24.12.12", "12.12.24"},            // two-digit year: as it always was
        {"24.12.2012 10:00", "2012.12.24"},  // only the date part
        {"1.2.2012", "1.2.2012"},            // not handled: unchanged
        {"", ""},
        {"abc", "abc"},
    };
    // Streaming `in` after the check names the input that failed.
    for (const auto& [in, out] : cases) EXPECT_EQ(SwapDateOrder(in), out) << in;
}

TEST(ParseScreenDate, AcceptsTheTypedFormsAndRefusesImpossibleDates) {
    // The whole hundreds of the current year: for 2012 this gives 2000, so "05.06.12" is expected
    // as 2012-06-05.
    const int century = QDate::currentDate().year() / 100 * 100;
    const std::pair<const char*, QDate> cases[] = {
        {"1.2.2012", QDate(2012, 2, 1)},
        {"01.02.2012", QDate(2012, 2, 1)},
        {" 29.02.2012 ", QDate(2012, 2, 29)},
        {"05.06.12", QDate(century + 12, 6, 5)},
        {"5.6.12", QDate(century + 12, 6, 5)},
        {"29.02.2013", QDate()},
        {"31.04.2012", QDate()},
        {"0.1.2012", QDate()},
        {"1.13.2012", QDate()},
        {"1.2.123", QDate()},
        {"1/2/2012", QDate()},
        {"2012.02.01", QDate()},
        {"", QDate()},
        {"1.2.2012x", QDate()},
    };
    // Each impossible date gives an invalid QDate: 29 February outside a leap year, 31 April, day
    // 0, month 13, a three-digit year, slashes, year first, an empty text, and trailing
    // characters.
    for (const auto& [in, out] : cases) EXPECT_EQ(ParseScreenDate(in), out) << in;
    bool ok = false;
    // The first call sets ok to true and the second sets it back to false, so the function sets
    // the flag both ways and gives an empty text for 30 February.
    EXPECT_EQ(ScreenDateToSql("1.2.2012", &ok), "2012.02.01");
    EXPECT_TRUE(ok);
    EXPECT_EQ(ScreenDateToSql("30.2.2012", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(ScreenDateText(QDate(2012, 2, 1)), "01.02.2012");
    // A two-digit year stays within 50 years back.
    const int last = (QDate::currentDate().year() - 51) % 100;
    EXPECT_GT(ParseScreenDate(QString("1.1.%1").arg(last, 2, 10, QChar('0'))).year(),
              QDate::currentDate().year());
}

// Comma or dot serves as the decimal mark, blanks group thousands, text before or after the number
// is skipped, and text it cannot read ("1.2.3", "10-20", a lone "-") gives 0.
TEST(ParseNumber, KeepsEveryValueThatParsedBefore) {
    const std::pair<const char*, double> cases[] = {
        {"12", 12},
        {"-3", -3},
        {"+4", 4},
        {"1,5", 1.5},
        {"1.5", 1.5},
        {"1 000", 1000},
        {" 2 500,75 ", 2500.75},
        {"1.5E3", 1500},
        {"1.5E-3", 0.0015},
        {"12kg", 12},
        {"kr 99,90", 99.9},
        {".5", 0.5},
        {"5.", 5},
        {"", 0},
        {"abc", 0},
        {"1.2.3", 0},
        {"10-20", 0},
        {"-", 0},
    };
    // EXPECT_DOUBLE_EQ allows a few units in the last place, which values such as 0.0015 need,
    // since a double cannot hold them exactly.
    for (const auto& [in, out] : cases) EXPECT_DOUBLE_EQ(ParseNumber(in), out) << in;
}

// When both marks appear, the last one is the decimal mark; a trailing ",-" or ".-" marks a whole
// amount; currency words are skipped on either side; an E with a digit on one side only is not
// taken as an exponent.
TEST(ParseNumber, ReadsThousandsSeparatorsCurrencyAndWholeUnits) {
    const std::pair<const char*, double> cases[] = {
        {"1.234,50", 1234.5},
        {"1,234.50", 1234.5},
        {"1.234.567,89", 1234567.89},
        {"250,-", 250},
        {"250.-", 250},
        {"1.250,-", 1250},
        {"EUR 100", 100},
        {"100 EUR", 100},
        {"NOK 1E3", 1000},
        {"E5", 5},
        {"5E", 5},
        {"kr 1.234,50", 1234.5},
    };
    for (const auto& [in, out] : cases) EXPECT_DOUBLE_EQ(ParseNumber(in), out) << in;
}

// PadRight also cuts a longer text down to the width; AfterLastSlash gives an empty text when the
// slash comes last; the time stamp is 14 digits with no separators.
TEST(TextHelpers, TrimPadSlashTimeStamp) {
    EXPECT_EQ(TrimBlanks("  a b \t"), "a b");
    EXPECT_EQ(TrimRightBlanks("  a b  "), "  a b");
    EXPECT_EQ(PadRight("abc", 5), "abc  ");
    EXPECT_EQ(PadRight("abcdef", 3), "abc");
    EXPECT_EQ(PadRight("abc", 0), "");
    EXPECT_EQ(AfterLastSlash("a/b/c.txt"), "c.txt");
    EXPECT_EQ(AfterLastSlash("c.txt"), "c.txt");
    EXPECT_EQ(AfterLastSlash("a/"), "");
    EXPECT_EQ(TimeStampText(QDateTime(QDate(2012, 3, 4), QTime(5, 6, 7))), "20120304050607");
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2012, 3, 4), QTime(5, 6, 7))), "04.03.2012 05:06:07");
}

TEST(TextHelpers, OemToNorwegianRepairsOldDosLetters) {
    QString old;
    // Each code is read as one UTF-16 unit; the expected text has one letter per code, in the same
    // order.
    for (int code : {143, 157, 248, 8216, 8217, 8224, 8250, 65}) old += QChar(char16_t(code));
    EXPECT_EQ(OemToNorwegian(old), QString("ÅØ°æÆåøA"));
}

TEST(ScramblePassword, DocumentedFormAndRoundTrip) {
    EXPECT_EQ(ScramblePassword("abc"), "zbdf2");
    EXPECT_EQ(ScramblePassword(""), "z2");
    EXPECT_EQ(UnscramblePassword("zbdf2"), "abc");
    EXPECT_EQ(UnscramblePassword("z2"), "");
    EXPECT_EQ(UnscramblePassword(""), "");
    // The round trip has to hold for a character outside Latin-1, a 40-character text, and blanks
    // at both ends.
    for (const QString& plain : {QString("hemmelig"), QString("Blåbær€ 12 ="), QString(40, 'z'),
                                 QString(" leading and trailing ")}) {
        EXPECT_EQ(UnscramblePassword(ScramblePassword(plain)), plain);
    }
}

}  // namespace
