#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace mail {

// How a mail program is started with a new message filled in: a program with its arguments,
// or (`url` set) a "mailto:" address the desktop's standard mail handler opens.
struct MailProgramCall {
    QString program;        // "notes", "mozilla", "thunderbird", "seamonkey"; empty for a url
    QStringList arguments;  // exactly what the program receives, one entry per argument
    QString url;            // "mailto:..." for the standard mail handler
    // The command line as one text, for the log: the arguments quoted as a shell reads them.
    QString CommandLine() const;
};

// "file:///" + the path with every "\" turned into "/".
QString FileUrl(const QString& path);

// The call for the setting "MailProgram": "Lotus Notes" gets "mailto:" + to; "Mozilla",
// "Thunderbird" and "SeaMonkey" get "-compose" and one argument
//   to='<to>',subject='<subject>',body='<body>',attachment='<files>'
// with the parts present (SeaMonkey's files as file URLs, several joined by ","). A "'" in
// the subject or body becomes "’" so that no value ends early or adds a part of its own; a
// file whose path holds "'" or "," is given as a percent-encoded file URL. Any other value
// gives the standard mail handler the address
//   mailto:<to>?subject=<subject>&body=<body>&attachment=<files>
// with every part percent-encoded.
MailProgramCall MailProgramCallFor(const QString& mailProgram, const QString& to,
                                   const QString& subject, const QString& body,
                                   const QStringList& attachments);

// Starts the call: the program found on the PATH, or the desktop's handler for the url.
// When it could not be started, the reason ("finner ikke programmet thunderbird").
frame::Status StartMailProgram(const MailProgramCall& call);

}  // namespace mail
