// The decimal amount type: exact sums, one rounding half away from zero, 128-bit products
// and quotients, overflow and bad texts reported, the texts it reads and writes.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "db/Decimal.h"

using namespace db;

namespace {

// D reads every test value through FromText with no places argument. A refused text still yields a
// Decimal, and the tests inspect its status() to see why it was refused.
Decimal D(const char* text) { return Decimal::FromText(QString::fromUtf8(text)); }

// Text compares through ToString, so the expectations check the scale as well as the value.
// Operator== holds 1.5 and 1.50 equal, while "100.00" shows that two places were kept.
std::string Text(const Decimal& d) { return d.ToString().toStdString(); }

TEST(Decimal, SumsAreExact) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ(Text(D("0.1") + D("0.2")), "0.3");
    // A default-constructed Decimal is a valid zero that += can start from. After ten thousand
    // additions of 0.01 it reads exactly 100.00, taking its two places from the addend.
    Decimal sum;
    for (int i = 0; i < 10000; ++i) sum += D("0.01");
    EXPECT_EQ(Text(sum), "100.00");
    EXPECT_EQ(Text(D("1.5") - D("2.25")), "-0.75");
    EXPECT_EQ(Text(-D("12.50")), "-12.50");
    // 5.25 and 5.250 differ only in scale, so their difference is zero by IsZero.
    EXPECT_TRUE((D("5.25") - D("5.250")).IsZero());
    EXPECT_TRUE(D("-0.01").IsNegative());
    EXPECT_EQ(Text(Decimal::FromInteger(-42) + D("0.5")), "-41.5");
    // FromUnits counts the integer in units of the last place: 12345 units at two places is
    // 123.45.
    EXPECT_EQ(Text(Decimal::FromUnits(12345, 2)), "123.45");
}

// Each case rounds once, to the given places in the given mode. Half away from zero: 54.665 has
// exactly a 5 after the kept digits and goes up to 54.67, while -99.005 goes down to -99.01.
// -0.004 becomes "0.00" with no sign. Asking for more places pads, so 1.5 becomes "1.500". Ceiling
// moves toward plus infinity (-50.5 to -50, 50.000001 to 51). TowardZero drops the digits (50.9 to
// 50).
TEST(Decimal, RoundsHalfAwayFromZero) {
    struct Case {
        const char* in;
        int places;
        Rounding mode;
        const char* out;
    } cases[] = {
        {"68.3375", 2, Rounding::HalfAwayFromZero, "68.34"},
        {"54.665", 2, Rounding::HalfAwayFromZero, "54.67"},
        {"-99.005", 2, Rounding::HalfAwayFromZero, "-99.01"},
        {"-99.0049", 2, Rounding::HalfAwayFromZero, "-99.00"},
        {"2.5", 0, Rounding::HalfAwayFromZero, "3"},
        {"-0.004", 2, Rounding::HalfAwayFromZero, "0.00"},
        {"1.5", 3, Rounding::HalfAwayFromZero, "1.500"},
        {"-50.5", 0, Rounding::Ceiling, "-50"},
        {"50.5", 0, Rounding::Ceiling, "51"},
        {"50.0", 0, Rounding::Ceiling, "50"},
        {"50.000001", 0, Rounding::Ceiling, "51"},
        {"-50.5", 0, Rounding::TowardZero, "-50"},
        {"50.9", 0, Rounding::TowardZero, "50"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(D(c.in).Round(c.places, c.mode)), c.out) << c.in;
}

// The last argument is the scale of the result, and the exact value is rounded once at the end:
// 54.67 * 1.25 = 68.3375 gives 68.34. Percent(a, p, n) is a * p / 100: -99.01 * 12.5 / 100 =
// -12.37625, which is -12.3763 at four places.
TEST(Decimal, ProductsAndQuotientsRoundToTheStatedPlaces) {
    EXPECT_EQ(Text(Decimal::Multiply(D("54.67"), D("1.25"), 2)), "68.34");  // 68.3375
    EXPECT_EQ(Text(Decimal::Multiply(D("3"), D("12.50"), 2)), "37.50");
    EXPECT_EQ(Text(Decimal::Multiply(D("-0.333"), D("3"), 2)), "-1.00");
    EXPECT_EQ(Text(Decimal::Percent(D("54.67"), D("25"), 2)), "13.67");  // 13.6675
    EXPECT_EQ(Text(Decimal::Percent(D("-99.01"), D("12.5"), 4)), "-12.3763");
    // 10 / 3 = 3.333… gives 3.33. 2 / -3 = -0.666… rounds away from zero to -0.67, taking its sign
    // from the divisor.
    EXPECT_EQ(Text(Decimal::Divide(D("10"), D("3"), 2)), "3.33");
    EXPECT_EQ(Text(Decimal::Divide(D("2"), D("-3"), 2)), "-0.67");
    // The scales of the operands do not set the result's scale: 1.000 / 0.0400 is written "25" at
    // zero places.
    EXPECT_EQ(Text(Decimal::Divide(D("1.000"), D("0.0400"), 0)), "25");
    // 1e-18 / 1e12 is 1e-30, far below eighteen places, so the quotient rounds to zero instead of
    // failing.
    EXPECT_EQ(Text(Decimal::Divide(D("0.000000000000000001"), D("1000000000000"), 18)),
              "0.000000000000000000");
    // A zero divisor gives DivisionByZero, whatever scale the zero is written with.
    EXPECT_EQ(Decimal::Divide(D("1"), D("0.00"), 2).status(), Decimal::Status::DivisionByZero);
}

TEST(Decimal, ThirteenDigitAmounts) {
    // FromText skips the blanks between groups, so thirteen integer digits with two places read as
    // one valid amount.
    const Decimal big = D("9 999 999 999 999.99");
    ASSERT_TRUE(big.IsValid());
    EXPECT_EQ(Text(big), "9999999999999.99");
    // NorwegianText groups the digits by three with blanks and writes a comma as the decimal mark.
    // A minus sign goes in front.
    EXPECT_EQ(big.NorwegianText(), QStringLiteral("9 999 999 999 999,99"));
    EXPECT_EQ((-big).NorwegianText(), QStringLiteral("-9 999 999 999 999,99"));
    EXPECT_EQ(Text(big + D("0.01")), "10000000000000.00");
    EXPECT_EQ(Text(big + big), "19999999999999.98");
    // The product needs more than 64 bits before it is rounded back to two places.
    EXPECT_EQ(Text(Decimal::Multiply(big, D("10.000"), 2)), "99999999999999.90");
    // 9999999999999.99 * 3 = 29999999999999.97 exactly; dividing by 0.5 doubles the amount in the
    // same way.
    EXPECT_EQ(Text(Decimal::Multiply(big, D("3"), 2)), "29999999999999.97");
    EXPECT_EQ(Text(Decimal::Divide(big, D("0.5"), 2)), "19999999999999.98");
    EXPECT_GT(big, D("9999999999999.98"));
}

TEST(Decimal, OverflowIsReportedNotWrapped) {
    // max is the qint64 maximum read as hundredths, 92233720368547758.07, so one more hundredth
    // leaves the range.
    const Decimal max = Decimal::FromUnits(std::numeric_limits<qint64>::max(), 2);
    // Each entry leaves the range by another operation: a sum, a negated difference, a product,
    // 3037000500 squared (above 9223372036854775807), a quotient, a Round to eighteen places, a
    // twenty-digit text and FromInteger of the qint64 minimum. In the last entry,
    // 9223372.032991622797 is 9223372032991622797 twelfth-place units and fits;
    // 9223372.370000000000 is 9223372370000000000 units and does not.
    const Decimal cases[] = {
        max + D("0.01"),
        -max - D("0.01"),
        Decimal::Multiply(D("9999999999999.99"), D("1000000"), 2),
        Decimal::Multiply(D("3037000500"), D("3037000500"), 0),
        Decimal::Divide(D("92233720368547758"), D("0.001"), 2),
        D("10").Round(18),
        D("99999999999999999999"),
        Decimal::FromInteger(std::numeric_limits<qint64>::min()),
        // The sum fits in twelve decimals, the way back does not.
        D("9223372.37") + D("-0.337008377203") - D("-0.337008377203"),
    };
    for (const Decimal& d : cases) {
        EXPECT_EQ(d.status(), Decimal::Status::Overflow) << Text(d);
        // Invalid stays invalid, compares unordered and writes no text.
        EXPECT_FALSE((d + D("1")).IsValid());
        // An invalid value is unequal even to itself, so invalid results cannot be compared with
        // EXPECT_EQ.
        EXPECT_FALSE(d == d);
        EXPECT_FALSE(d < D("0") || d > D("0"));
        EXPECT_EQ(d.ToString(), QString());
    }
}

TEST(Decimal, ReadsTextsAsWrittenAndRefusesOthers) {
    // Accepted texts: blank, no-break or narrow no-break space between groups; a comma or a point
    // as the one decimal mark; one leading sign; blanks around the number. "-0" is written "0".
    // Nineteen decimals are rounded to eighteen: …456789 becomes …45679.
    const std::pair<const char*, const char*> good[] = {
        {"1 234,50", "1234.50"},
        {"1\u00a0234\u202f567,5", "1234567.5"},
        {" -0,5 ", "-0.5"},
        {",5", "0.5"},
        {"+7", "7"},
        {"007.10", "7.10"},
        {"0.00", "0.00"},
        {"-0", "0"},
        {"5.", "5"},
        {"0.1234567890123456789", "0.123456789012345679"},
    };
    for (const auto& [in, out] : good) EXPECT_EQ(Text(D(in)), out) << in;
    // Refused texts: empty or blank text, a sign or mark alone, two marks, a comma group before a
    // point, an exponent, letters, a trailing or doubled sign, the Unicode minus and a digit
    // outside ASCII.
    for (const char* bad : {"", " ", "-", "+", ".", ",", "-.", "1.2.3", "1,234.50", "1e3", "abc",
                            "12a", "++1", "1-", "\u22125", "٣"})
        EXPECT_EQ(D(bad).status(), Decimal::Status::NotANumber) << bad;
    // With a places argument, FromText rounds the exact text once: 2,675 becomes 2.68.
    EXPECT_EQ(Text(Decimal::FromText(u"2,675", 2)), "2.68");

    // FromServerText reads bytes with a length. Only a point is a decimal mark, exponents are
    // allowed, and only the digits needed are kept (1.5e-7 is 0.00000015). 1e-30 comes out as zero
    // at eighteen places.
    const std::pair<const char*, const char*> server[] = {
        {"1234.50", "1234.50"}, {"1.5e-7", "0.00000015"},          {"1e3", "1000"},
        {"-2.5E+2", "-250"},    {"1e-30", "0.000000000000000000"},
    };
    for (const auto& [in, out] : server)
        EXPECT_EQ(Text(Decimal::FromServerText(in, std::strlen(in))), out) << in;
    // The server reader refuses a comma, an exponent with no mantissa or digits, NaN and an inner
    // blank.
    for (const char* bad : {"1,5", "e5", "1e", "1e+", "NaN", "1 2"})
        EXPECT_FALSE(Decimal::FromServerText(bad, std::strlen(bad)).IsValid()) << bad;
}

// FromDouble rounds to the given places as if the double held the decimal it was meant to be.
// 54.665 is held just below the half, yet gives 54.67. 1.4249999999999998 counts as 1.425 and
// gives 1.43. 1.23449996 keeps its real digits and gives 1.23. At six places, 1.0000004999999998
// is rounded once, to 1.000000.
TEST(Decimal, DoublesConvertAtTheEdgeOnly) {
    struct Case {
        double in;
        int places;
        const char* out;
    } cases[] = {
        {54.665, 2, "54.67"},   // held as 54.66499999...
        {68.3375, 2, "68.34"},  // held as 68.33749999...
        {54.67 + 54.67 / 100 * 25, 2, "68.34"},
        {-99.005, 2, "-99.01"},
        {100.0 * 1.14 + 0.1 + 0.2 - 0.3, 2, "114.00"},  // 113.99999999999999
        {114.0000011, 6, "114.000001"},
        {0.1 + 0.2, 6, "0.300000"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {2.5, 0, "3"},
        {114.00000000001, 0, "114"},
        {1.14 * 1.25, 2, "1.43"},             // 1.4249999999999998: noise eight places down
        {1.23449996, 2, "1.23"},              // digits six places down are no noise
        {1.0000004999999998, 6, "1.000000"},  // six places: rounded once
        {1e-20, 2, "0.00"},
        {9999999999999.99, 2, "9999999999999.99"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(Decimal::FromDouble(c.in, c.places)), c.out) << c.in;
    EXPECT_EQ(Decimal::FromDouble(std::numeric_limits<double>::quiet_NaN(), 2).status(),
              Decimal::Status::NotANumber);
    EXPECT_EQ(Decimal::FromDouble(1e300, 2).status(), Decimal::Status::Overflow);
    EXPECT_DOUBLE_EQ(D("1234.56").ToDouble(), 1234.56);
}

TEST(Decimal, ComparesByValue) {
    // Comparison is by value whatever the scale: 1.5 equals 1.50, and 1000000000 is above
    // 999999999.999999999.
    EXPECT_EQ(D("1.5"), D("1.50"));
    EXPECT_LT(D("-1"), D("0"));
    EXPECT_LT(D("0.09"), D("0.1"));
    EXPECT_GT(D("1000000000"), D("999999999.999999999"));
    EXPECT_NE(D("0.1"), D("0.10000001"));
}

// A typed quantity is read as the lenient number reader reads it, but exactly: the digits a
// double cannot hold are kept.
TEST(ParseDecimal, ReadsLenientlyWithoutADouble) {
    // ParseDecimal(text, 6) picks a number out of surrounding text. Either mark can be the decimal
    // mark, with the other one grouping. "250,-" reads as 250, and words before or after are
    // skipped. It rounds half away from zero to six places (0,0000005 to 0.000001). Anything it
    // cannot read gives a valid zero, not a status.
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12.000000"},
        {"-3", "-3.000000"},
        {" 2 500,75 ", "2500.750000"},
        {"1.234,50", "1234.500000"},
        {"1,234.50", "1234.500000"},
        {"250,-", "250.000000"},
        {"12 stk", "12.000000"},
        {"kr 99,90", "99.900000"},
        {"1.5E3", "1500.000000"},
        {"1.5E-3", "0.001500"},
        {"0,0000005", "0.000001"},
        {"", "0.000000"},
        {"abc", "0.000000"},
        {"1.2.3", "0.000000"},
        {"123 456 789 012,345678", "123456789012.345678"},
        {"-999999999999,999999", "-999999999999.999999"},
        {"99999999999999999999", "0.000000"},  // does not fit: no number
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Text(ParseDecimal(QString::fromUtf8(in), 6)), out) << in;
    // Through a double the last digits were lost.
    EXPECT_EQ(Text(Decimal::FromDouble(123456789012.345678, 6)), "123456789012.345670");
}

// FormatThousands(width, decimals, x) first rounds x half away from zero to the given decimals. It
// then puts blanks only three and six places left of the point, so thirteen digits come out
// "9999999 999 999.99". It pads on the left to the width. 999.999 becomes a four-digit 1 000.00,
// and -0.001 loses its sign as 0.00.
TEST(FormatThousands, InsertsBlanksThreeAndSixPlacesLeftOfThePoint) {
    struct Case {
        int width, decimals;
        const char* x;
        const char* out;
    };
    const Case cases[] = {
        {0, 2, "999.99", "999.99"},
        {0, 2, "1000", "1 000.00"},
        {0, 2, "1234567.891", "1 234 567.89"},
        {0, 0, "1234567", "1 234 567"},
        {0, 0, "999999", "999 999"},
        {12, 2, "1234.5", "    1 234.50"},
        {0, 2, "999.999", "1 000.00"},  // as rounded
        {0, 2, "-1234.5", "-1 234.50"},
        {0, 2, "-999.5", "-999.50"},
        {0, 2, "-0.001", "0.00"},
        {3, 0, "5", "  5"},
        {0, 2, "1.005", "1.01"},
        {0, 2, "-2.675", "-2.68"},
        {0, 2, "9999999999999.99", "9999999 999 999.99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatThousands(c.width, c.decimals, D(c.x)), QString::fromUtf8(c.out)) << c.x;
    // FromDouble at six places gives 68.337500. FormatThousands then rounds that to 68.34.
    EXPECT_EQ(FormatThousands(0, 2, Decimal::FromDouble(54.67 + 54.67 / 100 * 25, 6)), "68.34");
}

}  // namespace
