#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "mail/SmtpSending.h"

namespace mail {

// The send window ("Ny epost") filled with a message and shown modally; installed by the
// mail windows' module.
using SendWindow = std::function<void(const OutgoingMail& mail)>;
// Installs the send window for `owner` (an empty function removes it).
void SetSendWindow(const void* owner, SendWindow window);
// Removes it only when `owner` installed it.
void RemoveSendWindow(const void* owner);

// The one way the program sends anything by e-mail; empty texts are absent. With the
// user's "ExternalProgram" on, the mail program of "MailProgram" starts with the message
// filled in (MailProgramCallFor) and this returns at once; otherwise the send window shows
// the message. False when neither could be started; a mail program that could not be started
// is reported ("Kan ikke starte e-postprogrammet <navn>: <grunn>").
bool SendMail(const QString& to, const QString& subject, const QString& body,
              const QStringList& attachments);

}  // namespace mail
