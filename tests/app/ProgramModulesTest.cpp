// The subsystems the program makes at its start: their rules are installed, each window is
// there by its name, the main window's buttons show them, and all is gone with the modules.
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "../frame/TempHome.h"
#include "AppTestSupport.h"
#include "ModuleTest.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProgramModules.h"
#include "crm/CrmModule.h"
#include "frame/WindowRegistry.h"
#include "products/ProductRules.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace crm;
using namespace products;
using namespace app_ui;

namespace {

const QStringList kWindows = {
    "PostnummerForm",  "CompanyListForm", "CompanyDataForm",     "ContactListForm",
    "ContactDataForm", "ProductListForm", "ProductDataForm",     "ProductTecDataForm",
    "MailSetupForm",   "TFMForm",         "CertificateListForm", "CertificateDataForm",
    "NewsListForm",    "NewsDataForm",    "BannerListForm",      "BannerDataForm",
    "KalkulatorForm",  "BrowserForm",     "BrowserSettingsForm", "SystemInfoForm"};

struct ProgramModulesHome {
    TempHome home_;
};

class ProgramModulesTest : protected ProgramModulesHome, public testsupport::ModuleTest {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    // The visible window whose caption starts with the text.
    static QWidget* ShownWindow(const QString& caption) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().startsWith(caption)) return w;
        return nullptr;
    }
};

TEST_F(ProgramModulesTest, TheMainWindowsButtonsShowTheRegistersWindows) {
    Exec("INSERT INTO company (companyname) VALUES ('Fjordkraft Elektro AS')");
    Exec("INSERT INTO contact (realname, companyid) VALUES ('Kari Nordmann', 1)");
    Exec("INSERT INTO product (productcode, producttext) VALUES ('1001', 'Kabel 3x2,5')");
    MainWindow main;
    main.RunShowSequence();
    {
        ProgramModules modules(dm_, &main);
        for (const QString& name : kWindows)
            EXPECT_TRUE(IsWindowRegistered(name)) << name.toStdString();
        // The subsystems' rules are installed, the products' after the companies'.
        ASSERT_TRUE(CrmModule::HasCurrent());
        ASSERT_NE(ProductRules::Current(), nullptr);

        const struct {
            QString button, caption;
        } cases[] = {{"Fir&maer", "Firmaer"},        {"&Kontakter", "Kontaktliste"},
                     {"&Vareregister", "Vareliste"}, {"TFM", "Sevrante TFM-system"},
                     {"Sertifikater", "Sertifikat"}, {"&Nyheter", "Nyheter"},
                     {"&Reklame", "Reklame"},        {"Kalkulator", "Kalkulator"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button.toStdString());
            ASSERT_NE(main.Button(c.button), nullptr);
            main.Button(c.button)->click();
            QWidget* shown = ShownWindow(c.caption);
            ASSERT_NE(shown, nullptr);
            shown->close();
        }
        // "Oppsett" › "Epost": the mail setup without its receiving pages.
        main.Action("Epost")->trigger();
        QWidget* setup = ShownWindow("Epost oppsett");
        ASSERT_NE(setup, nullptr);
        auto* pages = setup->findChild<QTabWidget*>();
        ASSERT_NE(pages, nullptr);
        EXPECT_TRUE(pages->isTabVisible(0) && pages->isTabVisible(1));
        EXPECT_FALSE(pages->isTabVisible(2) || pages->isTabVisible(3));
        setup->close();
        // "Nytt firma" of the new-record row: the company list's "Ny" and the company window.
        main.Button("Nytt firma")->click();
        EXPECT_TRUE(dm_.CompanyTable().State() == DatasetState::Insert);
        EXPECT_NE(ShownWindow("Firmadata"), nullptr);
        dm_.CompanyTable().Cancel();
        EXPECT_TRUE(prompter_->messages().empty()) << prompter_->messages().front().toStdString();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &main) w->close();
    }
    for (const QString& name : kWindows)
        EXPECT_FALSE(IsWindowRegistered(name)) << name.toStdString();
    EXPECT_FALSE(CrmModule::HasCurrent());
    EXPECT_EQ(ProductRules::Current(), nullptr);
    // The vendor chooser went with the companies' windows.
    EXPECT_EQ(ChooseInWindow("CompanySelectForm"), -1);
    EXPECT_EQ(prompter_->messages(),
              std::vector<QString>{"Varlokken 6: Kommer i en senere versjon"});
}

}  // namespace
