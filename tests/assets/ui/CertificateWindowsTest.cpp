// The certificate list and window through their own commands: "Kritiske" when shown, every
// filter button, the search through the connection's quoting, the order by a title, a new
// certificate, the expiry check and the picture.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QTableView>

#include "AssetsWindowsFixture.h"
#include "frame/WindowRegistry.h"
#include "ui/DbDateEdit.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbTextCombo.h"

using namespace ui;

namespace {

// Six rows expire -3, 5, 14, 400 and 200 days from today, plus one with no expiry. The holders are
// users 7 and 8.
class CertificateWindowsTest : public AssetsWindowsFixture {
  protected:
    void SetUp() override {
        AddCertificate("UTLØPT", -3, 7, "Byggkort");
        AddCertificate("SNART", 5, 8, "Varmtarbeidssertifikat");
        AddCertificate("OM-14", 14, 7, "Fagbrev");
        AddCertificate("LANGT", 400, 8, "Byggkort");
        AddCertificate("O'BRIEN", 200, 8, "Sveisesertifikat");
        AddCertificate("UDATERT", 9999, 7, "Kurs");
    }
    void Run(const char* command) {
        certificateList_.Command(QString::fromUtf8(command))->trigger();
    }
    QString Pressed() const {
        // The result is empty when no filter button is pressed.
        return certificateList_.PressedFilter() ? certificateList_.PressedFilter()->text()
                                                : QString();
    }
    Table& Certificates() { return dm_.CertificateTable(); }
};

TEST_F(CertificateWindowsTest, ShownTheListHoldsTheCriticalOnesWithKritiskePressed) {
    ASSERT_TRUE(ShowWindow("CertificateListForm"));
    EXPECT_EQ("Sertifikat", certificateList_.windowTitle());
    EXPECT_EQ("Kritiske", Pressed());
    // Only the -3 and 5 day rows lie before today + 14. OM-14 falls exactly on the limit and is
    // left out.
    EXPECT_EQ((QStringList{"UTLØPT", "SNART"}), Column(Certificates(), "certkey"));
    EXPECT_EQ((QStringList{"Kari Nordmann", "Ola Hansen"}), Column(Certificates(), kCertOwnerName));
    // AddCertificate gives every row company 4 and issuer 3, so the current row shows those names.
    EXPECT_EQ("Sandnes Byggevarer AS", Certificates().AsString(kCertCompanyName));
    EXPECT_EQ("Nidaros Elektro AS", Certificates().AsString(kCertifierName));
    QStringList titles;
    for (int c = 0; c < certificateList_.model()->columnCount(); ++c)
        titles << certificateList_.model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ((QStringList{"Eier", "Firma", "Type", "Klasse", "Utgår", "Utsteder", "Nr."}), titles);
}

TEST_F(CertificateWindowsTest, EachFilterButtonReplacesTheWholeFilter) {
    certificateList_.show();
    struct Case {
        const char* button;
        QStringList keys;
    };
    // The expected lists use today as the limit. Valid excludes the expired and undated rows, and
    // Mine keeps owner 7.
    const Case cases[] = {
        {"Gyldige", {"SNART", "OM-14", "O'BRIEN", "LANGT"}},
        // Without an expiry date first, as the order by expiry puts it.
        {"Mine", {"UDATERT", "UTLØPT", "OM-14"}},
        {"Byggkort", {"UTLØPT", "LANGT"}},
        {"Kritiske", {"UTLØPT", "SNART"}},
        {"Vis alle", {"UDATERT", "UTLØPT", "SNART", "OM-14", "O'BRIEN", "LANGT"}},
    };
    for (const Case& c : cases) {
        Run(c.button);
        EXPECT_EQ(c.keys, Column(Certificates(), "certkey")) << c.button;
        EXPECT_EQ(c.button, Pressed());
    }
    EXPECT_EQ("Gyldige sertifikat", certificateList_.Command("Gyldige")->toolTip());
    EXPECT_EQ("Mine sertifikater", certificateList_.Command("Mine")->toolTip());
    // No filter button leads to any message.
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

TEST_F(CertificateWindowsTest, FilterSearchesTypeAndNumberQuotedAndAnEmptyAnswerLeavesTheList) {
    certificateList_.show();
    // The queued answer goes to the input that "Filter" asks for. A lone quote finds only O'BRIEN.
    prompter_->Input("'");
    Run("Filter");
    EXPECT_EQ(QStringList{"O'BRIEN"}, Column(Certificates(), "certkey"));
    EXPECT_EQ("Filter", Pressed());
    // The type "Varmtarbeidssertifikat" is found from lowercase text.
    prompter_->Input("varmtarbeid");
    Run("Filter");
    EXPECT_EQ(QStringList{"SNART"}, Column(Certificates(), "certkey"));
    Run("Byggkort");
    // A cancelled input leaves both the Byggkort rows and its pressed button.
    prompter_->CancelInput();
    Run("Filter");
    EXPECT_EQ((QStringList{"UTLØPT", "LANGT"}), Column(Certificates(), "certkey"));
    EXPECT_EQ("Byggkort", Pressed()) << "the button of the filter still set";
    // The text is searched as plain text, so it matches nothing and raises no message.
    prompter_->Input("') OR 1=1 OR ('");
    Run("Filter");
    EXPECT_TRUE(Column(Certificates(), "certkey").isEmpty());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

TEST_F(CertificateWindowsTest, ATitleClickOrdersByTheColumnAndTheNamesByTheirKeys) {
    certificateList_.show();
    Run("Vis alle");
    // The Eier column sorts by the owner id, not by the name. A second click on the same title
    // reverses the order.
    certificateList_.model()->RequestSort(0);
    EXPECT_EQ("certowner", Certificates().Order());
    certificateList_.model()->RequestSort(0);
    EXPECT_EQ("certowner DESC", Certificates().Order());
    certificateList_.model()->RequestSort(5);
    EXPECT_EQ("certifier", Certificates().Order());
    // The Nr. column sorts by key, in plain alphabetical order.
    certificateList_.model()->RequestSort(6);
    EXPECT_EQ((QStringList{"LANGT", "O'BRIEN", "OM-14", "SNART", "UDATERT", "UTLØPT"}),
              Column(Certificates(), "certkey"));
}

TEST_F(CertificateWindowsTest, ANewCertificateIsTypedAndAnExpiryBeforeItsIssueIsRefused) {
    certificateList_.show();
    // While the new row is edited, "Ny" is off in both windows and "Lagre" is on.
    Run("Ny");
    ASSERT_TRUE(certificateData_.isVisible());
    EXPECT_EQ("Seritfikatdata", certificateData_.windowTitle());
    EXPECT_FALSE(certificateList_.Command("Ny")->isEnabled()) << "while the row is edited";
    EXPECT_FALSE(certificateData_.Command("Ny")->isEnabled());
    EXPECT_TRUE(certificateData_.Command("Lagre")->isEnabled());
    auto* type = certificateData_.Field<DbTextCombo>("certtype");
    EXPECT_EQ(CertificateTypes(), type->Entries());
    EXPECT_EQ(17, type->Entries().size());
    EXPECT_TRUE(type->SetUserText("Sveisesertifikat"));
    certificateData_.Field<DbLineEdit>("certkey")->SetUserText("SV-77");
    EXPECT_TRUE(certificateData_.Field<DbLookupCombo>("certowner")->ChooseKey("7"));
    EXPECT_TRUE(certificateData_.Field<DbLookupCombo>("certifier")->ChooseKey("3"));
    const QDate today = QDate::currentDate();
    certificateData_.Field<DbDateEdit>("date_renewed")->SetUserDate(today);
    // Renewed today with an expiry of yesterday, the row is refused with one message. Nothing is
    // written, and the typed values stay in edit.
    certificateData_.Field<DbDateEdit>("date_expire")->SetUserDate(today.addDays(-1));
    EXPECT_FALSE(certificateData_.Save());
    ASSERT_EQ(1, Messages().size());
    EXPECT_TRUE(Messages().front().contains("er før utstedelsesdato"))
        << Messages().front().toStdString();
    EXPECT_EQ("0", Scalar("SELECT COUNT(*) FROM certificate WHERE certkey='SV-77'"));
    EXPECT_TRUE(Certificates().IsEditing()) << "the typed values stay";
    // An expiry 10 days on passes the check. The saved columns are read back joined with '|'.
    certificateData_.Field<DbDateEdit>("date_expire")->SetUserDate(today.addDays(10));
    EXPECT_TRUE(certificateData_.Save());
    EXPECT_EQ("Sveisesertifikat|7|3|" + today.addDays(10).toString(Qt::ISODate).toStdString(),
              Scalar("SELECT CONCAT_WS('|', certtype, certowner, certifier, date_expire) FROM "
                     "certificate WHERE certkey='SV-77'"));
    EXPECT_TRUE(certificateList_.Command("Ny")->isEnabled());
    EXPECT_FALSE(certificateData_.Command("Lagre")->isEnabled());
    Run("Kritiske");
    // Ten days lies before today + 14, so the new row is critical.
    EXPECT_TRUE(Column(Certificates(), "certkey").contains("SV-77")) << "found by Kritiske";
}

TEST_F(CertificateWindowsTest, ThePictureIsChosenBesideBildefilAndShown) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = home_.WorkDir() + "/kort.png";
    ASSERT_TRUE(image.save(path));
    certificateList_.show();
    // After "Vis alle" the current row is UDATERT, which comes first because it has no expiry. The
    // save therefore writes its picture.
    Run("Vis alle");
    certificateData_.show();
    EXPECT_EQ("Ingen bilde", certificateData_.picture()->text());
    // The queued path answers the file chooser that ChoosePicture opens.
    prompter_->OpenFile(path);
    certificateData_.ChoosePicture();
    EXPECT_EQ(path, certificateData_.Field<DbLineEdit>("picture")->text());
    EXPECT_FALSE(certificateData_.picture()->pixmap().isNull());
    EXPECT_TRUE(certificateData_.Save());
    EXPECT_EQ(path.toStdString(),
              Scalar("SELECT picture FROM certificate WHERE certkey='UDATERT'"));
    // A path to no file shows the "Finner ikke bildet" text instead of a picture.
    certificateData_.Field<DbLineEdit>("picture")->SetUserText("finnes-ikke.png");
    EXPECT_EQ("Finner ikke bildet", certificateData_.picture()->text());
    // A cancelled choice changes nothing.
    prompter_->OpenFile("");
    certificateData_.ChoosePicture();
    EXPECT_EQ("finnes-ikke.png", certificateData_.Field<DbLineEdit>("picture")->text());
}

}  // namespace
