// Sending with the user's settings to a real SMTP server on loopback: the route, the log-on,
// the log lines, the last recipient, and the failures that send nothing.
#include <QJsonArray>
#include <QJsonObject>

#include "MailFixture.h"
#include "mail/Dns.h"
#include "mail/SmtpSending.h"

namespace {

class SmtpSendingTest : public MailFixture {
  protected:
    // The resolver file points into the temporary home, so the DNS servers come from the test's
    // file and not from the machine's own.
    SmtpSendOptions Options(int timeout = 5) {
        SmtpSendOptions o;
        o.timeoutSeconds = timeout;
        o.resolverFile = home_.Path("resolv.conf");
        return o;
    }
    void Resolvers(const QByteArray& text) { TempHome::Write(home_.Path("resolv.conf"), text); }
    // "Smart sending" with the log on, the DNS servers of `resolvers`; sends to `to` and
    // gives what it came to.
    Status SendSmart(const QByteArray& resolvers, const QString& to) {
        // Only the sender, smart sending and the log are set; the two-second timeout keeps a
        // failed look-up or connection short.
        Resolvers(resolvers);
        MailSettings s;
        s.personalEmail = QStringLiteral("kari@firma.no");
        s.smartSmtp = true;
        s.logSmtp = true;
        WriteMailSettings(ctx_.config(), s);
        return SendOverSmtp({to, QStringLiteral("x"), {}, {}}, Options(2));
    }
};

TEST_F(SmtpSendingTest, TheServerOfTheSettingsGetsTheMessageWithLogOnAndTheLogSaysSo) {
    // The peer requires STARTTLS and logs in only "ola" with "hemmelig æ", the log-on that
    // ServerSettings writes.
    SmtpTestServer peer(LogonPeer());
    WriteMailSettings(ctx_.config(), ServerSettings(peer));
    const QString pdf = home_.Path("F 10023.PDF");
    TempHome::Write(pdf, "%PDF-1.4 fakturaen");
    // The recipients are separated by "; " and have to arrive as two separate RCPT addresses;
    // subject and sender name hold non-ASCII letters.
    const OutgoingMail mail{QStringLiteral("kunde@eksempel.no; regnskap@eksempel.no"),
                            QStringLiteral("Faktura 10023 fra Ås Rør"),
                            QStringLiteral("Hei"),
                            {pdf}};

    ASSERT_TRUE(SendOverSmtp(mail, Options()).ok());
    const QJsonObject got = peer.Received(1);
    // The server saw TLS and the log-on, and the From header puts the display name in front of the
    // address.
    EXPECT_TRUE(got["tls"].toBool());
    EXPECT_EQ(got["login"].toString(), "ola");
    EXPECT_EQ(got["mail_from"].toString(), "kari@firma.no");
    EXPECT_EQ(got["rcpt_tos"].toArray(), (QJsonArray{"kunde@eksempel.no", "regnskap@eksempel.no"}));
    EXPECT_EQ(got["from"].toString(), "Kari Ødegård <kari@firma.no>");
    EXPECT_EQ(got["subject"].toString(), "Faktura 10023 fra Ås Rør");
    EXPECT_EQ(got["body"].toString(), "Hei");
    ASSERT_EQ(got["attachments"].toArray().size(), 1);
    // The attachment arrives with exactly the bytes that were written to the file.
    EXPECT_EQ(SmtpTestServer::ReadFile(got["attachments"][0]["file"].toString()),
              "%PDF-1.4 fakturaen");

    // After a send the recipients text is stored whole, as it was given.
    EXPECT_EQ(ReadLastEmailAddress(ctx_.config()), mail.to);
    const QString host = QStringLiteral("127.0.0.1");
    // The log gives the log-on, the route, the connection, the delivery and the disconnection, in
    // that order, naming only the host.
    EXPECT_EQ(LogMessages(),
              (QStringList{"SMTP: kari tillates tilgang",
                           "SMTP: fra kari@firma.no til kunde@eksempel.no, regnskap@eksempel.no "
                           "via " +
                               host,
                           "SMTP: tilkoblet " + host, "SMTP: melding sendt",
                           "SMTP: koblet fra " + host}));
}

TEST_F(SmtpSendingTest, WithLoggingOffASendWritesNothingToTheLog) {
    SmtpTestServer peer(LogonPeer());
    MailSettings s = ServerSettings(peer);
    s.logSmtp = false;
    WriteMailSettings(ctx_.config(), s);
    // The message still arrives: turning the log off changes only what is logged.
    ASSERT_TRUE(
        SendOverSmtp({QStringLiteral("kunde@eksempel.no"), QStringLiteral("Ordre 1"), {}, {}},
                     Options())
            .ok());
    EXPECT_EQ(peer.Count(), 1);
    EXPECT_TRUE(LogMessages().isEmpty()) << LogMessages().join(" | ").toStdString();
}

TEST_F(SmtpSendingTest, WhatCannotBeSentIsRefusedBeforeAnythingGoes) {
    SmtpTestServer peer(LogonPeer());
    struct Case {
        const char* name;
        QString to;
        QString sender;
        QStringList files;
        QString reason;
    };
    const QString missing = home_.Path("borte.PDF");
    // Each case breaks one rule: an address without "@", the second of two addresses, an empty
    // sender, or an attachment that cannot be read.
    const std::vector<Case> cases = {
        {"no @",
         "kunde.eksempel.no",
         "kari@firma.no",
         {},
         "\"kunde.eksempel.no\" er ikke en gyldig e-postadresse."},
        {"one of two",
         "a@b.no, kunde@",
         "kari@firma.no",
         {},
         "\"kunde@\" er ikke en gyldig e-postadresse."},
        {"no sender",
         "a@b.no",
         "",
         {},
         "Avsenderens e-postadresse mangler eller er ugyldig: fyll inn \"Epost adresse\" i Epost "
         "oppsett."},
        {"no attachment",
         "a@b.no",
         "kari@firma.no",
         {missing},
         "Kan ikke lese vedlegget " + missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailSettings s = ServerSettings(peer);
        s.personalEmail = c.sender;
        WriteMailSettings(ctx_.config(), s);
        const Status sent = SendOverSmtp({c.to, QStringLiteral("Emne"), {}, c.files}, Options());
        // Each refusal starts with "Sending mislyktes ", a blank and a newline, and then the
        // reason.
        ASSERT_FALSE(sent.ok());
        EXPECT_EQ(sent.error().text, "Sending mislyktes \n" + c.reason);
        // The recipients text is stored even when the send is refused.
        EXPECT_EQ(ReadLastEmailAddress(ctx_.config()), c.to);
    }
    // The peer received nothing, so every check ran before a connection was made.
    EXPECT_EQ(peer.Count(), 0);
}

TEST_F(SmtpSendingTest, SmartSendingWithoutDnsServersTriesTheRecipientsMailHost) {
    // The resolver file has no nameserver line, so the sender tries "mail." followed by the
    // recipient's domain; the .invalid domain is reserved and never resolves, so this fails.
    const Status sent =
        SendSmart("# no servers\nsearch firma.no\n", QStringLiteral("kunde@eksempel.invalid"));
    ASSERT_FALSE(sent.ok());
    EXPECT_TRUE(sent.error().text.contains("mail.eksempel.invalid"))
        << sent.error().text.toStdString();
    const QStringList log = LogMessages();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[0], "SMTP: Fant ikke DNS server, prøver med SMTP=mail.eksempel.invalid");
    // section('\n', 1) takes the error text after its first line, so the last log line repeats the
    // reason without the "Sending mislyktes" line.
    EXPECT_EQ(log.last(), "SMTP: Kan ikke sende melding til mail.eksempel.invalid: " +
                              sent.error().text.section('\n', 1));
}

TEST_F(SmtpSendingTest, SmartSendingWithDnsServersAsksTheFirstForTheMailExchanger) {
    // Nothing answers DNS on this address: no exchanger is found, and nothing is sent.
    const Status sent = SendSmart("nameserver 127.0.0.1\nnameserver 10.0.0.2\n",
                                  QStringLiteral("kunde@eksempel.no"));
    ASSERT_FALSE(sent.ok());
    EXPECT_EQ(sent.error().text,
              "Sending mislyktes \nFant ingen e-postserver (MX) for domenet "
              "eksempel.no hos DNS-serveren 127.0.0.1.");
    // The server line lists every server read, joined by newlines, even though only the first was
    // asked.
    EXPECT_EQ(LogMessages(), (QStringList{"SMTP: kari tillates tilgang", "SMTP: Relay",
                                          "SMTP: DNS server=127.0.0.1\n10.0.0.2"}));
}

TEST_F(SmtpSendingTest, AddressesAndDnsServersAreReadStrictly) {
    // The two addresses, one with a dot and a plus before the "@" and one with a subdomain, are
    // accepted.
    for (const QString& a :
         {QStringLiteral("a@b.no"), QStringLiteral("ola.nordmann+faktura@post.firma.no")})
        EXPECT_TRUE(IsMailAddress(a)) << a.toStdString();
    // Rejected: no "@", nothing before or after it, two "@", a blank, an empty label, a display
    // name, and a trailing dot.
    for (const QString& a :
         {QStringLiteral("ab.no"), QStringLiteral("@b.no"), QStringLiteral("a@"),
          QStringLiteral("a@b@c.no"), QStringLiteral("a b@c.no"), QStringLiteral("a@b..no"),
          QStringLiteral("Kari <a@b.no>"), QStringLiteral("a@b.no.")})
        EXPECT_FALSE(IsMailAddress(a)) << a.toStdString();
    // Commas and semicolons both separate recipients; blanks are trimmed and empty entries
    // dropped.
    EXPECT_EQ(RecipientsOf(QStringLiteral(" a@b.no, ;c@d.no ;")),
              (QStringList{"a@b.no", "c@d.no"}));

    // Comments, option lines and a nameserver value that is no address are skipped; blanks around
    // an address are trimmed.
    Resolvers(
        "# comment\nnameserver 192.168.1.1\nnameserver   ::1  \nnameserver tull\n"
        "options edns0\nnameserver 8.8.8.8\n");
    EXPECT_EQ(DnsServerList(home_.Path("resolv.conf")),
              (QStringList{"192.168.1.1", "::1", "8.8.8.8"}));
    // A resolver file that does not exist gives an empty list.
    EXPECT_TRUE(DnsServerList(home_.Path("finnes-ikke.conf")).isEmpty());
}

}  // namespace
