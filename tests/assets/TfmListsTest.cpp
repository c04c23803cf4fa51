// The TFM list files: written with the built-in lists when missing, never overwritten, and
// read from whatever a user's editor left.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include "../frame/TempHome.h"
#include "QStringPrint.h"
#include "ScriptedPrompter.h"
#include "assets/TfmLists.h"
#include "frame/AppContext.h"
#include "platform/TextEncoding.h"

using namespace platform;
using namespace frame;
using namespace assets;

namespace {

class TfmListsTest : public ::testing::Test {
  protected:
    // The company ini is found under the temporary home, so every TfmListPath lies inside it.
    TfmListsTest() : ctx_(std::make_unique<testsupport::ScriptedPrompter>()) {
        ctx_.config().OpenCompanyIni(ctx_.config().FindCompanyIni(home_.WorkDir()));
    }
    static void Write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // ASSERT_TRUE in a void helper ends only the helper. A failed open is recorded as a
        // failure, but the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    TempHome home_;
    AppContext ctx_;
};

TEST_F(TfmListsTest, BuiltInListsBeginAndEndWithTheSystemsOwnRows) {
    struct Case {
        TfmList list;
        QStringList first, last;
    };
    const Case cases[] = {
        {TfmList::Location, {"B1 BYGG 1", "B2 BYGG 2"}, {"K2 KAI 2", "LHT1 LEILIGHET 1"}},
        {TfmList::SystemGroup,
         {"10. LEDIG", "20. LEDIG", "21. GRUNN OG FUNDAMENT"},
         {"80. LEDIG", "90. LEDIG"}},
        {TfmList::System,
         {"210 Grunn og fundamenter, generelt", "213 Gulv på grunn. Spunting, pæling"},
         {"798 Utstyr / enheter", "799 Spesialsystem"}},
        {TfmList::Product,
         {"AB Bjelker, Drager, Dip, Bæring"},
         {"XZ Terminering og tilpasning ..."}},
        {TfmList::Text,
         {"EKSEMPELTEKST, TRYKK PÅ KNAPPEN TIL VENSTRE FOR Å REDIGERE LISTEN"},
         {"EKSEMPELTEKST, TRYKK PÅ KNAPPEN TIL VENSTRE FOR Å REDIGERE LISTEN"}},
    };
    for (const Case& c : cases) {
        const QStringList list = BuiltInTfmList(c.list);
        EXPECT_EQ(c.first, list.mid(0, c.first.size())) << (TfmListFileName(c.list)).toStdString();
        EXPECT_EQ(c.last, list.mid(list.size() - c.last.size()))
            << (TfmListFileName(c.list)).toStdString();
        // A set of the entries is as large as the list only when no entry occurs twice.
        EXPECT_EQ(list.size(), QSet<QString>(list.begin(), list.end()).size()) << "no entry twice";
    }
    EXPECT_EQ(9, BuiltInTfmList(TfmList::Location).size());
    EXPECT_EQ(8, TfmMainGroups().size());
    EXPECT_EQ(23, TfmComponentClasses().size());
    // Every system code and product code belongs to a main group or class of the choosers.
    for (const QString& system : BuiltInTfmList(TfmList::System))
        EXPECT_TRUE(system.at(0).isDigit() && system.at(3) == ' ') << (system).toStdString();
    // Each product has a two-character code, with its blank at index 2. Its first letter must
    // equal the first character of at least one component class.
    for (const QString& product : BuiltInTfmList(TfmList::Product)) {
        EXPECT_EQ(' ', product.at(2)) << (product).toStdString();
        bool classed = false;
        for (const QString& c : TfmComponentClasses())
            classed = classed || c.at(0) == product.at(0);
        EXPECT_TRUE(classed) << (product).toStdString();
    }
}

TEST_F(TfmListsTest, MissingFilesAreWrittenAndExistingOnesNeverOverwritten) {
    // An own system file and an empty text file exist before the missing lists are written.
    Write(TfmListPath(TfmList::System), "999 Vår egen\n");
    Write(TfmListPath(TfmList::Text), "");
    ASSERT_TRUE(WriteMissingTfmLists());
    EXPECT_EQ(QStringList{"999 Vår egen"}, ReadTfmListFile(TfmListPath(TfmList::System)));
    // An empty file counts as existing, so it is left empty.
    EXPECT_EQ(QStringList{}, ReadTfmListFile(TfmListPath(TfmList::Text))) << "empty stays empty";
    for (TfmList list : {TfmList::Location, TfmList::SystemGroup, TfmList::Product})
        EXPECT_EQ(BuiltInTfmList(list), ReadTfmListFile(TfmListPath(list)));
    EXPECT_TRUE(TfmListPath(TfmList::Product).endsWith("/data/tfm/tfm-produkt.txt"))
        << TfmListPath(TfmList::Product).toStdString();
    // A file removed later comes back at the next start.
    QFile::remove(TfmListPath(TfmList::Location));
    ASSERT_TRUE(WriteMissingTfmLists());
    EXPECT_EQ(BuiltInTfmList(TfmList::Location), ReadTfmListFile(TfmListPath(TfmList::Location)));
    EXPECT_EQ(QStringList{"999 Vår egen"}, ReadTfmListFile(TfmListPath(TfmList::System)));
}

TEST_F(TfmListsTest, ListFilesAreReadWhateverTheEditorLeft) {
    const QString path = TfmListPath(TfmList::Location);
    struct Case {
        QByteArray bytes;
        QStringList entries;
    };
    // Blank and whitespace-only lines are dropped, CRLF endings are handled, entries are trimmed,
    // Windows-1252 text is decoded, and a leading UTF-8 byte order mark is not part of the entry.
    const Case cases[] = {
        {"", {}},
        {"\n\n  \r\n", {}},
        {"B1 BYGG 1\r\n\r\nB2 BYGG 2\r\n", {"B1 BYGG 1", "B2 BYGG 2"}},
        // Windows-1252 from an older workstation.
        {EncodeWindows1252("BØ BØLGEBRYTER\nÅS ÅSEN"), {"BØ BØLGEBRYTER", "ÅS ÅSEN"}},
        // A line without a blank is an entry as it stands.
        {"B1\n  K1 KAI 1  \n", {"B1", "K1 KAI 1"}},
        {"\xEF\xBB\xBF"
         "B1 BYGG 1",
         {"B1 BYGG 1"}},
    };
    for (const Case& c : cases) {
        Write(path, c.bytes);
        EXPECT_EQ(c.entries, ReadTfmListFile(path)) << c.bytes.toStdString();
    }
    // A file that does not exist reads as an empty list.
    EXPECT_EQ(QStringList{}, ReadTfmListFile(path + ".mangler"));
}

TEST_F(TfmListsTest, NarrowingKeepsTheEntriesThatBeginAsTheChosenOne) {
    const QStringList groups = BuiltInTfmList(TfmList::SystemGroup);
    // Only the first N characters of the chosen entry are compared. With "3. VVS" and 1 the key is
    // "3", which keeps the ten groups 30 to 39.
    EXPECT_EQ(
        (QStringList{"30. LEDIG", "31. SANITÆR", "32. VARME", "33. BRANNSLOKKING",
                     "34. GASS OG TRYKKLUFT", "35. PROSESSKJØLING", "36. LUFTBEHANDLING",
                     "37. KOMFORTKJØLING", "38. VANNBEHANDLING", "39. ANDRE VVS-INSTALLASJONER"}),
        EntriesStartingAs(groups, "3. VVS", 1));
    const QStringList systems = EntriesStartingAs(BuiltInTfmList(TfmList::System), "36. LUFT", 2);
    ASSERT_FALSE(systems.isEmpty());
    for (const QString& s : systems) EXPECT_TRUE(s.startsWith("36")) << (s).toStdString();
    // When the key is shorter than the part taken, nothing is kept.
    EXPECT_EQ(QStringList{}, EntriesStartingAs(groups, "3", 2)) << "a key shorter than the part";
    // With "8. LEDIG" and 1 the key is "8", and only "80. LEDIG" begins with it.
    EXPECT_EQ(QStringList{"80. LEDIG"}, EntriesStartingAs(groups, "8. LEDIG", 1));
}

}  // namespace
