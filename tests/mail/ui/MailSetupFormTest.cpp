// The mail setup: proposals for a user without settings, the panels each way of sending
// shows, saving on "Lagre" and on closing alike, and the connection test.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>

#include "../MailFixture.h"
#include "frame/TextHelpers.h"
#include "mail/ui/ConnectionTestForm.h"
#include "mail/ui/MailSetupForm.h"

using namespace mail_ui;

namespace {

class MailSetupFormTest : public MailFixture {
  protected:
    MailSetupFormTest() {
        // These three log-on values feed every proposal the next test checks: the user name
        // becomes the POP user, the server name gets "mail." in front for the POP server and
        // follows "@" in the address, and the real name fills the name field.
        ctx_.logon().CurrentUserName = QStringLiteral("kari");
        ctx_.logon().CurrentServer = QStringLiteral("db.firma.no");
        ctx_.logon().CurrentRealName = QStringLiteral("Kari Ødegård");
    }
};

TEST_F(MailSetupFormTest, AUserWithoutSettingsSeesProposals) {
    MailSetupForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Epost oppsett");
    EXPECT_EQ(form.PopUserEdit()->text(), "kari");
    EXPECT_EQ(form.PopServerEdit()->text(), "mail.db.firma.no");
    EXPECT_EQ(form.AddressEdit()->text(), "kari@db.firma.no");
    EXPECT_EQ(form.NameEdit()->text(), "Kari Ødegård");
    EXPECT_TRUE(form.ServerButton()->isChecked());
    EXPECT_EQ(form.ProgramBox()->currentText(), "Standardprogram for operativsystemet");
    EXPECT_EQ(form.MinutesBox()->value(), 120);
    // The SMTP server field is still empty at this point. It is filled from the POP server only
    // once page 1 ("Sende") is selected, so the index switch below is what fills it.
    EXPECT_TRUE(form.SmtpServerEdit()->text().isEmpty());
    form.Pages()->setCurrentIndex(1);  // "Sende" proposes the POP server
    EXPECT_EQ(form.SmtpServerEdit()->text(), "mail.db.firma.no");
    form.hide();
}

TEST_F(MailSetupFormTest, ThePanelsFollowTheWayOfSendingAndTheLogOn) {
    MailSetupForm form;
    form.show();
    struct Case {
        QRadioButton* way;
        int logon;
        bool server, program, user;
    };
    // The rule these rows encode: the server and smart ways show the server panel, and the program
    // way shows only the program box. The log-on panel shows only for a server way with log-on
    // index 1.
    const std::vector<Case> cases = {
        {form.ServerButton(), 0, true, false, false},
        {form.ServerButton(), 1, true, false, true},
        {form.SmartButton(), 1, true, false, true},
        {form.ProgramButton(), 1, false, true, false},
        {form.ProgramButton(), 0, false, true, false},
    };
    for (const Case& c : cases) {
        c.way->setChecked(true);
        form.LogonBox()->setCurrentIndex(c.logon);
        // Page 1 holds these panels. isVisibleTo(&form) asks whether each panel would show while
        // the form shows, so the result does not hang on the window being drawn.
        form.Pages()->setCurrentIndex(1);
        EXPECT_EQ(form.ServerPanel()->isVisibleTo(&form), c.server) << c.way->text().toStdString();
        EXPECT_EQ(form.ProgramBox()->isVisibleTo(&form), c.program);
        EXPECT_EQ(form.LogonPanel()->isVisibleTo(&form), c.user);
    }
    form.hide();
}

// The same edits are made twice, ending once with close() and once with a click on "&Lagre", and
// both rounds must store identical settings. The address differs per round, so a value left over
// from the first round would fail the second.
TEST_F(MailSetupFormTest, LagreAndTheCloseBoxSaveAlike) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Lagre");
        {
            // The inner scope destroys the form before the settings are read, so what is read back
            // is what the closed window left in the config.
            MailSetupForm form;
            form.show();
            form.AddressEdit()->setText(closeBox ? "b@firma.no" : "a@firma.no");
            form.SmartButton()->setChecked(true);
            form.SmtpServerEdit()->setText(QStringLiteral("smtp.firma.no:587"));
            form.LogonBox()->setCurrentIndex(1);
            form.SmtpUserEdit()->setText(QStringLiteral("kari"));
            form.SmtpPasswordEdit()->setText(QStringLiteral("Hemmelig1"));
            form.PopPasswordEdit()->setText(QStringLiteral("Pop2"));
            form.LogBox()->setChecked(true);
            form.MinutesBox()->setValue(30);
            // The button is matched by its text including the '&' mnemonic marker.
            if (closeBox)
                form.close();
            else
                for (QPushButton* button : form.findChildren<QPushButton*>())
                    if (button->text() == "&Lagre") button->click();
            EXPECT_FALSE(form.isVisible());
        }
        const MailSettings s = ReadMailSettings(ctx_.config());
        EXPECT_EQ(s.personalEmail, closeBox ? "b@firma.no" : "a@firma.no");
        EXPECT_TRUE(s.smartSmtp);
        EXPECT_FALSE(s.externalProgram);
        EXPECT_EQ(s.serverName, "smtp.firma.no:587");
        // Log-on index 1 is what is stored as SmtpLogon::Simple.
        EXPECT_EQ(s.logon, SmtpLogon::Simple);
        EXPECT_EQ(s.serverUser, "kari");
        EXPECT_EQ(s.serverPassword, "Hemmelig1");
        EXPECT_EQ(s.popPassword, "Pop2");
        EXPECT_TRUE(s.logSmtp);
        EXPECT_EQ(s.scheduleMinutes, 30);
        // The password must not occur in plain text in the user ini file. Only its
        // ScramblePassword form after "ServerPassword=" may appear there.
        EXPECT_FALSE(UserIniText().contains("Hemmelig1"));
        EXPECT_TRUE(UserIniText().contains("ServerPassword=" + ScramblePassword("Hemmelig1")));
        // A window made later loads what was saved.
        MailSetupForm again;
        // again is never shown, so the saved values are already in its fields right after
        // construction.
        EXPECT_EQ(again.SmtpPasswordEdit()->text(), "Hemmelig1");
        EXPECT_TRUE(again.SmartButton()->isChecked());
    }
}

// A listening QTcpServer on loopback accepts the connection, so TestSmtp succeeds. Reusing its
// port after close() gives an address nothing listens on, and the failure panel names that address
// on a (240, 160, 160) background.
TEST_F(MailSetupFormTest, TheConnectionTestSaysWhenItCannotConnect) {
    MailSetupForm form;
    form.SetTestShowsFailure(false);
    QTcpServer listening;
    ASSERT_TRUE(listening.listen(QHostAddress::LocalHost));
    form.SmtpServerEdit()->setText(QStringLiteral("127.0.0.1:%1").arg(listening.serverPort()));
    EXPECT_TRUE(form.TestSmtp());
    // After a successful test the test form is not left visible.
    EXPECT_FALSE(form.TestForm()->isVisible());

    // The port is kept before close(), because serverPort() no longer reports it once the server
    // stops listening.
    const quint16 closed = listening.serverPort();
    listening.close();
    form.SmtpServerEdit()->setText(QStringLiteral("127.0.0.1:%1").arg(closed));
    EXPECT_FALSE(form.TestSmtp());
    QLabel* panel = form.TestForm()->Panel();
    EXPECT_EQ(panel->text(), QStringLiteral("Kan ikke koble til: 127.0.0.1:%1").arg(closed));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(240, 160, 160));
    EXPECT_TRUE(form.TestForm()->OkButton()->isVisibleTo(form.TestForm()));
    form.TestForm()->hide();
}

}  // namespace
