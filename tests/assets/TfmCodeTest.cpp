// Composing a TFM code, taking it apart, the running numbers, the group matching and the
// search.
#include <gtest/gtest.h>

#include "QStringPrint.h"
#include "assets/TfmCode.h"
#include "assets/TfmLists.h"

using namespace assets;

namespace {

TEST(TfmCodeTest, ComposesLocationSystemRunningNumberProductAndSuffix) {
    struct Case {
        TfmCodeParts parts;
        QString code;
    };
    const Case cases[] = {
        {{"B1 BYGG 1", "360 Luftbehandling", "01", "JV Vifte", "01", "", true}, "+B1=360.01-JV01T"},
        {{"B1 BYGG 1", "360 Luftbehandling", "01", "JV Vifte", "01", "0042", false},
         "+B1=360.01-JV010042"},
        // A typed location without a blank is taken whole.
        {{"B1", "360", "01", "JV", "01", "", false}, "+B1=360.01-JV01"},
        // A one-letter product code: the blank after it is left out.
        {{"LHT1 LEILIGHET 1", "799 Spesialsystem", "12", "J Pumpe", "3", "", false},
         "+LHT1=799.12-J3"},
        // Short and empty fields give what they hold.
        {{"", "36", "", "J", "", "", false}, "+=36.-J"},
        {{"HA HALL A", "433 Elkraftuttak", "01", "UU Uttak", "07", "9", true}, "+HA=433.01-UU07T"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, ComposeTfmCode(c.parts)) << (c.code).toStdString();
}

TEST(TfmCodeTest, TakesACodeApartSoThatComposingGivesItBack) {
    struct Case {
        QString code;
        QStringList parts;  // location, system, running number, product, type number
    };
    const Case cases[] = {
        {"+B1=360.01-JV01T", {"B1", "360", "01", "JV", "01T"}},
        // The unique suffix comes back with the component's running number.
        {"+B1=360.01-JV010042", {"B1", "360", "01", "JV", "010042"}},
        // A one-letter product code followed by its running number.
        {"+LHT1=799.12-J3", {"LHT1", "799", "12", "J", "3"}},
        {"+HA=433.01-U", {"HA", "433", "01", "U", ""}},
        // Missing separators leave their parts empty.
        {"+B1", {"", "", "", "B", "1"}},
        {"", {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        const TfmCodeParts p = TakeApartTfmCode(c.code);
        EXPECT_EQ(c.parts,
                  (QStringList{p.location, p.system, p.runningNumber, p.product, p.typeNumber}))
            << (c.code).toStdString();
    }
    for (const QString code : {"+B1=360.01-JV01T", "+LHT1=799.12-J3", "+HA=433.01-UU07"})
        EXPECT_EQ(code, ComposeTfmCode(TakeApartTfmCode(code)));
}

TEST(TfmCodeTest, RunningNumberGoesUpByOneKeepingItsWidth) {
    const std::pair<QString, QString> cases[] = {
        {"09", "10"},     {"099", "100"},
        {"99", "100"},    {"01", "02"},
        {"0", "1"},       {"", ""},
        {"0042", "0043"}, {"123456789012345678901234567899", "123456789012345678901234567900"},
    };
    for (const auto& [text, next] : cases) {
        const auto stepped = NextRunningNumber(text);
        ASSERT_TRUE(stepped) << (text).toStdString();
        EXPECT_EQ(next, *stepped) << (text).toStdString();
    }
    for (const QString text : {"abc", "1a", "-1", " 5", "5 ", "1,5", "½"}) {
        const auto stepped = NextRunningNumber(text);
        ASSERT_FALSE(stepped) << (text).toStdString();
        EXPECT_EQ(QStringLiteral("\"%1\" er ikke et helt tall.").arg(text), stepped.error().text);
    }
}

TEST(TfmCodeTest, GroupsMatchTheSystemAndProductTexts) {
    const QStringList subGroups = {"31. SANITÆR", "36. LUFTBEHANDLING", "43. LAVSPENT FORSYNING"};
    struct Case {
        QString system, product;
        int main, sub, cls;
    };
    const Case cases[] = {
        {"360 Luftbehandling", "JV Vifte", 2, 1, 9},
        {"433", "UU", 3, 2, 18},
        // One character: the main group only; a product of one character chooses no class.
        {"3", "J", 2, -1, -1},
        {"", "", -1, -1, -1},
        // Nothing matches: every chooser keeps its selection.
        {"888", "WQ", -1, -1, -1},
    };
    for (const Case& c : cases) {
        const TfmGroupChoice choice =
            MatchTfmGroups(TfmMainGroups(), subGroups, TfmComponentClasses(), c.system, c.product);
        EXPECT_EQ(c.main, choice.mainGroup) << (c.system).toStdString();
        EXPECT_EQ(c.sub, choice.subGroup) << (c.system).toStdString();
        EXPECT_EQ(c.cls, choice.componentClass) << (c.product).toStdString();
    }
    EXPECT_EQ(-1, MatchTfmGroups(TfmMainGroups(), {}, TfmComponentClasses(), "360", "").subGroup);
}

TEST(TfmCodeTest, SearchFindsTheFirstEntryContainingTheTextFromAPlaceOnwithoutWrapping) {
    const QStringList entries = {"360 Luftbehandling", "362 Luftbehandlingsanlegg",
                                 "363 Kanalnett for tilluft", "JV Vifte"};
    struct Case {
        QString text;
        int from, found;
    };
    const Case cases[] = {
        {"luft", 0, 0},
        {"LUFT", 1, 1},
        {"luft", 2, 2},
        {"luft", 3, -1},
        // A remembered place beyond the list starts at the top again.
        {"luft", 9, 0},
        {"vifte", 0, 3},
        {"æøå", 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, FindTfmEntry(entries, c.text, c.from)) << (c.text).toStdString();
}

}  // namespace
