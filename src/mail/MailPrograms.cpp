/*
 * Turns the "MailProgram" setting and a message's parts into a MailProgramCall, then starts that
 * call. Known programs get their own argument syntax: one mailto argument for notes, and one
 * "-compose" value for the Mozilla family. Any other setting becomes a percent-encoded mailto URL
 * for the desktop handler. CommandLine only renders a call as text for the log, while
 * StartMailProgram passes the argument list or URL on as it stands.
 */
#include "mail/MailPrograms.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "platform/ShellOpen.h"

namespace mail {

namespace {
// A value inside the "-compose" syntax's single quotes.
QString Quoted(const QString& value) {
    QString v = value;
    // A plain "'" would close the quoted value, so it becomes U+2019.
    v.replace(QLatin1Char('\''), QChar(0x2019));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString Encoded(const QString& value, const QByteArray& keep = QByteArray()) {
    // toPercentEncoding leaves only unreserved characters and those in keep unencoded, so keeping
    // "@" and "," leaves addresses, and several comma-separated recipients, readable.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, keep));
}

// A file for the "-compose" syntax: a path holding "'" or "," (which would end its value or
// start another file) as a file URL with both percent-encoded; else the path, or its
// FileUrl where the program wants URLs.
QString ComposeFile(const QString& path, bool asFileUrl) {
    if (path.contains(QLatin1Char('\'')) || path.contains(QLatin1Char(','))) {
        QString url = QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
        return url.replace(QLatin1Char('\''), QLatin1String("%27"))
            .replace(QLatin1Char(','), QLatin1String("%2C"));
    }
    return asFileUrl ? FileUrl(path) : path;
}

QString ComposeArgument(const QString& to, const QString& subject, const QString& body,
                        const QStringList& files) {
    // Only the "to" part is always present: to "a@b" with subject "Hi" gives
    // to='a@b',subject='Hi'.
    QStringList parts{QStringLiteral("to=") + Quoted(to)};
    if (!subject.isEmpty()) parts << QStringLiteral("subject=") + Quoted(subject);
    if (!body.isEmpty()) parts << QStringLiteral("body=") + Quoted(body);
    if (!files.isEmpty())
        parts << QStringLiteral("attachment=") + Quoted(files.join(QLatin1Char(',')));
    return parts.join(QLatin1Char(','));
}
}  // namespace

QString MailProgramCall::CommandLine() const {
    if (!url.isEmpty()) return url;
    QStringList words{program};
    for (QString argument : arguments) {
        // Empty arguments and those holding whitespace or quotes are wrapped: say "hi" becomes
        // "say """hi"""".
        if (argument.isEmpty() ||
            argument.contains(QRegularExpression(QStringLiteral("[\\s\"']")))) {
            // As QProcess::splitCommand reads it back: a quote inside quotes is tripled.
            argument.replace(QLatin1Char('"'), QLatin1String("\"\"\""));
            argument = QLatin1Char('"') + argument + QLatin1Char('"');
        }
        words << argument;
    }
    return words.join(QLatin1Char(' '));
}

QString FileUrl(const QString& path) {
    QString p = path;
    return QStringLiteral("file:///") + p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

MailProgramCall MailProgramCallFor(const QString& mailProgram, const QString& to,
                                   const QString& subject, const QString& body,
                                   const QStringList& attachments) {
    MailProgramCall call;
    const QString name = mailProgram.trimmed();
    // Names are compared case-sensitively after trimming. Lotus Notes receives only the address,
    // with no subject, body or attachments.
    if (name == u"Lotus Notes") {
        call.program = QStringLiteral("notes");
        call.arguments = {QStringLiteral("mailto:") + Encoded(to, "@,")};
        return call;
    }
    if (name == u"Mozilla" || name == u"Thunderbird" || name == u"SeaMonkey") {
        // The program name is the setting in lower case, looked up later on the PATH.
        call.program = name.toLower();
        QStringList files;
        for (const QString& file : attachments) files << ComposeFile(file, name == u"SeaMonkey");
        call.arguments = {QStringLiteral("-compose"), ComposeArgument(to, subject, body, files)};
        return call;
    }
    QStringList query;
    if (!subject.isEmpty()) query << QStringLiteral("subject=") + Encoded(subject);
    if (!body.isEmpty()) query << QStringLiteral("body=") + Encoded(body);
    if (!attachments.isEmpty())
        query << QStringLiteral("attachment=") + Encoded(attachments.join(QLatin1Char(',')));
    call.url = QStringLiteral("mailto:") + Encoded(to, "@,");
    // With no subject, body or attachments, the URL is just "mailto:" plus the encoded address.
    if (!query.isEmpty()) call.url += QLatin1Char('?') + query.join(QLatin1Char('&'));
    return call;
}

frame::Status StartMailProgram(const MailProgramCall& call) {
    using frame::Error;
    if (!call.url.isEmpty()) {
        if (platform::ShellOpen(call.url)) return {};
        return Error{QStringLiteral("skrivebordet kunne ikke åpne mailto-adressen"), 0, QString()};
    }
    // An empty result from the PATH search means the program is missing.
    const QString found = QStandardPaths::findExecutable(call.program);
    if (found.isEmpty())
        return Error{QStringLiteral("finner ikke programmet ") + call.program, 0, QString()};
    QProcess process;
    process.setProgram(found);
    process.setArguments(call.arguments);
    // startDetached lets the mail program outlive both this call and the QProcess object.
    if (!process.startDetached()) return Error{process.errorString(), 0, QString()};
    return {};
}

}  // namespace mail
