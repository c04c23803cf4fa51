// The postal code window: what it shows for a code, when it looks up, and the register's
// download over a local HTTP server.
#include <QLineEdit>
#include <QPushButton>

#include "CrmWindowsFixture.h"
#include "crm/PostalRegister.h"
#include "crm/ui/PostnummerForm.h"
#include "frame/ConfigStore.h"
#include "frame/WindowRegistry.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace crm;
using namespace crm_ui;

namespace {

// Tab-separated lines: code, place, municipality number, municipality name, and a category letter.
// The cases below show the window's county coming from the municipality number's first two digits,
// and the category text from the letter.
const QByteArray kRegister = QString::fromUtf8(
                                 "0150\tOSLO\t0301\tOSLO\tG\n"
                                 "5003\tBERGEN\t1201\tBERGEN\tB\n"
                                 "6800\tFØRDE\t1432\tFØRDE\tP\n"
                                 "1300\tSANDVIKA\t1301\tGAMMEL KOMMUNE\tK\n"
                                 "9170\tLONGYEARBYEN\t2111\tSVALBARD\tS\n"
                                 "8099\tJAN MAYEN\t2211\tJAN MAYEN\tX\n"
                                 "4444\tINGENSTED\tAB11\tUKJENT\tF\n")
                                 .toUtf8();

class PostnummerFormTest : public CrmWindowsFixture {
  protected:
    // In the order of kRegister's fields, with the county in place of nothing the file holds.
    QStringList Shown() const {
        return {form_.PlaceText(), form_.MunicipalityNumberText(), form_.MunicipalityText(),
                form_.CountyText(), form_.CategoryText()};
    }
    // Writes the download address in the standard section, under the key the window reads.
    void SetServer(const QString& address) {
        ctx_.config().WriteKey(ConfigStore::StandardSection, kPostalDownloadServerKey, address);
    }

    PostnummerForm form_;
};

// Per the cases: county 13 and the letters X and "AB" give an empty field, and code 9998, absent
// from the register, gives "?" in all five. The download button stays hidden because the register
// file exists.
TEST_F(PostnummerFormTest, ShowsTheLineOfACodeAndQuestionMarksForAnUnknownOne) {
    WritePostalRegister(kRegister);
    const struct {
        const char* code;
        QStringList shown;
    } cases[] = {
        {"5003", {"BERGEN", "1201", "BERGEN", "HORDALAND", "Både gateadresse og postboks"}},
        {"6800", {"FØRDE", "1432", "FØRDE", "SOGN OG FJORDANE", "Postboksadresse"}},
        {"1300",
         {"SANDVIKA", "1301", "GAMMEL KOMMUNE", "", "Kunde med eget postnummer"}},  // no county 13
        {"9170", {"LONGYEARBYEN", "2111", "SVALBARD", "SVALBARD", "Serviceboks"}},
        {"8099", {"JAN MAYEN", "2211", "JAN MAYEN", "JAN MAYEN", ""}},  // unknown category
        {"4444", {"INGENSTED", "AB11", "UKJENT", "", "Flere bruksområder (felles)"}},  // no digits
        {"9998", {"?", "?", "?", "?", "?"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ShowWindow("PostnummerForm", QString::fromLatin1(c.code))) << c.code;
        EXPECT_TRUE(form_.isVisible());
        EXPECT_EQ(form_.windowTitle(), "Postnummer");
        EXPECT_EQ(form_.CodeEdit()->text(), c.code);
        EXPECT_EQ(Shown(), c.shown) << c.code;
    }
    EXPECT_FALSE(form_.DownloadButton()->isVisible());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

// ShowCode and edits of the code field both look up, but only when the text has exactly four
// characters. Lookup itself returns false for the five-character code left in the field.
TEST_F(PostnummerFormTest, OnlyAFourCharacterCodeIsLookedUp) {
    WritePostalRegister(kRegister);
    form_.ShowCode("0150");
    EXPECT_EQ(form_.PlaceText(), "OSLO");
    // Typing: three and five characters look nothing up; the fourth does.
    form_.CodeEdit()->setText("500");
    EXPECT_EQ(form_.PlaceText(), "OSLO");
    form_.CodeEdit()->setText("5003");
    EXPECT_EQ(form_.PlaceText(), "BERGEN");
    form_.CodeEdit()->setText("50031");
    EXPECT_EQ(form_.PlaceText(), "BERGEN");
    EXPECT_FALSE(form_.Lookup());
    // Shown with a short code, nothing of an earlier code is left.
    form_.close();
    // A short code blanks all five fields, unlike the "?" an unknown four-character code gets.
    form_.ShowCode("123");
    EXPECT_EQ(Shown(), (QStringList{"", "", "", "", ""}));
    EXPECT_FALSE(form_.DownloadButton()->isVisible());
}

// No register is written here, so the button shows. Without an address it is disabled, the fields
// stay blank rather than "?", and DownloadRegister returns false.
TEST_F(PostnummerFormTest, AMissingRegisterShowsTheDownloadButtonEnabledOnlyWithAServer) {
    form_.ShowCode("5003");
    EXPECT_TRUE(form_.DownloadButton()->isVisible());
    EXPECT_FALSE(form_.DownloadButton()->isEnabled());  // no "PostfilServer"
    EXPECT_EQ(Shown(), (QStringList{"", "", "", "", ""}));
    EXPECT_FALSE(form_.DownloadRegister());

    SetServer("http://nedlasting.example.no/");
    // The button's enabled state is checked again on the next four-character lookup, which picks
    // up the address just written.
    form_.CodeEdit()->setText("0150");
    EXPECT_TRUE(form_.DownloadButton()->isEnabled());

    // The register comes back by other means: the button goes.
    WritePostalRegister(kRegister);
    form_.CodeEdit()->setText("5003");
    EXPECT_FALSE(form_.DownloadButton()->isVisible());
    EXPECT_EQ(form_.PlaceText(), "BERGEN");
}

// The register is fetched from the configured address with "ftp/textfiles/postnummer.txt" added,
// which is why the address ends in "/".
TEST_F(PostnummerFormTest, TheDownloadFetchesTheRegisterHidesTheButtonAndLooksUpAgain) {
    HttpTestServer server;
    // A blank in the server's address is sent as %20.
    server.Put("nedlasting og filer/ftp/textfiles/postnummer.txt", kRegister);
    SetServer(server.Base() + "/nedlasting og filer/");
    form_.ShowCode("6800");
    ASSERT_TRUE(form_.DownloadButton()->isVisible());
    ASSERT_TRUE(form_.DownloadButton()->isEnabled());

    // After the download the register file holds exactly the served bytes, the button is hidden,
    // and 6800 is looked up again without another edit.
    form_.DownloadButton()->click();
    EXPECT_FALSE(form_.DownloadButton()->isVisible());
    EXPECT_EQ(form_.PlaceText(), QString::fromUtf8("FØRDE"));
    EXPECT_EQ(form_.CountyText(), "SOGN OG FJORDANE");
    QFile file(RegisterPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kRegister);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

// The address is the server's base without a path, and the server answers with no register. The
// result is exactly one error message, no register file, and blank fields.
TEST_F(PostnummerFormTest, AFailedDownloadKeepsTheButton) {
    HttpTestServer server;  // holds no register
    SetServer(server.Base());
    form_.ShowCode("5003");
    form_.DownloadButton()->click();
    EXPECT_TRUE(form_.DownloadButton()->isVisible());
    EXPECT_EQ(Messages(), QStringList{"FEIL: Feil i nedlasting av fil"});
    EXPECT_FALSE(QFileInfo::exists(RegisterPath()));
    EXPECT_EQ(Shown(), (QStringList{"", "", "", "", ""}));
}

}  // namespace
