#include "net/Smtp.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "net/CurlHandle.h"

using namespace frame;

namespace net {

namespace {
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The message bytes and how many of them curl has read; data must stay alive until
// curl_easy_perform returns.
struct Upload {
    const QByteArray* data = nullptr;
    qsizetype at = 0;
};

// Copies at most size times count bytes; once at reaches the end, 0 is returned, which tells curl
// the upload is complete.
size_t ReadBlock(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const qsizetype left = upload->data->size() - upload->at;
    const qsizetype bytes = std::min<qsizetype>(left, static_cast<qsizetype>(size * count));
    std::memcpy(buffer, upload->data->constData() + upload->at, static_cast<size_t>(bytes));
    upload->at += bytes;
    return static_cast<size_t>(bytes);
}

// A password without a user name also counts, so it too demands encryption.
bool HasLogOn(const SmtpServer& server) {
    return !server.user.isEmpty() || !server.password.isEmpty();
}

QString AddressText(const SmtpServer& server) {
    return server.host + QLatin1Char(':') + QString::number(server.port);
}

// What went wrong, in the user's words; curl's own text follows in brackets where it adds
// something the user or the administrator can act on.
QString Reason(CURLcode code, const char* errorBuffer, long response, const SmtpServer& server) {
    // With a log-on this code means the server offered no encryption and CURLUSESSL_ALL refused to
    // go on, which gets its own fixed text.
    if (code == CURLE_USE_SSL_FAILED && HasLogOn(server)) return kNoEncryptionText;
    const QString detail =
        QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    const QString where = AddressText(server);
    // A response of 0 means no reply code was read, and the bracketed part is left out.
    const QString serverSaid =
        response > 0 ? QStringLiteral(" (svar %1)").arg(response) : QString();
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return QStringLiteral("Tidsavbrudd: e-postserveren %1 svarte ikke innen %2 sekunder.")
                .arg(where)
                .arg(server.timeoutSeconds);
        case CURLE_COULDNT_RESOLVE_HOST:
            return QStringLiteral("Fant ikke e-postserveren %1.").arg(server.host);
        case CURLE_COULDNT_CONNECT:
            return QStringLiteral("Kan ikke koble til e-postserveren %1.").arg(where);
        case CURLE_LOGIN_DENIED:
            // curl's text about authentication mechanisms means the server offers no log-on method
            // curl can use, not that the credentials were wrong.
            if (detail.contains(QLatin1String("authentication mechanisms")))
                return QStringLiteral(
                           "E-postserveren %1 tilbyr ingen pålogging: velg \"Ingen "
                           "pålogging\" i Epost oppsett.")
                    .arg(where);
            return QStringLiteral(
                       "E-postserveren %1 avviste påloggingen: kontroller brukernavn "
                       "og passord i Epost oppsett.")
                .arg(where);
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            return QStringLiteral("Kan ikke opprette en sikker forbindelse (TLS) til %1 (%2).")
                .arg(where, detail);
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_PARTIAL_FILE:
            // curl reports a refused command under these codes; the start of its error text tells
            // a refused recipient from a refused sender.
            if (detail.startsWith(QLatin1String("RCPT failed")))
                return QStringLiteral("E-postserveren %1 avviste mottakeren%2.")
                    .arg(where, serverSaid);
            if (detail.startsWith(QLatin1String("MAIL failed")))
                return QStringLiteral("E-postserveren %1 avviste avsenderen%2.")
                    .arg(where, serverSaid);
            // Otherwise a 4xx or 5xx reply means the message itself was refused; without one the
            // connection was closed.
            if (response >= 400)
                return QStringLiteral("E-postserveren %1 avviste meldingen%2.")
                    .arg(where, serverSaid);
            return QStringLiteral("E-postserveren %1 lukket forbindelsen (%2).").arg(where, detail);
        default:
            return QStringLiteral("Feil ved sending til %1: %2%3").arg(where, detail, serverSaid);
    }
}
}  // namespace

// "[::1]:587" gives host ::1 and port 587; "mail.x:465" gives port 465 with implicit TLS; "::1"
// has two colons and stays the host with port 25; "host:abc" keeps port 25.
SmtpServer SmtpServerOf(const QString& setting) {
    SmtpServer server;
    QString text = setting.trimmed();
    int port = 25;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close > 0) {
            const QString rest = text.mid(close + 1);
            // Anything after "]" other than ":port" is ignored; a port that is not a number reads
            // as 0, which the range check below turns into 25.
            if (rest.startsWith(QLatin1Char(':'))) port = rest.mid(1).toInt();
            text = text.mid(1, close - 1);
        }
    } else if (text.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const int given = text.section(QLatin1Char(':'), 1).toInt(&ok);
        if (ok) port = given;
        text = text.section(QLatin1Char(':'), 0, 0);
    }
    server.host = text;
    // Ports outside 1 to 65535 fall back to 25.
    server.port = port > 0 && port < 65536 ? port : 25;
    server.implicitTls = server.port == 465;
    return server;
}

QString SmtpUrl(const SmtpServer& server) {
    QString host = server.host;
    // A host with a colon is an IPv6 literal and needs brackets before the port is added.
    if (host.contains(QLatin1Char(':'))) host = QLatin1Char('[') + host + QLatin1Char(']');
    return (server.implicitTls ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + host +
           QLatin1Char(':') + QString::number(server.port);
}

Status SendSmtp(const SmtpServer& server, const QString& from, const QStringList& to,
                const QByteArray& message) {
    // The handle is freed on every return.
    const Easy curl = NewEasy();
    if (!curl) return Error{QStringLiteral("curl_easy_init"), 0, QString()};
    CURL* c = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = SmtpUrl(server).toUtf8();
    const QByteArray sender = QByteArray("<") + from.trimmed().toUtf8() + ">";
    curl_slist* list = nullptr;
    for (const QString& address : to) {
        const QByteArray bracketed = QByteArray("<") + address.trimmed().toUtf8() + ">";
        // curl_slist_append returns null on failure and frees nothing, so the list built so far is
        // freed by hand before the unique_ptr takes it.
        curl_slist* grown = curl_slist_append(list, bracketed.constData());
        if (!grown) {
            curl_slist_free_all(list);
            return Error{QStringLiteral("curl_slist_append"), 0, QString()};
        }
        list = grown;
    }
    const std::unique_ptr<curl_slist, ListDeleter> recipients(list);
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    QByteArray caFile = server.caFile.toLocal8Bit();
    // The server's own CA file wins; the environment is read only when it is empty.
    if (caFile.isEmpty()) caFile = qgetenv("VARLOKKEN_SMTP_CA_FILE");
    // Clamped to at least 1 so each time-out below gets a positive number of seconds.
    const long timeout = std::max(1, server.timeoutSeconds);
    Upload upload{&message, 0};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    // A log-on never travels in clear text: with a user name or password the connection must
    // be encrypted (STARTTLS, or TLS from the start), or nothing is sent at all.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     static_cast<long>(HasLogOn(server) ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    // The password is set only together with a user name; a password alone is never sent but still
    // forces encryption through HasLogOn.
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // A transfer below 1 byte per second for the whole time-out is aborted.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, timeout);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &ReadBlock);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    // Tells curl the message size before the upload starts.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));

    const CURLcode code = curl_easy_perform(c);
    // An empty Status means success.
    if (code == CURLE_OK) return {};
    long response = 0;
    // The last reply code from the server; it stays 0 when none was read.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response);
    return Error{Reason(code, errorBuffer, response, server), static_cast<unsigned>(code),
                 QString()};
}

}  // namespace net
