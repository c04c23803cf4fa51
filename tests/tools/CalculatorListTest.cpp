// The calculator's list: its figures and VAT for the checked entries as a table of cases, the
// commands on the check marks, the settings text, and the list files, also damaged ones.
#include <gtest/gtest.h>

#include <QFile>

#include "../frame/TempHome.h"
#include "LogLines.h"
#include "QStringPrint.h"
#include "ScriptedPrompter.h"
#include "frame/AppContext.h"
#include "tools/CalculatorList.h"
#include "tools/CalculatorNumbers.h"

using namespace frame;
using namespace db;
using namespace tools;

namespace {

// Builds expected values with Decimal's own text reader rather than ReadNumber, so an expectation
// does not share the reading that ListOf uses for the entries.
Decimal D(const char* text) { return Decimal::FromText(QString::fromLatin1(text)); }

// A list of entries, the top first; a "~" before a value leaves it unchecked ("~50").
CalculatorList ListOf(const std::vector<const char*>& values) {
    CalculatorList list;
    // Added from the bottom, so that the first value ends on top.
    std::vector<const char*> v(values);
    for (auto it = v.rbegin(); it != v.rend(); ++it) {
        const QString text = QString::fromLatin1(*it);
        const bool unchecked = text.startsWith(QLatin1Char('~'));
        // The false second argument leaves the entries already in the list as they are; with true,
        // Add unchecks them, as the Microsoft mode test shows.
        list.Add(ReadNumber(unchecked ? text.mid(1) : text), false);
        // Add puts each new entry at index 0, so index 0 is the value just read, and a "~" value
        // is unchecked right after it is added.
        if (unchecked) list.SetChecked(0, false);
    }
    return list;
}

// Collects the check marks top first, the order in which the command cases write their expected
// checks.
std::vector<bool> Checks(const CalculatorList& list) {
    std::vector<bool> checks;
    for (const CalculatorEntry& e : list.entries()) checks.push_back(e.checked);
    return checks;
}

// A settings text and its number are glued together by adjacent string literals: "0010000000" "25"
// is the single string "001000000025", so the next literal is already the sum. Cases with no
// number end the settings text with a comma after the ten digits.
TEST(CalculatorListTest, FiguresAndVatOfTheCheckedEntries) {
    // Settings: panels shown, the kind, the number, VAT included.
    const struct {
        const char* name;
        std::vector<const char*> entries;  // "~" unchecked
        const char* settings;
        const char *sum, *count, *average, *calculation, *vat, *counterpart, *label;
    } cases[] = {
        {"percent shown",
         {"100", "~50"},
         "0010000000"
         "25",
         "100",
         "1",
         "100",
         "25.00",
         "6.25",
         "31.25",
         "inkl. mva"},
        {"percent hidden",
         {"100", "~50"},
         "0000000000"
         "25",
         "100",
         "1",
         "100",
         "25.00",
         "25.00",
         "125.00",
         "inkl. mva"},
        {"vat included",
         {"125"},
         "0001000000",
         "125",
         "1",
         "125",
         "0",
         "25.00",
         "100.00",
         "eks. mva"},
        {"divide",
         {"100", "50"},
         "0010100000"
         "4",
         "150",
         "2",
         "75",
         "37.50",
         "9.38",
         "46.88",
         "inkl. mva"},
        {"multiply",
         {"0.10", "0.20"},
         "0010200000"
         "3",
         "0.30",
         "2",
         "0.15",
         "0.90",
         "0.23",
         "1.13",
         "inkl. mva"},
        {"number 0",
         {"100"},
         "0010200000"
         "0",
         "100",
         "1",
         "100",
         "0",
         "0",
         "0",
         "inkl. mva"},
        {"number unreadable",
         {"100"},
         "0010000000"
         "x",
         "100",
         "1",
         "100",
         "0",
         "0",
         "0",
         "inkl. mva"},
        {"vat included of 99.99",
         {"99.99"},
         "0001000000",
         "99.99",
         "1",
         "99.99",
         "0",
         "20.00",
         "79.99",
         "eks. mva"},
        {"third average",
         {"10", "10", "10.01"},
         "0000000000",
         "30.01",
         "3",
         "10.00",
         "0",
         "7.50",
         "37.51",
         "inkl. mva"},
        {"nothing checked", {"~7"}, "0000000000", "0", "0", "0", "0", "0", "0", "inkl. mva"},
        {"negative",
         {"-80"},
         "0000000000",
         "-80",
         "1",
         "-80",
         "0",
         "-20.00",
         "-100.00",
         "inkl. mva"},
        {"empty list",
         {},
         "0011000000"
         "25",
         "0",
         "0",
         "0",
         "0",
         "0",
         "0",
         "eks. mva"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Worked case "percent shown": only the checked 100 counts. The calculation is 25 of it,
        // the VAT of 6.25 is a quarter of that, and the counterpart 31.25 is their sum. With the
        // calculation hidden, the same list takes its VAT of 25.00 from the sum instead.
        const CalculatorFigures f = ListOf(c.entries).Figures(
            CalculatorSettings::FromText(QString::fromLatin1(c.settings)));
        // In "vat included" the VAT of 25.00 is a fifth of 125 and is taken off, leaving 100.00.
        // In "vat included of 99.99" the division gives 19.998, which is rounded half up to 20.00,
        // and the counterpart is 79.99.
        EXPECT_EQ(f.sum, D(c.sum)) << f.sum.ToString().toStdString();
        // The count is compared as text, so the whole table can hold its expectations as strings.
        EXPECT_EQ(QString::number(f.count), QString::fromLatin1(c.count));
        // In "third average", 30.01 / 3 = 10.0033… is shown as 10.00. The VAT of 30.01 / 4 =
        // 7.5025 becomes 7.50, and 37.5125 becomes 37.51.
        EXPECT_EQ(f.average, D(c.average)) << f.average.ToString().toStdString();
        // In "divide", 150 / 4 = 37.50, then 9.375 shows as 9.38 and 46.875 as 46.88. In
        // "multiply", 0.30 * 3 = 0.90, then 0.225 shows as 0.23 and 1.125 as 1.13; all of these
        // round half up.
        EXPECT_EQ(f.calculation, D(c.calculation)) << f.calculation.ToString().toStdString();
        // When the calculation is shown but comes to 0, as with number 0 or an unreadable number,
        // the VAT and counterpart stay 0 as well rather than falling back to the sum.
        EXPECT_EQ(f.vat, D(c.vat)) << f.vat.ToString().toStdString();
        EXPECT_EQ(f.counterpart, D(c.counterpart)) << f.counterpart.ToString().toStdString();
        // The label follows vatIncluded alone: "empty list" has VAT included and keeps "eks. mva"
        // although every figure is 0.
        EXPECT_EQ(f.counterpartLabel, QString::fromLatin1(c.label));
    }
}

// Square and root are taken of the sum of the checked entries under default settings, and the root
// of 2 comes out at two decimals.
TEST(CalculatorListTest, SquareAndRootOfTheSum) {
    const CalculatorSettings s;
    CalculatorFigures f = ListOf({"16"}).Figures(s);
    EXPECT_EQ(*f.square, D("256"));
    EXPECT_EQ(*f.root, D("4"));
    f = ListOf({"2"}).Figures(s);
    EXPECT_EQ(f.root->ToString(), QString("1.41"));
    // A negative sum has no root: neither figure is shown.
    f = ListOf({"-9"}).Figures(s);
    EXPECT_FALSE(f.root.has_value());
    // An empty list shows 0, not the last list's figures.
    f = ListOf({}).Figures(s);
    // On an empty list both optionals hold a zero Decimal, so dereferencing them is sound here.
    EXPECT_EQ(*f.square, Decimal());
    EXPECT_EQ(*f.root, Decimal());
}

TEST(CalculatorListTest, CommandsOnTheCheckMarks) {
    const struct {
        const char* name;
        std::vector<const char*> entries;
        // Captureless lambdas in the table convert to plain function pointers.
        void (*command)(CalculatorList&);
        std::vector<bool> checks;
    } cases[] = {
        {"min and max",
         {"5", "-2", "9"},
         [](CalculatorList& l) { l.UncheckMinAndMax(); },
         {true, false, false}},
        // The first of equal values wins.
        {"equal values",
         {"3", "9", "3", "9"},
         [](CalculatorList& l) { l.UncheckMinAndMax(); },
         {false, false, true, true}},
        // No value above 0: the top entry is the largest.
        {"all negative",
         {"-1", "-5", "-3"},
         [](CalculatorList& l) { l.UncheckMinAndMax(); },
         {false, false, true}},
        {"one entry", {"4"}, [](CalculatorList& l) { l.UncheckMinAndMax(); }, {false}},
        {"empty", {}, [](CalculatorList& l) { l.UncheckMinAndMax(); }, {}},
        {"invert",
         {"1", "~2", "3"},
         [](CalculatorList& l) { l.InvertChecks(); },
         {false, true, false}},
        {"none", {"1", "~2"}, [](CalculatorList& l) { l.CheckNone(); }, {false, false}},
        {"all", {"~1", "~2"}, [](CalculatorList& l) { l.CheckAll(); }, {true, true}},
        {"delete unchecked",
         {"~1", "2", "~3", "4"},
         [](CalculatorList& l) { l.DeleteUnchecked(); },
         {true, true}},
    };
    // Each case builds a fresh list, so no command's marks carry over. In "min and max" the -2 and
    // the 9 lose their marks and the 5 keeps its own. With equal values only the first of each
    // extreme is unchecked, and a single entry is both minimum and maximum.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalculatorList list = ListOf(c.entries);
        c.command(list);
        EXPECT_EQ(Checks(list), c.checks);
    }
}

// Sum counts only checked entries: 3 + 5 = 8 at first, then 7 alone once Add(…, true) has
// unchecked the two older entries. Clear returns how many entries it removed.
TEST(CalculatorListTest, NewEntriesGoOnTopAndTheMicrosoftModeChecksOnlyThem) {
    CalculatorList list;
    list.Add(D("3"), false);
    list.Add(D("5"), false);
    EXPECT_EQ(list.Sum(), D("8"));
    list.Add(D("7"), true);
    // A new entry stores the entry text of its value, not the value itself.
    EXPECT_EQ(list.entries().front().text, EntryText(D("7")));
    EXPECT_EQ(Checks(list), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(list.Sum(), D("7"));
    EXPECT_EQ(list.Clear(), 3);
    EXPECT_TRUE(list.isEmpty());
}

// As the checks show: place 0 is averageShown, 1 vatShown, 2 calculationShown, 3 vatIncluded, 4
// the kind (1 Divide, 2 Multiply), 8 microsoftMode and 9 onTop. Whatever follows the ten digits is
// the number.
TEST(CalculatorListTest, SettingsTextReadAndWritten) {
    const CalculatorSettings s = CalculatorSettings::FromText(
        "1101100001"
        "15");
    EXPECT_TRUE(s.averageShown);
    EXPECT_TRUE(s.vatShown);
    EXPECT_FALSE(s.calculationShown);
    EXPECT_TRUE(s.vatIncluded);
    EXPECT_EQ(s.kind, CalculationKind::Divide);
    EXPECT_FALSE(s.microsoftMode);
    EXPECT_TRUE(s.onTop);
    EXPECT_EQ(s.number, QString("15"));
    EXPECT_EQ(s.ToText(), QString("1101100001"
                                  "15"));

    const struct {
        const char* text;
        CalculatorSettings settings;
        const char* written;
    } cases[] = {
        {"", {}, "0000000000"},
        {"1", {.averageShown = true, .number = ""}, "1000000000"},
        {"00002", {.kind = CalculationKind::Multiply, .number = ""}, "0000200000"},
        {"0000x", {}, "0000000000"},
        {"00009", {}, "0000000000"},
        {"0000000010"
         "2,5",
         {.microsoftMode = true, .number = "2,5"},
         "0000000010"
         "2,5"},
        {"2222222222", {.kind = CalculationKind::Multiply, .number = ""}, "0000200000"},
    };
    // Missing digits read as defaults, and the text is written back as ten digits. An unknown kind
    // digit such as x or 9 falls back to the default kind. A 2 in a flag's place does not switch
    // that flag on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CalculatorSettings read = CalculatorSettings::FromText(QString::fromLatin1(c.text));
        EXPECT_EQ(read, c.settings);
        EXPECT_EQ(read.ToText(), QString::fromLatin1(c.written));
    }
}

class CalculatorFileTest : public ::testing::Test {
  protected:
    // The fixture keeps prompter_ as a raw pointer so it can check messages, while ctx_ owns it
    // through the unique_ptr. This works because prompter_ is declared, and so initialized, before
    // ctx_. Logging is on so that read warnings reach the log.
    CalculatorFileTest()
        : prompter_(new testsupport::ScriptedPrompter), ctx_(std::unique_ptr<Prompter>(prompter_)) {
        ctx_.log().SetLoggingOn(true);
    }
    // ASSERT_TRUE here returns from Write only, not from the calling test, though the failure is
    // still recorded.
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    // Declared first, so the temporary home exists before the context is built and is destroyed
    // after it.
    TempHome home_;
    testsupport::ScriptedPrompter* prompter_;
    AppContext ctx_;
};

TEST_F(CalculatorFileTest, ListsAreSavedUnderTheirNameAndReadBack) {
    // Lists are told apart by a suffix on one base name in the data folder; an empty name gives
    // the bare file.
    EXPECT_TRUE(CalculatorListFile("").endsWith("/data/liste.kalkulator"));
    EXPECT_TRUE(CalculatorListFile("3").endsWith("/data/liste.kalkulator3"));
    CalculatorList list = ListOf({"1234567.89", "~-2", "5"});
    // Each saved line is the check digit followed directly by the sixteen-wide entry text, so
    // 1234567.89 becomes "1" plus "    1 234 567.89".
    ASSERT_TRUE(SaveCalculatorList(list, CalculatorListFile("3")));
    EXPECT_EQ(Read(CalculatorListFile("3")),
              QByteArray("1    1 234 567.89\n0           -2.00\n1            5.00\n"));
    const auto read = ReadCalculatorList(CalculatorListFile("3"));
    ASSERT_TRUE(read.has_value());
    // Reading back gives entries equal to the saved ones in both text and mark.
    EXPECT_EQ(*read, list.entries());
    // A missing file gives nothing, so the list stays as it is.
    EXPECT_FALSE(ReadCalculatorList(CalculatorListFile("4")).has_value());
    EXPECT_TRUE(prompter_->messages().empty());
}

TEST_F(CalculatorFileTest, DamagedLinesAreLeftOutAndLogged) {
    const QString path = CalculatorListFile("");
    Write(path,
          "1    1 234.50\r\n"
          "\r\n"
          "x          3.00\n"       // no check mark
          "1\n"                     // no number
          "0abc\n"                  // no number
          "1 1e400\n"               // out of range
          "0   12,5\n"              // a comma, a short text: written again
          "1\xe6\xf8\xe5 7.00\n");  // Windows-1252 letters around a number
    // Of the eight lines, three are kept: the CRLF line, the comma line and the line with letters
    // around its number. The blank line is skipped without a warning. The other four are dropped,
    // with one warning each.
    const auto read = ReadCalculatorList(path);
    ASSERT_TRUE(read.has_value());
    // The comma line comes back in entry text form, as 12.50, not as it was written.
    EXPECT_EQ(*read, (std::vector<CalculatorEntry>{{EntryText(D("1234.50")), true},
                                                   {EntryText(D("12.5")), false},
                                                   {EntryText(D("7")), true}}));
    int warnings = 0;
    for (const QString& line : testsupport::LogMessagesOf(ctx_.log()))
        if (line.startsWith("ADVARSEL: ")) ++warnings;
    EXPECT_EQ(warnings, 4);
    EXPECT_TRUE(prompter_->messages().empty());
    // An empty file is an empty list.
    Write(path, "");
    // An empty file yields a present but empty list, unlike a missing file, which yields nothing.
    EXPECT_EQ(ReadCalculatorList(path)->size(), 0u);
}

// The path is a regular file, so a target beneath it cannot be created. The save must fail, leave
// the old bytes unchanged, and report a message that starts with "FEIL: ".
TEST_F(CalculatorFileTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    const QString path = CalculatorListFile("");
    Write(path, "1  5.00\n");
    // A folder where the file's folder should be.
    const QString blocked = path + "/x";
    EXPECT_FALSE(SaveCalculatorList(ListOf({"9"}), blocked));
    EXPECT_EQ(Read(path), QByteArray("1  5.00\n"));
    ASSERT_FALSE(prompter_->messages().empty());
    EXPECT_TRUE(prompter_->messages().front().startsWith("FEIL: "));
}

}  // namespace
