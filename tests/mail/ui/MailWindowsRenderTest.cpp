// Pictures of the send window and of every page of the mail setup, for looking at them:
// written when VARLOKKEN_RENDER_DIR names a folder, skipped otherwise.
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

#include "../MailFixture.h"
#include "mail/ui/MailSetupForm.h"
#include "mail/ui/SendSMTPForm.h"

using namespace mail_ui;

namespace {

class MailWindowsRenderTest : public MailFixture {};

TEST_F(MailWindowsRenderTest, SendWindowAndEveryPageOfTheSetup) {
    // Ordinary runs leave the variable unset and skip, so they write no picture files.
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    ctx_.logon().CurrentUserName = QStringLiteral("kari");
    ctx_.logon().CurrentServer = QStringLiteral("db.firma.no");
    ctx_.logon().CurrentRealName = QStringLiteral("Kari Ødegård");

    SendSMTPForm send;
    send.Fill({QStringLiteral("per@nordlys.no"),
               QStringLiteral("Faktura 10023"),
               QStringLiteral("Hei Per,\n\nvedlagt er faktura 10023.\n\nMed vennlig hilsen\nKari"),
               {QStringLiteral("/home/kari/.local/share/Sevrante/PDF/F10023.PDF")}});
    send.show();
    // processEvents lets layout and painting finish before grab() takes the picture.
    QApplication::processEvents();
    EXPECT_TRUE(send.grab().save(folder + "/mail-send.png"));
    send.hide();

    MailSetupForm setup;
    setup.show();
    // Log-on index 1 is set first, so the send page picture includes the log-on panel along with
    // the server panel.
    setup.LogonBox()->setCurrentIndex(1);
    // names needs one entry for each page Pages() counts, since the loop indexes it by page
    // number.
    const char* names[] = {"address", "send", "receive", "options"};
    for (int page = 0; page < setup.Pages()->count(); ++page) {
        setup.Pages()->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_TRUE(setup.grab().save(folder + "/mail-setup-" + names[page] + ".png"));
    }
    // The program way hides the server panel and shows the program box, so the send page is
    // grabbed a second time in that layout.
    setup.ProgramButton()->setChecked(true);
    setup.Pages()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(setup.grab().save(folder + "/mail-setup-send-program.png"));
    setup.hide();
}

}  // namespace
