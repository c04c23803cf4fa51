// The send window: the last recipient offered, "Send" only with a recipient, a message that
// arrives, and failures that keep the window open with everything typed.
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "../MailFixture.h"
#include "mail/ui/SendSMTPForm.h"

using namespace mail_ui;

namespace {

// Each test gets one form whose send timeout is cut to 2 seconds. The "no answer" case's expected
// text repeats that number.
class SendSMTPFormTest : public MailFixture {
  protected:
    SendSMTPFormTest() {
        SmtpSendOptions options;
        options.timeoutSeconds = 2;
        form_.SetSendOptions(options);
    }
    // Type sets the combo box's edit text as typing would, and that text drives whether Send is
    // enabled.
    void Type(const QString& to) { form_.RecipientBox()->setEditText(to); }
    SendSMTPForm form_;
};

TEST_F(SendSMTPFormTest, ShownWithoutARecipientItOffersTheLastOne) {
    // With no recipient given, Fill offers the last address stored in the config and selects it,
    // so whatever is typed next replaces it.
    WriteLastEmailAddress(ctx_.config(), QStringLiteral("forrige@eksempel.no"));
    form_.Fill({QString(), QStringLiteral("Tilbud 5"), QString(), {}});
    form_.show();
    EXPECT_EQ(form_.windowTitle(), "Ny epost");
    EXPECT_EQ(form_.RecipientBox()->currentText(), "forrige@eksempel.no");
    EXPECT_EQ(form_.RecipientBox()->lineEdit()->selectedText(), "forrige@eksempel.no");
    EXPECT_TRUE(form_.SendButton()->isEnabled());
    // The preset entry stays in the list.
    EXPECT_EQ(form_.RecipientBox()->itemText(0), SendSMTPForm::SupportAddress);
    // Send is disabled only for empty text; even "x" enables it. The address itself is checked
    // later, on Send, as the "no @" case below shows.
    Type(QString());
    EXPECT_FALSE(form_.SendButton()->isEnabled());
    Type(QStringLiteral("x"));
    EXPECT_TRUE(form_.SendButton()->isEnabled());
    // "..." beside "Vedlegg:" replaces the attachments with the file chosen.
    prompter_->OpenFile(home_.Path("F 1.PDF"));
    form_.ChooseAttachment();
    EXPECT_EQ(form_.AttachmentEdit()->text(), home_.Path("F 1.PDF"));
    EXPECT_EQ(form_.Message().attachments, QStringList{home_.Path("F 1.PDF")});
    // A recipient given is kept.
    form_.hide();
    // When Fill is given a recipient, that recipient is kept instead of the last one being
    // offered.
    form_.Fill({QStringLiteral("ny@eksempel.no"), QString(), QString(), {}});
    form_.show();
    EXPECT_EQ(form_.RecipientBox()->currentText(), "ny@eksempel.no");
}

TEST_F(SendSMTPFormTest, SendDeliversWhatTheFieldsHoldAndCloses) {
    // ServerSettings points the settings at this peer, so Send reads its server from the config
    // the same way the program does.
    SmtpTestServer peer(LogonPeer());
    WriteMailSettings(ctx_.config(), ServerSettings(peer));
    const QString a = home_.Path("O 17.PDF");
    const QString b = home_.Path("vedlegg ø.txt");
    TempHome::Write(a, "%PDF ordre");
    TempHome::Write(b, "tekst æ");
    form_.Fill({QStringLiteral("kunde@eksempel.no"),
                QStringLiteral("Ordre 17"),
                QStringLiteral("Linje 1\nLinje 2 – ÆØÅ"),
                {a}});
    form_.show();
    EXPECT_EQ(form_.AttachmentEdit()->text(), a);
    // Send takes the fields as they are at send time: the attachment field now holds two paths
    // joined by "; ", and both arrive.
    form_.AttachmentEdit()->setText(a + "; " + b);
    form_.BodyEdit()->appendPlainText(QStringLiteral("Hilsen Kari"));

    EXPECT_TRUE(form_.Send());
    EXPECT_FALSE(form_.isVisible());
    EXPECT_EQ(form_.result(), QDialog::Accepted);
    // A successful send raises no message box.
    EXPECT_TRUE(Messages().empty());
    const QJsonObject got = peer.Received(1);
    EXPECT_EQ(got["subject"].toString(), "Ordre 17");
    // Line breaks in the body, including the one appendPlainText adds, are sent as "\r\n".
    EXPECT_EQ(got["body"].toString(), "Linje 1\r\nLinje 2 – ÆØÅ\r\nHilsen Kari");
    const QJsonArray files = got["attachments"].toArray();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[1]["filename"].toString(), "vedlegg ø.txt");
    // The peer stores each attachment as a file, and the bytes read back must equal what was
    // written.
    EXPECT_EQ(SmtpTestServer::ReadFile(files[0]["file"].toString()), "%PDF ordre");
    EXPECT_EQ(SmtpTestServer::ReadFile(files[1]["file"].toString()), "tekst æ");
}

// Each case makes Send fail in one way. The window must stay open with recipient, subject and body
// untouched, one error box must appear, and the peer must count no message.
TEST_F(SendSMTPFormTest, AFailureKeepsTheWindowAndTheMessageAndSaysWhy) {
    struct Case {
        const char* name;
        QStringList peer;
        QString password;
        QString to;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"refused log-on", LogonPeer(), "feil", "kunde@eksempel.no",
         "E-postserveren 127.0.0.1:%1 avviste påloggingen"},
        {"closed connection",
         {"--behave", "close"},
         "",
         "kunde@eksempel.no",
         "E-postserveren 127.0.0.1:%1 lukket forbindelsen"},
        {"no answer",
         {"--behave", "silent"},
         "",
         "kunde@eksempel.no",
         "Tidsavbrudd: e-postserveren 127.0.0.1:%1 svarte ikke innen 2 sekunder."},
        {"no @", LogonPeer(), "", "kunde.eksempel.no",
         "\"kunde.eksempel.no\" er ikke en gyldig e-postadresse."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the prompter each round keeps boxes from earlier rounds out of the exact
        // comparison below.
        prompter_->ClearEvents();
        SmtpTestServer peer(c.peer);
        MailSettings s = ServerSettings(peer);
        // An empty case password keeps the one ServerSettings gives. The log-on is removed unless
        // the peer was started with "--auth", so the close and silent peers are reached without
        // one.
        if (!c.password.isEmpty()) s.serverPassword = c.password;
        if (!c.peer.contains("--auth")) s.logon = SmtpLogon::None;
        WriteMailSettings(ctx_.config(), s);
        form_.Fill({c.to, QStringLiteral("Faktura 9"), QStringLiteral("Viktig tekst"), {}});
        form_.show();

        EXPECT_FALSE(form_.Send());
        EXPECT_TRUE(form_.isVisible());
        EXPECT_EQ(form_.RecipientBox()->currentText(), c.to);
        EXPECT_EQ(form_.SubjectEdit()->text(), "Faktura 9");
        EXPECT_EQ(form_.BodyEdit()->toPlainText(), "Viktig tekst");
        ASSERT_EQ(prompter_->messageHeads(), std::vector<QString>{"FEIL: Sending mislyktes "});
        const QString said = Messages().front();
        const QString reason = QString(c.reason).replace("%1", QString::number(peer.Port()));
        // The reason follows a line break after the head text, which is why "\n" is prefixed.
        EXPECT_TRUE(said.contains("\n" + reason)) << said.toStdString();
        EXPECT_EQ(peer.Count(), 0);
        form_.hide();
    }
}

}  // namespace
