#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace mail {

// What the send window sends: the "Mottager:" text (one or more addresses separated by ","
// or ";"), the subject, the body and the files to attach.
struct OutgoingMail {
    QString to;
    QString subject;
    QString body;
    QStringList attachments;
};

// How long a server may stay silent, and where the machine's DNS servers are read.
struct SmtpSendOptions {
    int timeoutSeconds = 30;
    QString resolverFile = QStringLiteral("/etc/resolv.conf");
};

// The addresses of a "Mottager:" text, trimmed, empty ones dropped.
QStringList RecipientsOf(const QString& to);
// Whether `address` can be a mailbox: one "@" with text on both sides, no blanks or
// brackets, a domain with no empty label.
bool IsMailAddress(const QString& address);

// Sends the message over SMTP with the user's settings (per-user ini):
// - "LastEmailAddress" := the "Mottager:" text;
// - the route: "SmartSMTP" off, the server "ServerName" ("host" or "host:port"; 465 speaks
//   TLS from the start, any other port uses STARTTLS when offered), logging on with
//   "ServerUser" and "ServerPassword" when "SMTPAuthenticationType" is "Enkel pålogging";
//   "SmartSMTP" on without DNS servers, the server "mail." + the first recipient's domain;
//   "SmartSMTP" on with DNS servers, straight to each recipient domain's mail exchanger
//   (asked of the first DNS server) on port 25;
// - the sender "PersonalEmail" with the name "EmailName".
// The "SMTP: ..." lines go to the log when "LogSMTP" is on. A failure says, after the line
// "Sending mislyktes ", what went wrong; nothing is sent to anyone when a recipient is not
// an address, the sender is missing or an attachment cannot be read.
frame::Status SendOverSmtp(const OutgoingMail& mail, const SmtpSendOptions& options = {});

}  // namespace mail
