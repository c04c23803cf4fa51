#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace net {

// One e-mail as the program sends it: a sender with a display name, the recipients, a
// subject, a plain-text body and files attached whole.
struct MailMessage {
    QString fromAddress;
    QString fromName;
    QStringList to;
    QString subject;
    QString body;
    QStringList attachments;  // file paths
};

// A header text as RFC 2047 encoded words ("=?UTF-8?B?...?=") when it holds anything but
// printable ASCII, else as it is; encoded words stay within 75 characters each and never
// split a character, joined by a folded line.
QByteArray EncodeHeaderText(const QString& text);

// "Name <address>" with the name quoted or encoded as needed; the address alone without one.
QByteArray MailboxHeader(const QString& address, const QString& name);

// The message as MIME (RFC 5322 with CRLF line ends): Date, From, To, Subject, Message-ID,
// MIME-Version, then a multipart/mixed body of the text (UTF-8, base64) and each attachment
// (base64 in lines of 76, its own file name, a type by its extension). A file that cannot be
// read fails with "Kan ikke lese vedlegget <path>".
frame::Result<QByteArray> BuildMimeMessage(const MailMessage& message,
                                           const QDateTime& now = QDateTime::currentDateTime());

}  // namespace net
