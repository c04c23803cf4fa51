// Pictures of the document and ledger windows on the demo company, for looking at them as a
// user sees them: `varlokken-admin demo` fills the test's schema, the program's subsystems are
// made, and each window is shown by name on a demo record and written to a PNG in the folder
// VARLOKKEN_RENDER_DIR names. Skipped without it.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

#include "../frame/TempHome.h"
#include "AppTestSupport.h"
#include "ModuleTest.h"
#include "app/ui/ProgramModules.h"
#include "frame/WindowRegistry.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace app_ui;

namespace {

// The program's own folders (the TFM window writes its list files) in a temporary home.
struct DemoRenderHome {
    TempHome tempHome_;
};

class DemoWindowsRenderTest : protected DemoRenderHome, public testsupport::ModuleTest {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    // `varlokken-admin demo` on this test's schema, in a home of its own.
    bool LoadDemo() {
        const testsupport::ServerParams& s = db_.server();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("APPDATA", home_.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home_.path());
        p.start(
            VARLOKKEN_ADMIN,
            {"--socket", QString::fromStdString(s.socket), "--user", QString::fromStdString(s.user),
             "--password", QString::fromStdString(s.password), "--database", Schema(), "demo"});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }

    // Puts the table on its row matching `condition` (every row shown first).
    void StandOn(Table& table, const QString& condition) {
        ASSERT_TRUE(table.SetFilterSql(condition));
        if (!table.IsActive()) {
            ASSERT_TRUE(dm_.OpenTableWithRights(table, false, false));
        }
        ASSERT_FALSE(table.IsEmpty()) << condition.toStdString();
    }

    // Shows the window by name and writes each visible top-level window to a PNG.
    void Render(const QString& name, const QString& file) {
        ShowWindow(name);
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowTitle().isEmpty()) continue;
            w->grab().save(QDir(folder_).filePath(file + ".png"));
            w->close();
        }
    }

    QTemporaryDir home_;
    QString folder_ = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
};

TEST_F(DemoWindowsRenderTest, DocumentsAndLedger) {
    if (folder_.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    ASSERT_TRUE(LoadDemo());
    ProgramModules modules(dm_, nullptr);
    ASSERT_TRUE(dm_.OpenLookups());

    StandOn(dm_.InvoiceTable(), QString());
    Render("InvoiceListForm", "demo-invoice-list");
    StandOn(dm_.InvoiceTable(), "status='Purring'");
    Render("InvoiceDataForm", "demo-invoice-window");
    StandOn(dm_.OfferTable(), "status='Utsendt'");
    Render("OfferDataForm", "demo-offer-window");
    StandOn(dm_.POTable(), "status='Bestilt'");
    Render("PODataForm", "demo-po-window");
    StandOn(dm_.POTable(), QString());
    Render("POListForm", "demo-po-list");
    StandOn(dm_.EntriesTable(), QString());
    Render("EntriesListForm", "demo-entries-list");
    Render("EntriesDataForm", "demo-entry-window");
    StandOn(dm_.AccountTable(), QString());
    Render("AccountListForm", "demo-account-list");
}

TEST_F(DemoWindowsRenderTest, CertificatesAndTfmCodes) {
    if (folder_.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    ASSERT_TRUE(LoadDemo());
    ProgramModules modules(dm_, nullptr);
    ASSERT_TRUE(dm_.OpenLookups());
    // The list opens on "Kritiske": the expired certificate and the one expiring soon.
    Render("CertificateListForm", "demo-certificate-list");
    EXPECT_EQ(2, dm_.CertificateTable().RecordCount());
    StandOn(dm_.CertificateTable(), "certtype='Bankgaranti'");
    Render("CertificateDataForm", "demo-certificate-window");
    Render("TFMForm", "demo-tfm");
}

TEST_F(DemoWindowsRenderTest, NewsAndBanners) {
    if (folder_.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    ASSERT_TRUE(LoadDemo());
    ProgramModules modules(dm_, nullptr);
    ASSERT_TRUE(dm_.OpenLookups());

    Render("NewsListForm", "demo-news-list");
    StandOn(dm_.NewsTable(), "rwx_all=5 AND status=1");
    Render("NewsDataForm", "demo-news-window");
    StandOn(dm_.BannerTable(), QString());
    Render("BannerListForm", "demo-banner-list");
    Render("BannerDataForm", "demo-banner-window");
}

}  // namespace
