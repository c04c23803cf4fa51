// The browser settings: read from the logged-on user's ini when shown, written back however
// the window closes.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "../ToolsFixture.h"
#include "tools/BrowserSettings.h"
#include "tools/ui/BrowserSettingsForm.h"

using namespace tools;
using namespace tools_ui;

namespace {

// No additions: each test gets the fixture's fresh home and kari's ini.
class BrowserSettingsFormTest : public ToolsFixture {};

TEST_F(BrowserSettingsFormTest, ShowsAndKeepsTheUsersThreeKeys) {
    WriteBrowserSettings(ctx_.config(), {"www.kari.no", "https://portal.firma.no", false});
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "OK");
        BrowserSettingsForm form;
        form.show();
        EXPECT_EQ(form.windowTitle(), "Nettleserinstillinger");
        EXPECT_EQ(form.HomePageEdit()->text(), closeBox ? "www.ny.no" : "www.kari.no");
        EXPECT_EQ(form.WebPortalEdit()->text(), "https://portal.firma.no");
        EXPECT_EQ(form.StandardBox()->isChecked(), closeBox);
        form.HomePageEdit()->setText(closeBox ? "www.siste.no" : "www.ny.no");
        form.StandardBox()->setChecked(true);
        if (closeBox) {
            form.close();
        } else {
            // The OK button is found by its text, mnemonic ampersand included.
            for (QPushButton* button : form.findChildren<QPushButton*>())
                if (button->text() == "&OK") button->click();
        }
        EXPECT_FALSE(form.isVisible());
    }
    const BrowserSettings kari = ReadBrowserSettings(ctx_.config());
    EXPECT_EQ(kari.homePage, "www.siste.no");
    EXPECT_TRUE(kari.ownWindow);
    // Another user on the same machine keeps their own choice.
    ctx_.logon().CurrentUserName = QStringLiteral("ola");
    EXPECT_FALSE(ReadBrowserSettings(ctx_.config()).ownWindow);
    BrowserSettingsForm form;
    form.show();
    EXPECT_TRUE(form.HomePageEdit()->text().isEmpty());
    EXPECT_FALSE(form.StandardBox()->isChecked());
    form.close();
}

}  // namespace
