// Pictures of the TFM code window and the certificate list and window with demo-like rows, for
// looking at them: written when VARLOKKEN_RENDER_DIR names a folder, skipped otherwise.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "AssetsWindowsFixture.h"
#include "ui/DetailSlider.h"

namespace {

class AssetsWindowsRenderTest : public AssetsWindowsFixture {};

TEST_F(AssetsWindowsRenderTest, TfmWindowCertificateListAndCertificateWindow) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    // Without the folder variable, the test is skipped and no pictures are written.
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    tfm_.show();
    tfm_.location()->setEditText("B1 BYGG 1");
    tfm_.product()->setEditText("JV Vifter");
    tfm_.system()->setEditText("360 Luftbehandling, generelt");
    tfm_.text()->setEditText("Avtrekksvifte tak, nord");
    // Each click adds the composed line to the marking list. The second line differs in its
    // running number, product and text.
    tfm_.findChild<QPushButton*>("add")->click();
    tfm_.runningNumber()->setText("02");
    tfm_.product()->setEditText("JP Pumper");
    tfm_.text()->setEditText("Sirkulasjonspumpe varme");
    tfm_.findChild<QPushButton*>("add")->click();
    tfm_.markingList()->setCurrentRow(0);
    // Pending events are processed so that the grab shows the latest state.
    QApplication::processEvents();
    EXPECT_TRUE(tfm_.grab().save(folder + "/tfm.png"));

    // The expiries lie 10, -12, 3650 and 530 days from today: one critical, one expired and two
    // far off.
    AddCertificate("BK-20419", 10, 7, "Byggkort");
    AddCertificate("VA-5521", -12, 8, "Varmtarbeidssertifikat");
    AddCertificate("FB-1187", 3650, 7, "Fagbrev");
    AddCertificate("HMS-2290", 530, 8, "HMS-kurs");
    Exec(
        "UPDATE certificate SET certclass='Rørlegger', sum=0, object_text='Fornyes før neste "
        "prosjekt' WHERE certkey='BK-20419'");
    // A plain filled image is saved under the home, and its path is stored on BK-20419.
    QImage card(180, 120, QImage::Format_RGB32);
    card.fill(QColor(250, 200, 40));
    const QString picture = home_.WorkDir() + "/byggkort.png";
    ASSERT_TRUE(card.save(picture));
    Exec("UPDATE certificate SET picture='" + picture + "' WHERE certkey='BK-20419'");
    certificateList_.show();
    // "Vis alle" brings in the rows that fall outside the critical filter.
    certificateList_.Command("Vis alle")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(certificateList_.grab().save(folder + "/certificate-list.png"));
    // Locating the row makes BK-20419 the record that the data window shows.
    ASSERT_TRUE(dm_.CertificateTable().Locate("certkey", "BK-20419"));
    certificateData_.show();
    certificateData_.detailSlider()->SetLevel(1);
    certificateData_.adjustSize();
    QApplication::processEvents();
    EXPECT_TRUE(certificateData_.grab().save(folder + "/certificate-data.png"));
}

}  // namespace
