// The calculator's numbers: typed and stored texts read exactly, the entry text with its
// blank thousands, the value of an input line (and the inputs refused with the beep), and
// the rewrites of the input keys.
#include <gtest/gtest.h>

#include "QStringPrint.h"
#include "tools/CalculatorNumbers.h"

using namespace db;
using namespace tools;

namespace {

// Expected values are read by Decimal itself, independent of the ReadNumber under test.
Decimal D(const char* text) { return Decimal::FromText(QString::fromLatin1(text)); }

// Reading is lenient. Blanks and trailing marks such as % or ,- are skipped, and a comma is the
// decimal mark; with both a dot and a comma present, the dot groups thousands. Unreadable text
// such as "5-3" gives 0, a value too large gives an invalid Decimal, and 1e-400 reads as 0.
TEST(CalculatorNumbersTest, ReadsNumbersAsTypedExactly) {
    const struct {
        const char* text;
        const char* value;  // nullptr: out of range
    } cases[] = {
        {"1234.5", "1234.5"},
        {"    1 234 567.89", "1234567.89"},
        {"1.234,50", "1234.50"},
        {"12,5%", "12.5"},
        {"250,-", "250.00"},
        {"-0,5", "-0.5"},
        {"abc", "0"},
        {"", "0"},
        {"-", "0"},
        {"5-3", "0"},
        {"1e3", "1000"},
        {"1.5E-3", "0.0015"},
        {"0e999", "0"},
        {"1e-400", "0"},
        {"1e400", nullptr},
        {"99999999999999999999999", nullptr},
        {"0.1234567890123456789012", "0.123456789012345679"},
    };
    // The 22-digit fraction keeps 18 places, rounded half up: …678 followed by 9012 becomes …679.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Decimal value = ReadNumber(QString::fromLatin1(c.text));
        if (!c.value) {
            EXPECT_FALSE(value.IsValid());
        } else {
            EXPECT_EQ(value, D(c.value)) << value.ToString().toStdString();
        }
    }
}

// EntryText is always 16 characters wide. It has two decimals rounded half up (0.125 becomes
// 0.13), blanks between thousands, and padding on the left.
TEST(CalculatorNumbersTest, EntryTextsShowBlankThousandsBelowTenToTheEleven) {
    const struct {
        const char* value;
        const char* text;
    } cases[] = {
        {"1234567.89", "    1 234 567.89"},
        {"5", "            5.00"},
        {"12.5", "           12.50"},
        {"0.125", "            0.13"},
        {"-1234.5", "       -1 234.50"},
        {"-1234567.89", "   -1 234 567.89"},
        // The sign stays with its digits.
        {"-250", "         -250.00"},
        {"-12345.6", "      -12 345.60"},
        // Eleven whole digits fill the width: the blanks stand where the width puts them.
        {"99999999999.99", "99999 999 999.99"},
    };
    // For 99999999999.99 the fully grouped form "99 999 999 999.99" would be 17 wide; the text
    // stays at 16, so the first group's blank is not written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QString text = EntryText(D(c.value));
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        // Read back, an entry is its value to the cent.
        EXPECT_EQ(ReadNumber(text), D(c.value).Round(2));
    }
    EXPECT_EQ(EntryText(D("1234567.89")).size(), 16);
}

// A line can be a number, or a chain of * and / read left to right (100/4*2 = 50). It can also
// begin with an operator applied to the sum (*2 on 40 gives 80). Results are rounded to cents (1/3
// gives 0.33). A result of 0 at cents is refused, which is why 0.001 and "*" on a zero sum fail.
TEST(CalculatorNumbersTest, InputLinesEnterTheirValueOrAreRefused) {
    const Decimal sum40 = D("40");
    const struct {
        const char* input;
        const char* sum;
        const char* value;  // nullptr: refused with the beep
    } cases[] = {
        {"1234567.89", "0", "1234567.89"},
        {"12*3", "0", "36"},
        {"*2", "40", "80"},
        {"*3", "40", "120"},
        {"100/8", "0", "12.5"},
        {"/4", "40", "10"},
        {"12*3/4", "0", "9"},
        {"100/4*2", "0", "50"},
        {"1/3", "0", "0.33"},
        {"12,5%", "0", "12.5"},
        {"-7", "0", "-7"},
        // Refused: no number, zero, a zero divisor, out of range, nothing that shows.
        {"abc", "40", nullptr},
        {"", "40", nullptr},
        {"-0", "40", nullptr},
        {"*", "40", nullptr},
        {"*", "0", nullptr},
        {"/", "40", nullptr},
        {"5/0", "0", nullptr},
        {"5/", "0", nullptr},
        {"/0", "40", nullptr},
        {"0/5", "0", nullptr},
        {"0*5", "0", nullptr},
        {"1e400", "0", nullptr},
        {"99999999999999*99999999999999", "0", nullptr},
        {"0.001", "0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const std::optional<Decimal> value =
            InputValue(QString::fromLatin1(c.input), c.sum == std::string("40") ? sum40 : D(c.sum));
        if (!c.value) {
            EXPECT_FALSE(value.has_value()) << value->ToString().toStdString();
        } else {
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(*value, D(c.value)) << value->ToString().toStdString();
        }
    }
}

// The root is rounded half up to the requested places and printed with all of them, so 100 at two
// places is "10.00". A negative input gives an invalid Decimal. The largest signed 64-bit value
// shows that a large input still gets its root.
TEST(CalculatorNumbersTest, SquareRootsAreRoundedHalfUp) {
    const struct {
        const char* x;
        int places;
        const char* root;  // nullptr: none
    } cases[] = {
        {"2", 8, "1.41421356"},
        {"100", 2, "10.00"},
        {"0", 2, "0.00"},
        {"0.0001", 2, "0.01"},
        {"2", 2, "1.41"},
        {"3", 0, "2"},
        {"9223372036854775807", 2, "3037000499.98"},
        {"-1", 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const Decimal root = SquareRoot(D(c.x), c.places);
        if (!c.root)
            EXPECT_FALSE(root.IsValid());
        else
            EXPECT_EQ(root.ToString(), QString::fromLatin1(c.root));
    }
}

// The key helpers drop trailing letters ("-3k" squares to 9) and read a comma as the decimal mark.
// Square and root return nothing when no result can be made. RootText prints eight places,
// SineText reads degrees and ends whole results with a dot, and ResultToInput strips blanks and
// trailing zeros.
TEST(CalculatorNumbersTest, InputKeysRewriteTheInput) {
    EXPECT_EQ(SquareText("12"), QString("144"));
    EXPECT_EQ(SquareText("1,5"), QString("2.25"));
    EXPECT_EQ(SquareText("0.1"), QString("0.01"));
    EXPECT_EQ(SquareText("-3k"), QString("9"));
    EXPECT_FALSE(SquareText("99999999999999").has_value());
    EXPECT_EQ(PiText(), QString("3.14159265"));
    EXPECT_EQ(RootText("2r"), QString("1.41421356"));
    EXPECT_EQ(RootText("16"), QString("4.00000000"));
    EXPECT_FALSE(RootText("-4").has_value());
    EXPECT_EQ(SineText("90"), QString("1."));
    EXPECT_EQ(SineText("30s"), QString("0.5"));
    EXPECT_EQ(SineText("0"), QString("0."));
    EXPECT_EQ(SineText("-90"), QString("-1."));
    EXPECT_EQ(ResultToInput("  1 234.50"), QString("1234.5"));
    EXPECT_EQ(ResultToInput("   125.00 "), QString("125"));
    EXPECT_EQ(ResultToInput("3"), QString("3"));
}

}  // namespace
