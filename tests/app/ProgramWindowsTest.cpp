// The registers' windows the program makes at its start: each is there by its name, the
// main window's buttons show them, and they are gone with the program's windows.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "../frame/TempHome.h"
#include "AppTestSupport.h"
#include "ModuleTest.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProgramWindows.h"
#include "crm/CrmModule.h"
#include "frame/WindowRegistry.h"
#include "products/ProductRules.h"

namespace {

// The eight window names that ProgramWindows registers. They are checked once while it lives and
// again after it is gone.
const QStringList kWindows = {"PostnummerForm",  "CompanyListForm",   "CompanyDataForm",
                              "ContactListForm", "ContactDataForm",   "ProductListForm",
                              "ProductDataForm", "ProductTecDataForm"};

// A base ahead of ModuleTest, so the temporary home is created before it and removed after it.
struct ProgramWindowsHome {
    TempHome home_;
};

class ProgramWindowsTest : protected ProgramWindowsHome, public testsupport::ModuleTest {
  protected:
    // One application object for the whole suite, made before any widget.
    static void SetUpTestSuite() { EnsureApplication(); }

    // The visible window whose caption starts with the text.
    static QWidget* ShownWindow(const QString& caption) {
        // The first visible top-level window whose title starts with the caption, or null if there
        // is none.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().startsWith(caption)) return w;
        return nullptr;
    }

    // Member rules and CRM built on dm_ for every test. Bases are constructed before members, so
    // dm_ already exists when these are made.
    ProductRules rules_{dm_};
    CrmModule crm_{dm_};
};

TEST_F(ProgramWindowsTest, TheMainWindowsButtonsShowTheRegistersWindows) {
    Exec("INSERT INTO company (companyname) VALUES ('Fjordkraft Elektro AS')");
    Exec("INSERT INTO contact (realname, companyid) VALUES ('Kari Nordmann', 1)");
    Exec("INSERT INTO product (productcode, producttext) VALUES ('1001', 'Kabel 3x2,5')");
    MainWindow main;
    main.RunShowSequence();
    {
        // Scoped, so its destructor runs before the unregistered checks below.
        ProgramWindows windows(&main);
        for (const QString& name : kWindows)
            EXPECT_TRUE(IsWindowRegistered(name)) << name.toStdString();

        const struct {
            QString button, caption;
        } cases[] = {{"Fir&maer", "Firmaer"},
                     {"&Kontakter", "Kontaktliste"},
                     {"&Vareregister", "Vareliste"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button.toStdString());
            ASSERT_NE(main.Button(c.button), nullptr);
            main.Button(c.button)->click();
            QWidget* shown = ShownWindow(c.caption);
            ASSERT_NE(shown, nullptr);
            shown->close();
        }
        // "Nytt firma" of the new-record row: the company list's "Ny" and the company window.
        main.Button("Nytt firma")->click();
        EXPECT_TRUE(dm_.CompanyTable().State() == DatasetState::Insert);
        EXPECT_NE(ShownWindow("Firmadata"), nullptr);
        // Cancelling the insert leaves no new row behind.
        dm_.CompanyTable().Cancel();
        EXPECT_TRUE(prompter_->messages().empty()) << prompter_->messages().front().toStdString();
        // Every other top-level window is closed before ProgramWindows is destroyed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &main) w->close();
    }
    // Destroying ProgramWindows unregisters each of its windows.
    for (const QString& name : kWindows)
        EXPECT_FALSE(IsWindowRegistered(name)) << name.toStdString();
}

}  // namespace
