// The postal register file: robust reading, the lookup window's texts, the file read once
// and again when it changes, and the download address.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "ScriptedPrompter.h"
#include "crm/CrmModule.h"
#include "crm/PostalPlace.h"
#include "crm/PostalRegister.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "platform/TextEncoding.h"

using namespace platform;
using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace {

// Each test gets its own temporary folder as the import folder, so the register file lives there
// and goes away with the test. The prompter records messages instead of showing them.
class PostalRegisterTest : public ::testing::Test {
  protected:
    PostalRegisterTest()
        : prompter_(new testsupport::ScriptedPrompter), ctx_(std::unique_ptr<Prompter>(prompter_)) {
        // Logging is on so the missing-register test can count log lines.
        ctx_.log().SetLoggingOn(true);
        // The register path is derived from the import folder, so pointing that folder at folder_
        // keeps each test to its own file.
        ctx_.config().SetFolderPath(QStringLiteral("import"), folder_.path());
    }

    QString RegisterFile() const { return folder_.path() + QStringLiteral("/postnummer.txt"); }
    // QFile closes when it leaves scope, so the bytes are on disk before the next lookup.
    void WriteRegister(const QByteArray& bytes) {
        QFile f(RegisterFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    testsupport::ScriptedPrompter* prompter_;
    AppContext ctx_;
    QTemporaryDir folder_;
    DataModule dm_;
    // crm_ is built from dm_, which is declared above it and so is constructed first.
    CrmModule crm_{dm_};
};

TEST_F(PostalRegisterTest, TheFileLiesInTheImportFolder) {
    EXPECT_EQ(PostalRegisterPath(), folder_.path() + QStringLiteral("/postnummer.txt"));
}

TEST_F(PostalRegisterTest, OddLinesAreReadWithoutHarm) {
    // Each line tests one oddity named beside it. None of them may stop the reading or bring up a
    // message.
    WriteRegister(
        QByteArray("0001\tOSLO\t0301\tOSLO\tP\n"
                   "\n"
                   "12\n"                                    // too short: skipped
                   "0150\tOSLO\t0301\tOSLO\tG\r\n"           // CR LF
                   "0150\tANDRE\t0301\tOSLO\tG\n"            // the first line of a code wins
                   "1300\tSANDVIKA\n"                        // fields missing
                   "2000\n"                                  // a code only
                   "2001LILLESTRØM\n"                        // no tab: no place
                   "5003\t  BERGEN  \t1201\tBERGEN\tB\tX\n"  // blanks and a fifth tab
                   "9999\tSISTE"));                          // no line end at the end
    // Traced: 0150 gives OSLO because the first line of a code wins over ANDRE, and 5003 is
    // trimmed of its blanks. 9999 is read although the file ends without a line break. 2001 has no
    // tab and so no place. 015 and 01500 find nothing even though 0150 exists.
    const struct {
        const char* code;
        const char* place;
    } cases[] = {
        {"0001", "OSLO"}, {"0150", "OSLO"},   {"1300", "SANDVIKA"}, {"2000", ""},
        {"2001", ""},     {"5003", "BERGEN"}, {"9999", "SISTE"},    {"12", ""},
        {"0002", ""},     {"015", ""},        {"01500", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookupPostalPlace(c.code), QString::fromUtf8(c.place)) << c.code;

    const PostalLookupResult r = LookupPostalCode("5003");
    EXPECT_EQ(r.status, PostalStatus::Found);
    EXPECT_EQ(r.municipalityNumber, "1201");
    EXPECT_EQ(r.category, "");  // "B\tX" is no category code
    // No odd line brings a message to the prompter.
    EXPECT_TRUE(prompter_->messages().empty());
}

TEST_F(PostalRegisterTest, Windows1252AndUtf8FilesReadTheSame) {
    const QString line = QString::fromUtf8(
        "7011\tTRONDHEIM\t1601\tTRONDHEIM\tG\n"
        "9008\tTROMSØ\t1902\tTROMSØ\tG\n"
        "4306\tSANDNES\t1102\tSANDNES\tG\n");
    // The three byte forms differ in length: Ø takes one byte in Windows-1252 and two in UTF-8,
    // and the byte order mark adds three more. So each write changes the file size.
    const QByteArray encodings[] = {platform::EncodeWindows1252(line), line.toUtf8(),
                                    QByteArray("\xEF\xBB\xBF") + line.toUtf8()};
    for (const QByteArray& bytes : encodings) {
        WriteRegister(bytes);  // each of a size of its own: read again
        EXPECT_EQ(LookupPostalPlace("9008"), QString::fromUtf8("TROMSØ"));
        // The county follows the first two digits of the municipality number, here 19 from 1902.
        EXPECT_EQ(LookupPostalCode("9008").county, "TROMS");
        EXPECT_EQ(LookupPostalPlace("7011"), "TRONDHEIM");
    }
}

TEST_F(PostalRegisterTest, TheWindowShowsCountyAndCategoryTexts) {
    // There is one line per category letter, plus X with no text. AB01 is a municipality number
    // that is not digits, and 1301 has a prefix that names no county.
    WriteRegister(
        QByteArray("0150\tOSLO\t0301\tOSLO\tG\n"
                   "0001\tOSLO\t0301\tOSLO\tK\n"
                   "1300\tSTED\t1301\tKOMMUNE\tS\n"
                   "1500\tSTED\tAB01\tKOMMUNE\tF\n"
                   "2400\tSTED\t2401\tKOMMUNE\tX\n"
                   "2300\tSTED\t2301\tKOMMUNE\tP\n"));
    const struct {
        const char* code;
        const char* county;
        const char* category;
    } cases[] = {
        {"0150", "OSLO", "Gateadresse"},
        {"0001", "OSLO", "Kunde med eget postnummer"},
        {"1300", "", "Serviceboks"},  // 13 names no county
        {"1500", "", "Flere bruksområder (felles)"},
        {"2400", "", ""},
        {"2300", "KONTINENTALSOKKELEN", "Postboksadresse"},
    };
    for (const auto& c : cases) {
        const PostalLookupResult r = LookupPostalCode(c.code);
        // Four-character codes are looked up whether or not a line has them.
        EXPECT_TRUE(r.lookedUp);
        EXPECT_EQ(r.county, QString::fromUtf8(c.county)) << c.code;
        EXPECT_EQ(r.category, QString::fromUtf8(c.category)) << c.code;
    }

    // A code on no line shows "?" everywhere; three or five characters are not looked up.
    const PostalLookupResult missing = LookupPostalCode("8888");
    EXPECT_EQ(missing.status, PostalStatus::NotFound);
    // Every text field of a missing code reads "?", while LookupPostalPlace gives an empty text
    // for the same case.
    for (const QString& s : {missing.place, missing.municipalityNumber, missing.municipality,
                             missing.county, missing.category})
        EXPECT_EQ(s, "?");
    EXPECT_FALSE(LookupPostalCode("015").lookedUp);
    EXPECT_FALSE(LookupPostalCode("01500").lookedUp);

    // Prefixes 01, 12 and 15 name counties, while 00 and 24 do not. A number shorter than two
    // characters, empty or not made of digits gives an empty name.
    const struct {
        const char* number;
        const char* county;
    } counties[] = {{"0101", "ØSTFOLD"},
                    {"1201", "HORDALAND"},
                    {"1502", "MØRE OG ROMSDAL"},
                    {"0001", ""},
                    {"2401", ""},
                    {"9", ""},
                    {"", ""},
                    {"x1", ""}};
    for (const auto& c : counties)
        EXPECT_EQ(CountyName(c.number), QString::fromUtf8(c.county)) << c.number;
}

TEST_F(PostalRegisterTest, AHundredThousandLinesAreReadOnceAndAgainWhenTheFileChanges) {
    QByteArray bytes;
    bytes.reserve(100000 * 40);
    // i % 10000 padded to four digits repeats each code ten times. The first time a code appears,
    // i equals the code, so 0000 gives "STED 0" and 9999 gives "STED 9999".
    for (int i = 0; i < 100000; ++i) {
        // Codes 0000-9999 ten times over; only the first of each counts.
        const QByteArray code = QByteArray::number(i % 10000).rightJustified(4, '0');
        bytes += code + "\tSTED " + QByteArray::number(i) + "\t0301\tKOMMUNE\tG\n";
    }
    WriteRegister(bytes);
    EXPECT_EQ(LookupPostalPlace("0000"), "STED 0");
    EXPECT_EQ(LookupPostalPlace("9999"), "STED 9999");
    // Size counts codes, not lines: 100000 lines give 10000 entries because later duplicates are
    // dropped.
    EXPECT_EQ(crm_.postalRegister().Size(), 10000);

    // Another register replaces it (written beside it and renamed over, as a download does).
    const QString next = folder_.path() + QStringLiteral("/postnummer.txt.part");
    {
        QFile f(next);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("9999\tNY PLASS\t0301\tKOMMUNE\tG\n");
    }
    // QFile::rename fails when the target exists, so the old file is removed first.
    ASSERT_TRUE(QFile::remove(RegisterFile()));
    ASSERT_TRUE(QFile::rename(next, RegisterFile()));
    // The lookup notices the changed file and reads it again.
    EXPECT_EQ(LookupPostalPlace("9999"), "NY PLASS");
    // The new register replaces the old one entirely, so codes found only in the old file are
    // gone.
    EXPECT_EQ(LookupPostalPlace("0000"), "");
}

TEST_F(PostalRegisterTest, AMissingFileIsReportedByTheLookupNotShown) {
    // A missing file gives an empty place rather than an error.
    EXPECT_EQ(LookupPostalPlace("0150"), "");
    const PostalLookupResult r = LookupPostalCode("0150");
    EXPECT_EQ(r.status, PostalStatus::RegisterMissing);  // the window shows "Last ned postfil"
    EXPECT_TRUE(r.place.isEmpty());
    EXPECT_FALSE(crm_.postalRegister().Available());
    // The missing file brings up no message; the lookup window learns of it through the status
    // instead.
    EXPECT_TRUE(prompter_->messages().empty());
    // Logged once, not at every lookup.
    int logged = 0;
    // Two lookups ran above, yet the register wrote its log line only once.
    for (const QString& line : ctx_.log().Lines()) logged += line.contains("postnummerregisteret");
    EXPECT_EQ(logged, 1);

    // Once downloaded it is found.
    WriteRegister("0150\tOSLO\t0301\tOSLO\tG\n");
    // Available turns true as soon as the file exists, with no new module.
    EXPECT_TRUE(crm_.postalRegister().Available());
    EXPECT_EQ(LookupPostalPlace("0150"), "OSLO");
}

TEST_F(PostalRegisterTest, TheDownloadAddressIsACompanySetting) {
    // An empty or blank server setting gives no address. A trailing slash on the server is dropped
    // before the fixed path is added. Blanks in the server part are kept as written.
    const struct {
        const char* server;
        const char* address;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"http://nedlasting.example.no",
         "http://nedlasting.example.no/ftp/textfiles/postnummer.txt"},
        {"http://nedlasting.example.no/",
         "http://nedlasting.example.no/ftp/textfiles/postnummer.txt"},
        {"http://127.0.0.1:8080/sti med blank",
         "http://127.0.0.1:8080/sti med blank/ftp/textfiles/postnummer.txt"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same key in the standard section, so no earlier case carries
        // into the next.
        ctx_.config().WriteKey(ConfigStore::StandardSection, kPostalDownloadServerKey,
                               QString::fromUtf8(c.server));
        EXPECT_EQ(PostalDownloadAddress(), QString::fromUtf8(c.address)) << c.server;
    }
}

}  // namespace
