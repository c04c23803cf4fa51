#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace net {

// Where and how a message leaves the workstation over SMTP.
struct SmtpServer {
    QString host;
    int port = 25;
    // TLS from the first byte ("smtps", port 465); otherwise STARTTLS whenever the server
    // offers it, and it must succeed when a user name or password is set.
    bool implicitTls = false;
    // Logs on with these when the user name is not empty. Either one set, the message goes
    // only over an encrypted connection.
    QString user;
    QString password;
    // How long a server may stay silent (connecting, answering a command, taking data).
    int timeoutSeconds = 30;
    // Certificates to trust besides the system's: a PEM file. Empty takes the environment's
    // VARLOKKEN_SMTP_CA_FILE, when that is set.
    QString caFile;
};

// What a server that offers no encryption gets when a log-on is set: nothing is sent.
inline const QString kNoEncryptionText =
    QStringLiteral("Serveren tilbyr ikke kryptering; passordet sendes ikke.");

// The server of a setting "host", "host:port" or "[v6-address]:port"; port 465 means TLS
// from the first byte. The port is 25 when none is given.
SmtpServer SmtpServerOf(const QString& setting);

// The "smtp://" or "smtps://" address curl is given.
QString SmtpUrl(const SmtpServer& server);

// Sends `message` (a whole RFC 5322 text with CRLF line ends) from `from` to every
// recipient. The Error says in Norwegian what went wrong: the server that did not answer
// in time, could not be reached, refused the log-on or a recipient, or closed the
// connection, or kNoEncryptionText; its number is curl's code.
frame::Status SendSmtp(const SmtpServer& server, const QString& from, const QStringList& to,
                       const QByteArray& message);

}  // namespace net
