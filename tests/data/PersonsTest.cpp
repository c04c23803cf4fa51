// The persons convention: reading and writing "ABC, DEF", membership by
// whole entry, and the person picker's ticks and "Hent".
#include <gtest/gtest.h>

#include "data/Persons.h"

using namespace data;

namespace {

// Each case shows how ParsePersons treats the text: it splits on commas, trims every piece and
// drops empty pieces. A trailing comma or a lone " , " therefore adds no entry, and the empty
// string gives an empty list.
TEST(Persons, ParseToleratesMissingBlanksAndStraySpaces) {
    const struct {
        QString text;
        QStringList entries;
    } cases[] = {
        {"ABC, DEF", {"ABC", "DEF"}},
        {"ABC,DEF", {"ABC", "DEF"}},
        {"  ABC ,  DEF  ", {"ABC", "DEF"}},
        {"ABC,, ,DEF,", {"ABC", "DEF"}},
        {"ABC", {"ABC"}},
        {"", {}},
        {" , ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParsePersons(c.text), c.entries) << c.text.toStdString();
}

// FormatPersons trims every entry, drops blank ones and joins the rest with ", ". The third case
// shows that "abc" and "A BC" are dropped as repeats of "ABC", because membership ignores case and
// blanks.
TEST(Persons, FormatWritesTheStoredForm) {
    const struct {
        QStringList initials;
        QString text;
    } cases[] = {
        {{"ABC", "DEF"}, "ABC, DEF"},
        {{" ABC ", "", "DEF", "  "}, "ABC, DEF"},
        {{"ABC", "abc", "A BC", "DEF"}, "ABC, DEF"},  // repeats by the membership rule
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPersons(c.initials), c.text) << c.initials.join('|').toStdString();
}

// Only a whole entry matches, so "AB" is not in "ABC, DEF". Text holding a comma never matches,
// because it cannot be one entry. Empty or blank initials match nothing, and case and surrounding
// blanks do not count.
TEST(Persons, MembershipIsByWholeEntry) {
    const struct {
        QString persons, initials;
        bool member;
    } cases[] = {
        {"ABC, DEF", "ABC", true},   {"ABC, DEF", "DEF", true},
        {"ABC, DEF", "AB", false},   {"ABC, DEF", "BC", false},
        {"ABC, DEF", "C, D", false}, {"ABC, DEF", "ABC, DEF", false},
        {"ABC,DEF", "DEF", true},    {" ABC ,DEF ", "ABC", true},
        {"AB", "AB", true},          {"AB", "ABC", false},
        {"ABC", "AB", false},        {"abc, def", "ABC", true},
        {"ABC, DEF", " DEF ", true}, {"O'B, DEF", "O'B", true},
        {"ABC, DEF", "", false},     {"", "", false},
        {"ABC, , DEF", " ", false},  {"", "AB", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PersonsContains(c.persons, c.initials), c.member)
            << "'" << c.persons.toStdString() << "' / '" << c.initials.toStdString() << "'";
}

TEST(Persons, PickerTicksWholeEntriesAndHentWritesTheStoredForm) {
    // The user with empty initials is never ticked. A tick on that user adds nothing to the
    // written text, as the first PersonsFromTicks case shows.
    const std::vector<PersonChoice> users = {
        {"AB", "Anne Berg"}, {"ABC", "Arne B. Coll"}, {"", "Uten Initialer"}, {"DEF", "Dag Fosse"}};
    EXPECT_EQ(PersonChoiceText(users[1]), "ABC, Arne B. Coll");

    EXPECT_EQ(PersonsTicks(users, "AB"), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(PersonsTicks(users, "ABC,DEF"), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(PersonsTicks(users, ""), (std::vector<bool>{false, false, false, false}));

    EXPECT_EQ(PersonsFromTicks(users, {true, false, true, true}), "AB, DEF");
    // With a flag vector shorter than the user list, the users past its end count as unticked.
    EXPECT_EQ(PersonsFromTicks(users, {false, true}), "ABC");  // missing flags: unchecked
    EXPECT_EQ(PersonsFromTicks(users, {}), "");
    // Ticks read back from "Hent" give the same ticks.
    const std::vector<bool> ticks = {false, true, false, true};
    // Writing the ticks and reading them back must give the same ticks, so the picker keeps its
    // state across "Hent".
    EXPECT_EQ(PersonsTicks(users, PersonsFromTicks(users, ticks)), ticks);
}

}  // namespace
