// The contact exchange's and the address formatting's text helpers, case by case.
#include <gtest/gtest.h>

#include "QStringPrint.h"
#include "crm/AddressFormatting.h"
#include "crm/ContactText.h"

using namespace crm;

namespace {

// EscapeVCardValue puts a backslash before each comma, semicolon and backslash, and turns every
// line break form (CRLF, LF or a lone CR) into the two characters "\n". Letters outside ASCII pass
// unchanged, and an empty text stays empty.
TEST(ContactTextTest, EscapeVCardValueEscapesEverySpecialCharacter) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Salg, service; drift", "Salg\\, service\\; drift"},
        {"C:\\new", "C:\\\\new"},
        {"linje 1\r\nlinje 2\nlinje 3\rslutt", "linje 1\\nlinje 2\\nlinje 3\\nslutt"},
        {"Ærlig Østby Å", "Ærlig Østby Å"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeVCardValue(QString::fromUtf8(c.text)), QString::fromUtf8(c.escaped))
            << c.text;
}

// VCardValue takes what follows the first colon that is not inside a quoted parameter value, so
// group prefixes and parameters are skipped and later colons stay in the value. It then undoes the
// escapes, reading "\n" and "\N" alike as CRLF. An unescaped ";" ends the value, a trailing lone
// backslash is dropped, and a line without a colon gives an empty value.
TEST(ContactTextTest, VCardValueReadsTheValueBackAsWritten) {
    const struct {
        const char* line;
        const char* value;
    } cases[] = {
        {"TITLE:Salg\\, service\\; drift", "Salg, service; drift"},
        {"NOTE:C:\\\\new", "C:\\new"},
        {"NOTE:en\\nto\\Ntre", "en\r\nto\r\ntre"},
        {"FN:Kari;Nordmann", "Kari"},  // an unescaped ";" ends a plain value
        {"item1.EMAIL;type=INTERNET:kari@firma.no", "kari@firma.no"},
        {"URL:http://x.no/a:b", "http://x.no/a:b"},
        {"X-LABEL;X-NAME=\"a:b\":verdi", "verdi"},
        {"FN:slutt\\", "slutt"},
        {"FN:", ""},
        {"uten kolon", ""},
    };
    // The round-trip texts hold no real line break, since any break would read back as CRLF. "\\n
    // is not a break" checks that an escaped backslash followed by n stays two characters.
    for (const auto& c : cases)
        EXPECT_EQ(VCardValue(QString::fromUtf8(c.line)), QString::fromUtf8(c.value)) << c.line;
    // Every escaped value reads back as it was.
    for (const char* text : {"C:\\new", "a\\,b", "\\\\server\\share; x, y", "\\n is not a break"})
        EXPECT_EQ(VCardValue("NOTE:" + EscapeVCardValue(text)), QString::fromUtf8(text)) << text;
}

// Writing gives UTF-8. Reading takes valid UTF-8 as it is, and the expected texts show that a byte
// which does not begin or complete a valid sequence is read as a single Windows-1252 character.
// That lets a file mixing both encodings still read, and a leading byte-order mark is dropped.
TEST(ContactTextTest, TheFilesAreUtf8AndOlderFilesStillRead) {
    EXPECT_EQ(EncodeNorwegianLetters(QString::fromUtf8("æøåÆØÅ")),
              QByteArray("\xC3\xA6\xC3\xB8\xC3\xA5\xC3\x86\xC3\x98\xC3\x85"));
    EXPECT_EQ(EncodeNorwegianLetters(QString::fromUtf8("é ü")), QByteArray("\xC3\xA9 \xC3\xBC"));
    const struct {
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"Ola \xC3\xB8 Andr\xC3\xA9", "Ola ø André"},          // UTF-8
        {"Ola \xC3\xB8 Andr\xE9 \x80", "Ola ø André €"},       // an older workstation's mix
        {"Bj\xF8rn M\xFCller \x96 \xC3", "Bjørn Müller – Ã"},  // Windows-1252, a cut sequence
        {"\xEF\xBB\xBF"
         "BEGIN:VCARD",
         "BEGIN:VCARD"},                            // a byte-order mark
        {"\xED\xA0\x80", "í\xC2\xA0\xE2\x82\xAC"},  // no surrogates as UTF-8
    };
    // The message names the expected text, not the raw bytes, so a failure shows which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(DecodeNorwegianLetters(c.bytes), QString::fromUtf8(c.text)) << c.text;
}

// CapitalizeWords upper-cases the first letter after any non-letter (hyphen, apostrophe, blank,
// bracket, slash, dot, underscore, brace) and lower-cases the rest. FormatCompanyName matches it
// except when the text ends in the word "as": "nordisk handel as" keeps its words as typed and
// only becomes "... AS", while "nordisk handel" is capitalized.
TEST(ContactTextTest, CapitalizeWordsAndTheCompanyName) {
    const struct {
        const char* text;
        const char* words;
        const char* company;
    } cases[] = {
        {"OLA-PER o'NEIL", "Ola-Per O'Neil", "Ola-Per O'Neil"},
        {"nordisk handel as", "Nordisk Handel As", "nordisk handel AS"},
        {"nordisk handel", "Nordisk Handel", "Nordisk Handel"},
        {"ÆRLIG (øst)/vest", "Ærlig (Øst)/Vest", "Ærlig (Øst)/Vest"},
        {"a.b_c{d}e", "A.B_C{D}E", "A.B_C{D}E"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CapitalizeWords(QString::fromUtf8(c.text)), QString::fromUtf8(c.words)) << c.text;
        EXPECT_EQ(FormatCompanyName(QString::fromUtf8(c.text)), QString::fromUtf8(c.company))
            << c.text;
    }
}

// Hyphens and blanks go first, then eight digits are grouped 2-2-2-2 for a landline and 3-2-3 for
// a mobile. A "+47" prefix is split off with one blank, and a "0047" number is left untouched.
// With "1234" only the first group blank fits between digits, so the two unused blanks land at the
// end.
TEST(ContactTextTest, TelephoneNumbers) {
    const struct {
        const char* number;
        bool mobile;
        const char* formatted;
    } cases[] = {
        {"12-34 56-78", false, "12 34 56 78"},
        {"12345678", false, "12 34 56 78"},
        {"12345678", true, "123 45 678"},
        {"+4712345678", true, "+47 123 45 678"},
        {"+4712345678", false, "+47 12 34 56 78"},
        {"0047 12345678", false, "0047 12345678"},
        {"1234", false, "12 34  "},  // the blanks past the end go at the end
        {"", true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPhoneNumber(c.number, c.mobile), QString::fromUtf8(c.formatted))
            << c.number << (c.mobile ? " mobile" : " landline");

    // AddCountryPrefix puts "+47 " before any non-empty number that does not already start with
    // "+47" or "00". " 123" keeps its own blank, which gives two. RemoveCountryPrefix drops "+47"
    // and the surrounding blanks, and leaves other prefixes alone.
    const struct {
        const char* number;
        const char* added;
        const char* removed;
    } prefixes[] = {
        {"1234", "+47 1234", "1234"},
        {"+47 12345678", "+47 12345678", "12345678"},
        {"+4712345678", "+4712345678", "12345678"},
        {"0046 123", "0046 123", "0046 123"},
        {" 123", "+47  123", "123"},
        {"", "", ""},
    };
    for (const auto& c : prefixes) {
        EXPECT_EQ(AddCountryPrefix(c.number), QString::fromUtf8(c.added)) << c.number;
        EXPECT_EQ(RemoveCountryPrefix(c.number), QString::fromUtf8(c.removed)) << c.number;
    }
}

// Blanks are removed before the prefix is added. That is why "22 33 44 55" becomes "+47 22334455"
// with the prefix's blank kept, while "+47 900 11 222" already had its prefix and loses every
// blank.
TEST(ContactTextTest, RowsFormattedStepByStep) {
    FormatOptions o;
    o.formatRealName = o.formatCity = o.removeBlanks = o.add47 = true;
    FormatRow contact;
    contact.name = "KARI nordmann";
    contact.city = "oslo";
    contact.phones[0] = "1234";
    contact.phones[1] = "22 33 44 55";
    contact.phones[2] = "+47 900 11 222";
    contact.mobile[2] = true;
    contact.phoneCount = 3;
    FormatContactRow(o, contact);
    EXPECT_EQ(contact.name, "Kari Nordmann");
    EXPECT_EQ(contact.city, "OSLO");
    EXPECT_EQ(contact.phones[0], "+47 1234");  // a contact's short number gets the prefix
    EXPECT_EQ(contact.phones[1], "+47 22334455");
    EXPECT_EQ(contact.phones[2], "+4790011222");

    FormatRow company;
    company.name = "bygg  og   betong as";
    company.phones[0] = "1234";
    company.phones[1] = "22-33-44-55";
    company.phoneCount = 2;
    // Only this option is new; the others carry over from the contact run. Double-blank removal
    // collapses the runs in the name, and the single-blank removal does not touch names.
    o.removeDoubleBlanks = true;
    FormatCompanyRow(o, company);
    EXPECT_EQ(company.name, "bygg og betong AS");
    EXPECT_EQ(company.phones[0], "1234");  // a company's short number does not
    EXPECT_EQ(company.phones[1], "+47 22-33-44-55");
}

// EnablingOf makes the options exclude each other. Removing hyphens or blanks disables formatting,
// formatting disables both removals, and adding and removing +47 disable each other. With nothing
// set, all five stay enabled.
TEST(ContactTextTest, TheTelephoneBoxesEnableEachOther) {
    const struct {
        bool hyp, blank, fmt, add, rm;
        FormatEnabling expected;
    } cases[] = {
        {false, false, false, false, false, {true, true, true, true, true}},
        {true, false, false, false, false, {true, true, false, true, true}},
        {false, true, false, false, false, {true, true, false, true, true}},
        {false, false, true, false, false, {false, false, true, true, true}},
        {false, false, false, true, false, {true, true, true, true, false}},
        {false, false, false, false, true, {true, true, true, false, true}},
    };
    for (const auto& c : cases) {
        FormatOptions o;
        o.removeHyphens = c.hyp;
        o.removeBlanks = c.blank;
        o.formatPhone = c.fmt;
        o.add47 = c.add;
        o.remove47 = c.rm;
        const FormatEnabling e = EnablingOf(o);
        EXPECT_EQ(e.removeHyphens, c.expected.removeHyphens);
        EXPECT_EQ(e.removeBlanks, c.expected.removeBlanks);
        EXPECT_EQ(e.formatPhone, c.expected.formatPhone);
        EXPECT_EQ(e.add47, c.expected.add47);
        EXPECT_EQ(e.remove47, c.expected.remove47);
    }
}

}  // namespace
