// The lenient number reader of the price windows and lists, and the fixed field places.
#include <gtest/gtest.h>

#include "QStringPrint.h"
#include "products/FixedFields.h"
#include "products/PriceNumbers.h"

using namespace frame;
using namespace products;

namespace {

// The number becomes SQL text. The last of "." or "," is the decimal mark and the other groups
// thousands; blanks, currency words, leading zeros, a "+" and ",-" are dropped; decimals keep
// their written count. "" means no number.
TEST(PriceNumbers, SqlNumberTextReadsWhatPeopleAndFilesWrite) {
    const struct {
        const char* typed;
        const char* sql;  // "" = no number
    } cases[] = {
        {"12,50", "12.50"},
        {"0,5", "0.5"},
        {" 1 250,00 kr", "1250.00"},
        {"   00012,50", "12.50"},
        {"0", "0"},
        {"00", "0"},
        {"1.234,50", "1234.50"},
        {"1,234.50", "1234.50"},
        {"250,-", "250"},
        {"12 345,50", "12345.50"},
        {"-5", "-5"},
        {"+7.25", "7.25"},
        {"kr 99", "99"},
        {"NOK 1.000,00", "1000.00"},
        {"", ""},
        {"   ", ""},
        {"-", ""},
        {"12-15", ""},
        {"abc", ""},
        {"12a", ""},
        {",", ""},
        {"1e3", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlNumberText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.sql))
            << "typed: '" << c.typed << "'";
    // No-break and thin blanks between thousands.
    EXPECT_EQ(SqlNumberText(QStringLiteral("12\u00A0345,5")), QStringLiteral("12345.5"));
    EXPECT_EQ(SqlNumberText(QStringLiteral("1\u202F000")), QStringLiteral("1000"));
    // "0" reads as a valid zero, while "" is no amount at all, so empty and zero stay apart.
    EXPECT_TRUE(ReadAmount(u"0").IsZero());
    EXPECT_FALSE(ReadAmount(u"").IsValid());
}

// Blanks around a number are allowed, as in " 74 ". The error text quotes the rejected text or
// value, and a place below 1 or a length below 1 is refused.
TEST(PriceNumbers, FieldPlacesAreWholeNumbersFromOne) {
    const Result<FieldPlace> ok = ReadFieldPlace(QStringLiteral(" 74 "), QStringLiteral("9"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->position, 74);
    EXPECT_EQ(ok->length, 9);
    const struct {
        const char* position;
        const char* length;
        const char* message;
    } bad[] = {
        {"5.5", "7", "'5.5' er ikke et gyldig heltall"},
        {"5", "x", "'x' er ikke et gyldig heltall"},
        {"", "7", "'' er ikke et gyldig heltall"},
        {"0", "7", "Posisjonen 0 må være 1 eller mer"},
        {"5", "-1", "Lengden -1 må være 1 eller mer"},
    };
    for (const auto& c : bad) {
        const Result<FieldPlace> r =
            ReadFieldPlace(QString::fromUtf8(c.position), QString::fromUtf8(c.length));
        ASSERT_FALSE(r) << c.position << "/" << c.length;
        EXPECT_EQ(r.error().text, QString::fromUtf8(c.message));
    }
}

TEST(PriceNumbers, FieldsAreCutAtTheirPlaceOfTheLineAsRead) {
    const QString line = QStringLiteral("  ab  cdef  ");
    // Places count from 1: characters 3–6 are "ab  ", and the blanks around the field are dropped.
    EXPECT_EQ(CutField(line, {3, 4}), QStringLiteral("ab"));
    EXPECT_EQ(CutField(line, {1, 2}), QString());
    // A length past the line's end gives what is there, "cdef  " trimmed to "cdef".
    EXPECT_EQ(CutField(line, {7, 100}), QStringLiteral("cdef"));  // past the end: what is there
    EXPECT_EQ(CutField(line, {40, 5}), QString());                // begins past the end
    // The trailing tab is trimmed like a blank, while the tab inside the field stays.
    EXPECT_EQ(CutField(QStringLiteral("a\tb\t"), {1, 4}), QStringLiteral("a\tb"));
}

}  // namespace
