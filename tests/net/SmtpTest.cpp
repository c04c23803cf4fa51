// Sending over SMTP to a real server on loopback: STARTTLS and log-on, smtps, what arrives
// (headers, Norwegian letters, body, attachment bytes) as a mail reader parses it, and the
// failures: a refused log-on, a closed connection, a server that never answers.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "QStringPrint.h"
#include "SmtpTestServer.h"
#include "net/MimeMessage.h"
#include "net/Smtp.h"

using namespace frame;
using namespace net;

namespace {

// Every byte takes a value from 0 to 255, so the attachment is arbitrary binary data rather than
// text.
QByteArray RandomBytes(int size) {
    QByteArray bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

class SmtpTest : public ::testing::Test {
  protected:
    // The file goes into the fixture's temporary folder. A failed open is reported by EXPECT_TRUE,
    // but the path is returned anyway.
    QString WriteFile(const QString& name, const QByteArray& content) {
        const QString path = files_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // The server gets the peer's address, the peer's CA file for checking its certificate, and a 5
    // second timeout. With withLogon it also gets the user and password the peers here are started
    // with.
    static SmtpServer ServerAt(const SmtpTestServer& peer, bool withLogon) {
        SmtpServer server = SmtpServerOf(peer.Address());
        server.caFile = peer.CaFile();
        server.timeoutSeconds = 5;
        if (withLogon) {
            server.user = QStringLiteral("ola");
            server.password = QStringLiteral("hemmelig æ");
        }
        return server;
    }
    // The MIME text is built first, and its error is returned without SendSmtp being called.
    // Otherwise the sender address and the recipients go to SendSmtp apart from the message bytes.
    static Status Send(const SmtpServer& server, const MailMessage& message) {
        const Result<QByteArray> mime = BuildMimeMessage(message);
        if (!mime) return mime.error();
        return SendSmtp(server, message.fromAddress, message.to, *mime);
    }
    static MailMessage Message() {
        MailMessage m;
        m.fromAddress = QStringLiteral("post@firma.no");
        m.fromName = QStringLiteral("Bjørn Ås");
        m.to = QStringList{QStringLiteral("kunde@eksempel.no")};
        m.subject = QStringLiteral("Faktura 10023");
        m.body = QStringLiteral("Hei\nVedlagt er fakturaen.");
        return m;
    }

    QTemporaryDir files_;
};

TEST_F(SmtpTest, ArrivesOverStartTlsWithLogOnAsAMailReaderReadsIt) {
    // got["tls"] and got["login"] below show that the upgrade and the log-on both took place on
    // this peer.
    SmtpTestServer peer({"--tls", "starttls", "--require-tls", "--auth", "ola:hemmelig æ"});
    // The size is 200 * 1024 + 5 = 204805 bytes, which leaves 1 over a multiple of 3. That way the
    // base64 encoding must end in a partial group.
    const QByteArray pdf = RandomBytes(200 * 1024 + 5);
    const QByteArray xml = "<?xml version=\"1.0\"?><Invoice>&amp; ø</Invoice>";
    MailMessage m = Message();
    m.to << QStringLiteral("regnskap@eksempel.no");
    // The non-ASCII letters and the emoji force encoding, and the length forces several encoded
    // words. raw_subject shows the encoded form, while subject is the text a reader decodes.
    m.subject = QStringLiteral(
        "Faktura 10023 – æøå ÆØÅ, «sitat» og en lang tekst som må deles i "
        "flere kodede ord 😀");
    // The body mixes "\n" and "\r\n", and both arrive as "\r\n".
    m.body = QStringLiteral("Hei Åse,\n\nlinje to med æøå\r\nlinje tre.");
    m.attachments = {WriteFile(QStringLiteral("F10023.PDF"), pdf),
                     WriteFile(QStringLiteral("F10023 ø.xml"), xml)};

    ASSERT_TRUE(Send(ServerAt(peer, true), m).ok());
    const QJsonObject got = peer.Received(1);
    ASSERT_FALSE(got.isEmpty());
    EXPECT_TRUE(got["tls"].toBool());
    EXPECT_EQ(got["login"].toString(), "ola");
    EXPECT_EQ(got["mail_from"].toString(), "post@firma.no");
    // Both recipients must be in the envelope (rcpt_tos) as well as in the To header.
    EXPECT_EQ(got["rcpt_tos"].toArray(), (QJsonArray{"kunde@eksempel.no", "regnskap@eksempel.no"}));
    EXPECT_EQ(got["subject"].toString(), m.subject);
    EXPECT_TRUE(got["raw_subject"].toString().startsWith("=?UTF-8?B?"));
    EXPECT_EQ(got["from"].toString(), "Bjørn Ås <post@firma.no>");
    // simplified() removes folding whitespace, so a To header split over lines still compares
    // equal.
    EXPECT_EQ(got["to"].toString().simplified(), "kunde@eksempel.no, regnskap@eksempel.no");
    EXPECT_EQ(got["mime_version"].toString(), "1.0");
    EXPECT_FALSE(got["date"].toString().isEmpty());
    // The Message-ID ends with the sender address's domain.
    EXPECT_TRUE(got["message_id"].toString().endsWith("@firma.no>"));
    EXPECT_EQ(got["body"].toString(),
              QStringLiteral("Hei Åse,\r\n\r\nlinje to med æøå\r\nlinje tre."));
    // An empty defects list means the parser found nothing malformed in the message.
    EXPECT_TRUE(got["defects"].toArray().isEmpty());

    const QJsonArray attachments = got["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0]["filename"].toString(), "F10023.PDF");
    EXPECT_EQ(attachments[0]["content_type"].toString(), "application/pdf");
    EXPECT_EQ(attachments[0]["encoding"].toString(), "base64");
    EXPECT_EQ(SmtpTestServer::ReadFile(attachments[0]["file"].toString()), pdf);
    EXPECT_EQ(attachments[1]["filename"].toString(), QStringLiteral("F10023 ø.xml"));
    EXPECT_EQ(SmtpTestServer::ReadFile(attachments[1]["file"].toString()), xml);
}

TEST_F(SmtpTest, SmtpsSpeaksTlsFromTheFirstByte) {
    SmtpTestServer peer({"--tls", "implicit", "--auth", "ola:hemmelig æ"});
    SmtpServer server = ServerAt(peer, true);
    // With implicitTls the URL scheme becomes smtps, and TLS starts before any SMTP command.
    server.implicitTls = true;
    EXPECT_TRUE(SmtpUrl(server).startsWith("smtps://127.0.0.1:"));
    const Status sent = Send(server, Message());
    ASSERT_TRUE(sent.ok()) << sent.error().text.toStdString();
    const QJsonObject got = peer.Received(1);
    EXPECT_TRUE(got["tls"].toBool());
    EXPECT_EQ(got["login"].toString(), "ola");
}

TEST_F(SmtpTest, APlainServerWithoutStartTlsStillGetsTheMessage) {
    SmtpTestServer peer;
    // Without a log-on, a server lacking STARTTLS still gets the message in clear, and an ASCII
    // subject is sent unencoded.
    ASSERT_TRUE(Send(ServerAt(peer, false), Message()).ok());
    const QJsonObject got = peer.Received(1);
    EXPECT_FALSE(got["tls"].toBool());
    EXPECT_EQ(got["subject"].toString(), "Faktura 10023");
    EXPECT_EQ(got["raw_subject"].toString(), "Faktura 10023");
}

// A log-on (a user name or a password) goes only over an encrypted connection: a server that
// offers none gets nothing at all, not even the message.
TEST_F(SmtpTest, WithALogOnAServerWithoutEncryptionGetsNothing) {
    struct Case {
        const char* name;
        QStringList peerArguments;
        QString user, password;
    };
    // A user alone or a password alone already counts as a log-on, whether or not the server asks
    // for one.
    const std::vector<Case> cases = {
        {"user and password, the server asks for them",
         {"--auth", "ola:hemmelig"},
         "ola",
         "hemmelig"},
        {"a password alone", {}, "", "hemmelig"},
        {"a user alone", {}, "ola", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpTestServer peer(c.peerArguments);
        SmtpServer server = ServerAt(peer, false);
        server.user = c.user;
        server.password = c.password;
        const Status sent = Send(server, Message());
        ASSERT_FALSE(sent.ok());
        // The refusal text is the same for every case.
        EXPECT_EQ(sent.error().text, "Serveren tilbyr ikke kryptering; passordet sendes ikke.");
        EXPECT_EQ(peer.Count(), 0);
    }
}

TEST_F(SmtpTest, AnUntrustedCertificateIsRefused) {
    SmtpTestServer peer({"--tls", "starttls"});
    SmtpServer server = ServerAt(peer, false);
    // The server settings give no CA file, and the environment variable is removed too. With
    // neither, the peer's certificate cannot be verified.
    server.caFile.clear();
    qunsetenv("VARLOKKEN_SMTP_CA_FILE");
    const Status sent = Send(server, Message());
    ASSERT_FALSE(sent.ok());
    EXPECT_TRUE(sent.error().text.startsWith("Kan ikke opprette en sikker forbindelse (TLS)"))
        << sent.error().text.toStdString();
    EXPECT_EQ(peer.Count(), 0);
}

TEST_F(SmtpTest, FailuresSayInNorwegianWhatWentWrong) {
    struct Case {
        const char* name;
        QStringList peerArguments;
        bool withLogon;
        QString starts;
    };
    const std::vector<Case> cases = {
        {"refused log-on",
         {"--tls", "starttls", "--auth", "ola:annet"},
         true,
         "E-postserveren 127.0.0.1:%1 avviste påloggingen"},
        {"closed connection",
         {"--behave", "close"},
         false,
         "E-postserveren 127.0.0.1:%1 lukket forbindelsen"},
        {"no answer",
         {"--behave", "silent"},
         false,
         "Tidsavbrudd: e-postserveren 127.0.0.1:%1 svarte ikke innen 2 sekunder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpTestServer peer(c.peerArguments);
        SmtpServer server = ServerAt(peer, c.withLogon);
        // The 2 second timeout and the check that less than 6000 ms elapsed show that the silent
        // peer is given up on close to the timeout.
        server.timeoutSeconds = 2;
        QElapsedTimer clock;
        clock.start();
        const Status sent = Send(server, Message());
        ASSERT_FALSE(sent.ok());
        // arg() puts this peer's port into the expected start of the message.
        EXPECT_TRUE(sent.error().text.startsWith(QString(c.starts).arg(peer.Port())))
            << sent.error().text.toStdString();
        EXPECT_LT(clock.elapsed(), 6000);
        EXPECT_EQ(peer.Count(), 0);
    }
}

TEST_F(SmtpTest, NobodyListeningCannotBeReached) {
    // Port 1 on loopback is taken to have no listener. The error names the address as configured.
    SmtpServer server = SmtpServerOf(QStringLiteral("127.0.0.1:1"));
    server.timeoutSeconds = 2;
    const Status sent = Send(server, Message());
    ASSERT_FALSE(sent.ok());
    EXPECT_EQ(sent.error().text, "Kan ikke koble til e-postserveren 127.0.0.1:1.");
}

TEST_F(SmtpTest, ServerSettingGivesHostPortAndTls) {
    struct Case {
        QString setting;
        QString url;
    };
    // No port gives 25, and surrounding spaces are trimmed. Port 465 selects smtps, an IPv6
    // address keeps its brackets, and a port that is not a number falls back to 25.
    const std::vector<Case> cases = {
        {"mail.firma.no", "smtp://mail.firma.no:25"},
        {" mail.firma.no:587 ", "smtp://mail.firma.no:587"},
        {"mail.firma.no:465", "smtps://mail.firma.no:465"},
        {"[::1]:2525", "smtp://[::1]:2525"},
        {"mail.firma.no:abc", "smtp://mail.firma.no:25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmtpUrl(SmtpServerOf(c.setting)), c.url) << c.setting.toStdString();
}

TEST_F(SmtpTest, HeaderTextsAreEncodedOnlyWhenNeededAndInShortWords) {
    EXPECT_EQ(EncodeHeaderText(QStringLiteral("Ordre 17")), "Ordre 17");
    // Plain ASCII is left as is, while "Blåbær" becomes a single UTF-8 base64 encoded word.
    EXPECT_EQ(EncodeHeaderText(QStringLiteral("Blåbær")), "=?UTF-8?B?QmzDpWLDpnI=?=");
    // "=?" in a plain text would read as an encoded word.
    EXPECT_TRUE(EncodeHeaderText(QStringLiteral("a =?b")).startsWith("=?UTF-8?B?"));
    // 60 'ø' are 120 UTF-8 bytes, or 160 base64 characters, so the encoding must be folded into
    // several lines. Each line, trimmed, must stay within 75 characters.
    const QByteArray long_ = EncodeHeaderText(QString(60, QChar(u'ø')));
    for (const QByteArray& line : long_.split('\n')) EXPECT_LE(line.trimmed().size(), 75);
    // With no name the header is the bare address. A name with quotes is put in quotes with the
    // inner ones escaped, followed by the address in angle brackets.
    EXPECT_EQ(MailboxHeader(QStringLiteral("a@b.no"), QString()), "a@b.no");
    EXPECT_EQ(MailboxHeader(QStringLiteral("a@b.no"), QStringLiteral("Kari \"K\" Li")),
              "\"Kari \\\"K\\\" Li\" <a@b.no>");
}

TEST_F(SmtpTest, AMissingAttachmentStopsTheMessage) {
    MailMessage m = Message();
    m.attachments = {files_.filePath(QStringLiteral("finnes ikke.PDF"))};
    // BuildMimeMessage fails on an unreadable attachment and names its path, so Send above stops
    // before SendSmtp is called.
    const Result<QByteArray> mime = BuildMimeMessage(m);
    ASSERT_FALSE(mime.ok());
    EXPECT_EQ(mime.error().text, "Kan ikke lese vedlegget " + m.attachments.first());
}

}  // namespace
