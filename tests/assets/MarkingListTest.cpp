// The marking list file: its lines, their split and a failed save that leaves the old file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../frame/TempHome.h"
#include "QStringPrint.h"
#include "ScriptedPrompter.h"
#include "assets/MarkingList.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace assets;

namespace {

// The prompter is kept as a raw pointer while the context owns it. It is declared before ctx_, so
// it is set before the context takes it. The home comes first so that its work folder exists when
// the company ini is looked up.
class MarkingListTest : public ::testing::Test {
  protected:
    MarkingListTest()
        : prompter_(new testsupport::ScriptedPrompter), ctx_(std::unique_ptr<Prompter>(prompter_)) {
        ctx_.config().OpenCompanyIni(ctx_.config().FindCompanyIni(home_.WorkDir()));
    }
    TempHome home_;
    testsupport::ScriptedPrompter* prompter_;
    AppContext ctx_;
};

// The split happens only at the first comma: later commas stay in the text, and a line without a
// comma is all code.
TEST_F(MarkingListTest, ALineIsSplitAtItsFirstComma) {
    const std::tuple<QString, QString, QString> cases[] = {
        {"+B1=360.01-JV01T,Vifte tak", "+B1=360.01-JV01T", "Vifte tak"},
        {"+B1=360.01-JV01,Vifte, tak, nord", "+B1=360.01-JV01", "Vifte, tak, nord"},
        {"+B1=360.01-JV01,", "+B1=360.01-JV01", ""},
        // Without a comma the line is all code.
        {"+B1=360.01-JV01", "+B1=360.01-JV01", ""},
        {",bare tekst", "", "bare tekst"},
    };
    for (const auto& [line, code, text] : cases) {
        const auto [c, t] = SplitMarkingLine(line);
        EXPECT_EQ(code, c) << (line).toStdString();
        EXPECT_EQ(text, t) << (line).toStdString();
    }
    // Joining with a comma rebuilds the first case's line unchanged.
    EXPECT_EQ("+B1=360.01-JV01T,Vifte tak", MarkingLine("+B1=360.01-JV01T", "Vifte tak"));
}

TEST_F(MarkingListTest, SavedLinesOpenAgainAndTheDialogsStartInTheTfmFolder) {
    EXPECT_TRUE(MarkingListProposal().endsWith("/data/tfm/tfm-liste.csv"))
        << (MarkingListProposal()).toStdString();
    EXPECT_EQ("Komma Separert fil (*.csv);;Alle filer (*)", MarkingListFilter());
    const QString path = home_.WorkDir() + "/merker.csv";
    // The ÆØÅ line checks that non-ASCII text survives a save and a read.
    const QStringList lines = {"+B1=360.01-JV01T,Vifte tak", "+HA=433.01-UU07,Uttak ÆØÅ"};
    ASSERT_TRUE(SaveMarkingList(path, lines));
    const auto [read, back] = OpenMarkingList(path);
    EXPECT_TRUE(read);
    EXPECT_EQ(lines, back);
    // A save into a folder that does not exist fails with its message; nothing is written.
    EXPECT_FALSE(SaveMarkingList(home_.WorkDir() + "/mangler/merker.csv", lines));
    ASSERT_EQ(1u, prompter_->messages().size());
    EXPECT_TRUE(prompter_->messages().front().startsWith("FEIL"))
        << prompter_->messages().front().toStdString();
    EXPECT_FALSE(QFile::exists(home_.WorkDir() + "/mangler/merker.csv"));
    // Opening a missing file reports failure and gives an empty list.
    const auto [missing, none] = OpenMarkingList(home_.WorkDir() + "/ingen.csv");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(none.isEmpty());
}

}  // namespace
