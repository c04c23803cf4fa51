/*
 * Builds an outgoing mail as MIME bytes. BuildMimeMessage writes the headers, using MailboxHeader
 * and EncodeHeaderText for sender and subject, then a multipart/mixed body: the first part is the
 * text, each further part one file, all base64 encoded by Base64Lines. Random hex from
 * QRandomGenerator makes the Message-ID and the part boundary. Every line ends in CRLF.
 */
#include "net/MimeMessage.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QUrl>
#include <algorithm>

using namespace frame;

namespace net {

namespace {
const QByteArray kCrlf = "\r\n";

// Control characters, non-ASCII characters and texts of 900 characters or more all force encoding.
bool IsPlainHeaderText(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    // "=?" would read as the start of an encoded word.
    return !text.contains(QLatin1String("=?")) && text.size() < 900;
}

// The UTF-8 bytes of `text` cut into pieces of at most `limit` bytes, never inside a
// character.
QList<QByteArray> Utf8Pieces(const QString& text, int limit) {
    QList<QByteArray> pieces;
    QByteArray piece;
    // A surrogate pair is taken as one unit so a character outside the BMP is never cut into
    // halves; a lone surrogate is taken by itself.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        i += length - 1;
        // A piece is closed only when it already holds bytes; with a limit of 39 and two-byte
        // characters, 19 fit in 38 bytes and the 20th starts a new piece.
        if (!piece.isEmpty() && piece.size() + bytes.size() > limit) {
            pieces << piece;
            piece.clear();
        }
        piece += bytes;
    }
    if (!piece.isEmpty()) pieces << piece;
    return pieces;
}

// Base64 in lines of 76 characters, each ended by CRLF.
QByteArray Base64Lines(const QByteArray& data) {
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // Two CRLF bytes per full line plus room for a last partial line.
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype at = 0; at < encoded.size(); at += 76) {
        // The last line takes what remains; empty data gives empty output with no CRLF.
        out.append(encoded.constData() + at, std::min<qsizetype>(76, encoded.size() - at));
        out += kCrlf;
    }
    return out;
}

QByteArray RandomHex(int bytes) {
    QByteArray raw(bytes, '\0');
    // bounded(256) yields 0 to 255; toHex doubles the length, so RandomHex(12) gives 24
    // characters.
    for (char& c : raw) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return raw.toHex();
}

// The offset is in minutes: UTC+1 gives 60 and " +0100", UTC-5:30 gives -330 and " -0530"; the C
// locale keeps the day and month names in English.
QByteArray DateHeader(const QDateTime& now) {
    const int offset = now.offsetFromUtc() / 60;
    const int hours = qAbs(offset) / 60;
    const int minutes = qAbs(offset) % 60;
    return QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1() +
           (offset < 0 ? " -" : " +") + QString::asprintf("%02d%02d", hours, minutes).toLatin1();
}

// Only the extension counts, in any case; no or an unknown extension gives
// application/octet-stream.
QByteArray ContentTypeOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf") return "application/pdf";
    if (suffix == u"xml") return "application/xml";
    if (suffix == u"txt") return "text/plain";
    if (suffix == u"html" || suffix == u"htm") return "text/html";
    if (suffix == u"png") return "image/png";
    if (suffix == u"jpg" || suffix == u"jpeg") return "image/jpeg";
    return "application/octet-stream";
}

// The file name parameter: quoted when it is plain ASCII, else RFC 2231's UTF-8 form.
QByteArray FileNameParameter(const QString& name) {
    // An empty name counts as not plain, so it comes out as filename*=UTF-8'' with nothing after
    // it.
    bool plain = !name.isEmpty();
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || c == u'"' || c == u'\\') plain = false;
    if (plain) return "filename=\"" + name.toLatin1() + "\"";
    // The name's UTF-8 bytes are percent-encoded, so "ø.pdf" becomes "%C3%B8.pdf".
    return "filename*=UTF-8''" + QUrl::toPercentEncoding(name);
}
}  // namespace

QByteArray EncodeHeaderText(const QString& text) {
    if (IsPlainHeaderText(text)) return text.toLatin1();
    QByteArray out;
    // 39 bytes give 52 base64 characters: a word of 64, a line within 78 after "Subject: ".
    for (const QByteArray& piece : Utf8Pieces(text, 39)) {
        // Each further encoded word starts on a folded line: CRLF followed by a space.
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + piece.toBase64() + "?=";
    }
    return out;
}

QByteArray MailboxHeader(const QString& address, const QString& name) {
    const QByteArray bracketed = "<" + address.trimmed().toUtf8() + ">";
    const QString trimmed = name.trimmed();
    // Without a name only the trimmed address is written, without angle brackets.
    if (trimmed.isEmpty()) return address.trimmed().toUtf8();
    if (IsPlainHeaderText(trimmed)) {
        QByteArray quoted = trimmed.toLatin1();
        // Backslashes are doubled first so the backslashes added before quotes are not doubled
        // again.
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return "\"" + quoted + "\" " + bracketed;
    }
    return EncodeHeaderText(trimmed) + " " + bracketed;
}

Result<QByteArray> BuildMimeMessage(const MailMessage& message, const QDateTime& now) {
    QByteArray out;
    out += "Date: " + DateHeader(now) + kCrlf;
    out += "From: " + MailboxHeader(message.fromAddress, message.fromName) + kCrlf;
    QList<QByteArray> to;
    for (const QString& address : message.to) to << address.trimmed().toUtf8();
    // Recipients go one per folded line, each trimmed.
    out += "To: " + to.join(",\r\n ") + kCrlf;
    out += "Subject: " + EncodeHeaderText(message.subject) + kCrlf;
    const QString domain = message.fromAddress.section(QLatin1Char('@'), 1).trimmed();
    // 24 random hex characters plus the sending time in seconds make each Message-ID distinct.
    out += "Message-ID: <" + RandomHex(12) + "." + QByteArray::number(now.toSecsSinceEpoch()) +
           "@" + (domain.isEmpty() ? QByteArray("varlokken.local") : domain.toUtf8()) + ">" + kCrlf;
    out += "MIME-Version: 1.0" + kCrlf;
    out += "X-Mailer: Varlokken 6.12-732" + kCrlf;

    const QByteArray boundary = "=_varlokken_" + RandomHex(16);
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"" + kCrlf + kCrlf;
    out += "This is a multi-part message in MIME format." + kCrlf;

    QString body = message.body;
    // Turning CRLF and lone CR into LF first, then every LF into CRLF, makes any mix of line ends
    // CRLF without doubling any.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), u'\n');
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    out += "--" + boundary + kCrlf;
    out += "Content-Type: text/plain; charset=UTF-8" + kCrlf;
    out += "Content-Transfer-Encoding: base64" + kCrlf + kCrlf;
    out += Base64Lines(body.toUtf8());

    for (const QString& path : message.attachments) {
        QFile file(path);
        // A file that cannot be opened or fully read fails the whole message; no partial message
        // is returned.
        if (!file.open(QIODevice::ReadOnly))
            return Error{QStringLiteral("Kan ikke lese vedlegget ") + path, 0, QString()};
        const QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return Error{QStringLiteral("Kan ikke lese vedlegget ") + path, 0, QString()};
        out += "--" + boundary + kCrlf;
        out += "Content-Type: " + ContentTypeOf(path) + kCrlf;
        out += "Content-Transfer-Encoding: base64" + kCrlf;
        out += "Content-Disposition: attachment; " + FileNameParameter(QFileInfo(path).fileName()) +
               kCrlf + kCrlf;
        out += Base64Lines(content);
    }
    // The closing delimiter has two dashes after the boundary.
    out += "--" + boundary + "--" + kCrlf;
    return out;
}

}  // namespace net
