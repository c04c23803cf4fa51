/*
 * Checks a message, picks an SMTP route from the user's settings and sends it, either through one
 * server or straight to each recipient domain's mail exchangers. SendOverSmtp checks recipients,
 * sender and route, builds the MIME text once, then hands it to SendTo, either directly or through
 * DeliverDirectly. Every failure it returns passes through Failed, so all failures carry the same
 * heading. Logging goes through an SmtpLog that does nothing unless logging is switched on.
 */
#include "mail/SmtpSending.h"

#include <QRegularExpression>
#include <map>

#include "frame/AppContext.h"
#include "mail/Dns.h"
#include "mail/MailSettings.h"
#include "net/MimeMessage.h"
#include "net/Smtp.h"

using namespace frame;
using namespace net;

namespace mail {

namespace {
const QString kFailed = QStringLiteral("Sending mislyktes ");

Error Failed(const QString& reason) {
    // The reason follows the heading on its own line, e.g. "Sending mislyktes " then "Mottager
    // mangler.".
    return Error{kFailed + QLatin1Char('\n') + reason, 0, QString()};
}

QString DomainOf(const QString& address) { return address.section(QLatin1Char('@'), 1).trimmed(); }

// The log's "SMTP: ..." lines, written only when "LogSMTP" is on.
class SmtpLog {
  public:
    explicit SmtpLog(bool on) : on_(on) {}
    void operator()(const QString& text) const {
        if (on_) Ctx().log().WriteLog(QStringLiteral("SMTP: ") + text);
    }

  private:
    bool on_;
};

// Takes the server by value, so the timeout goes into a copy and the caller's SmtpServer is left
// unchanged.
Status SendTo(SmtpServer server, const SmtpSendOptions& options, const QString& from,
              const QStringList& to, const QByteArray& message) {
    server.timeoutSeconds = options.timeoutSeconds;
    return SendSmtp(server, from, to, message);
}

// Straight to each recipient domain's mail exchangers, the most preferred first.
Status DeliverDirectly(const QStringList& dnsServers, const SmtpSendOptions& options,
                       const QString& from, const QStringList& recipients,
                       const QByteArray& message, const SmtpLog& log) {
    log(QStringLiteral("Relay"));
    log(QStringLiteral("DNS server=") + dnsServers.join(QLatin1Char('\n')));
    std::map<QString, QStringList> byDomain;
    // Groups recipients by lowercased domain, so "a@Dom" and "b@dom" share one delivery. std::map
    // sorts the domains, which fixes the order they are tried in.
    for (const QString& r : recipients) byDomain[DomainOf(r).toLower()] << r;
    for (const auto& [domain, addresses] : byDomain) {
        const Result<QStringList> exchangers =
            MailExchangers(domain, dnsServers.first(), options.timeoutSeconds);
        // Stops at the first domain whose lookup fails; the domains handled before it have already
        // been sent to.
        if (!exchangers) return exchangers.error();
        // Starts as a failure, so an empty exchanger list still ends this domain with an error.
        Status sent = Error{};
        for (const QString& host : *exchangers) {
            SmtpServer server;
            server.host = host;
            // Each attempt names only this domain's addresses as envelope recipients, while the
            // same MIME text, which lists every recipient, goes to every domain.
            sent = SendTo(server, options, from, addresses, message);
            if (sent) break;
        }
        if (!sent) return sent;
    }
    return {};
}
}  // namespace

QStringList RecipientsOf(const QString& to) {
    QStringList out;
    // Either separator splits the text and blank parts are dropped: "a@x; ,b@y" gives "a@x" and
    // "b@y".
    for (const QString& part : to.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QString address = part.trimmed();
        if (!address.isEmpty()) out << address;
    }
    return out;
}

bool IsMailAddress(const QString& address) {
    // The local part is any run without "@", blanks, brackets or the listed punctuation; the
    // domain is one or more dot-separated labels, none of them empty. "a@b" passes with a single
    // label, while "a@b..c" and "a@.b" fail.
    static const QRegularExpression pattern(QStringLiteral(
        "^[^@\\s<>()\\[\\],;:\"]+@[^@\\s<>()\\[\\],;:\"\\.]+(\\.[^@\\s<>()\\[\\],;:\"\\.]+)*$"));
    return pattern.match(address).hasMatch();
}

Status SendOverSmtp(const OutgoingMail& mail, const SmtpSendOptions& options) {
    ConfigStore& config = Ctx().config();
    // Stored before any check, so the typed recipient text is kept even when sending then fails.
    WriteLastEmailAddress(config, mail.to);
    const MailSettings settings = ReadMailSettings(config);
    const SmtpLog log(settings.logSmtp);

    const QStringList recipients = RecipientsOf(mail.to);
    if (recipients.isEmpty()) return Failed(QStringLiteral("Mottager mangler."));
    // Every recipient is checked before any connection is made, so one bad address stops the whole
    // send.
    for (const QString& r : recipients)
        if (!IsMailAddress(r))
            return Failed(QStringLiteral("\"") + r +
                          QStringLiteral("\" er ikke en gyldig e-postadresse."));
    if (!IsMailAddress(settings.personalEmail.trimmed()))
        return Failed(
            QStringLiteral("Avsenderens e-postadresse mangler eller er ugyldig: fyll "
                           "inn \"Epost adresse\" i Epost oppsett."));

    const QStringList dnsServers =
        settings.smartSmtp ? DnsServerList(options.resolverFile) : QStringList();
    // Direct delivery needs SmartSMTP and at least one DNS server. SmartSMTP without any server
    // guesses a host, and otherwise the configured server is used.
    const bool direct = settings.smartSmtp && !dnsServers.isEmpty();
    SmtpServer server;
    if (settings.smartSmtp && dnsServers.isEmpty()) {
        // Example: a first recipient "x@dom" gives the host "mail.dom". No credentials are set on
        // this route.
        server.host = QStringLiteral("mail.") + DomainOf(recipients.first());
        log(QStringLiteral("Fant ikke DNS server, prøver med SMTP=") + server.host);
    } else if (!direct) {
        if (settings.serverName.trimmed().isEmpty())
            return Failed(QStringLiteral("Utgående e-postserver (SMTP) mangler i Epost oppsett."));
        server = SmtpServerOf(settings.serverName);
        // Credentials are only set on the configured-server route, and there only for simple
        // log-on.
        if (settings.logon == SmtpLogon::Simple) {
            server.user = settings.serverUser;
            server.password = settings.serverPassword;
        }
    }

    MailMessage message;
    message.fromAddress = settings.personalEmail.trimmed();
    message.fromName = settings.emailName;
    message.to = recipients;
    message.subject = mail.subject;
    message.body = mail.body;
    message.attachments = mail.attachments;
    // Built before connecting, so an attachment that cannot be read fails here with nothing sent.
    const Result<QByteArray> mime = BuildMimeMessage(message);
    if (!mime) return Failed(mime.error().text);

    log(config.UserName() + QStringLiteral(" tillates tilgang"));
    if (direct) {
        const Status sent =
            DeliverDirectly(dnsServers, options, message.fromAddress, recipients, *mime, log);
        // Success passes through unchanged; a failure gets the common heading.
        return sent ? sent : Failed(sent.error().text);
    }
    log(QStringLiteral("fra ") + message.fromAddress + QStringLiteral(" til ") +
        recipients.join(QStringLiteral(", ")) + QStringLiteral(" via ") + server.host);
    const Status sent = SendTo(server, options, message.fromAddress, recipients, *mime);
    if (!sent) {
        log(QStringLiteral("Kan ikke sende melding til ") + server.host + QStringLiteral(": ") +
            sent.error().text);
        return Failed(sent.error().text);
    }
    // These three lines are written together, and only after the send has succeeded.
    log(QStringLiteral("tilkoblet ") + server.host);
    log(QStringLiteral("melding sendt"));
    log(QStringLiteral("koblet fra ") + server.host);
    return {};
}

}  // namespace mail
