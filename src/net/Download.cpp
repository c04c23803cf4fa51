/*
 * Downloads over libcurl. DownloadToFile streams into a private temporary file and renames it over
 * the target only after a complete, flushed transfer. FetchBytes collects a bounded body in
 * memory, and RemoteFileSize sends a header-only request. All three build their handle through
 * NewRequest with the same redirect, failure and stall settings, and take their CA file from
 * CaFileOf. The curl callbacks get a per-call Transfer or Sink through the user pointer, so it and
 * the error buffer and byte arrays handed to curl live on the caller's stack until
 * curl_easy_perform returns.
 */
#include "net/Download.h"

#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <cctype>
#include <filesystem>
#include <memory>

#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "net/CurlHandle.h"

using namespace frame;

namespace net {

namespace {
// A handle with what every request of the program shares: redirects followed,
// an HTTP error status counts as failure, and a stalled transfer gives up.
// `caFile` must outlive the handle's transfer.
Easy NewRequest(const QByteArray& url, char* errorBuffer, const DownloadOptions& options,
                const QByteArray& caFile) {
    // NewEasy yields null when curl cannot allocate a handle; the null handle is passed back for
    // the caller to report.
    Easy curl = NewEasy();
    if (!curl) return curl;
    CURL* c = curl.get();
    // Limiting both the first request and every redirect makes a redirect from https to another
    // scheme fail inside curl instead of being followed.
    if (options.httpsOnly) {
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    }
    // An empty CA path leaves curl's default trust store as the only one.
    if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // curl writes its message here when a transfer fails, and ErrorText reads it after
    // curl_easy_perform returns.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    // A status of 400 or above ends the transfer with an error code instead of writing the
    // server's error page to the sink.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for its time-outs, which is needed when transfers run off the
    // main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // Together with the next option, a transfer that averages under 1 byte per second for 60
    // seconds is aborted as timed out.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Varlokken 6.12-732");
    return curl;
}

// An explicit caFile wins; only when it is empty is the environment read, and an unset variable
// yields an empty array, so NewRequest sets no CAINFO.
QByteArray CaFileOf(const DownloadOptions& options) {
    const QByteArray given = QFile::encodeName(options.caFile);
    return given.isEmpty() ? qgetenv("VARLOKKEN_HTTPS_CA_FILE") : given;
}

// curl's error buffer usually holds the more specific text; callers zero it first, so an empty
// buffer means curl wrote nothing and the generic text for the code is used.
QString ErrorText(CURLcode code, const char* errorBuffer) {
    if (errorBuffer[0] != '\0') return QString::fromUtf8(errorBuffer);
    return QString::fromUtf8(curl_easy_strerror(code));
}

// State that WriteBlock and Progress share during one DownloadToFile call; announced stays -1
// until the server sends a length.
struct Transfer {
    QIODevice* file = nullptr;
    const DownloadProgress* progress = nullptr;
    qint64 announced = -1;
    qint64 received = 0;
    bool writeFailed = false;
};

// The block is size times count bytes; a short write flags writeFailed so DownloadToFile can
// report the file's own error instead of curl's generic write error.
size_t WriteBlock(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const qint64 bytes = static_cast<qint64>(size * count);
    if (transfer->file->write(data, bytes) != bytes) {
        transfer->writeFailed = true;
        return 0;  // curl stops with a write error
    }
    return static_cast<size_t>(bytes);
}

// A total of 0 means curl does not know the size yet and is passed on as -1; with no
// Content-Length the callback reports (-1, received).
int Progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    const qint64 announced = total > 0 ? static_cast<qint64>(total) : -1;
    const qint64 received = static_cast<qint64>(now);
    // Also called while nothing arrives, so a window stays responsive.
    transfer->announced = announced;
    transfer->received = received;
    // The progress function may be empty, as with the default argument, so it is tested before it
    // is called.
    if (*transfer->progress) (*transfer->progress)(announced, received);
    // Any nonzero return would abort the transfer; this callback never cancels.
    return 0;
}

// Logs the address and reason, shows the same message for every reason, and returns false so
// callers can write return Fail(...).
bool Fail(const QString& address, const QString& reason) {
    Ctx().log().WriteLog(QStringLiteral("FEIL: nedlasting av ") + address + QStringLiteral(": ") +
                         reason);
    ShowError(QStringLiteral("Feil i nedlasting av fil"));
    return false;
}
}  // namespace

// Only spaces are encoded: "a b.zip" becomes "a%20b.zip", and every other character, including an
// existing "%20", is left as it is.
QString EncodeBlanks(const QString& address) {
    QString encoded = address;
    return encoded.replace(QLatin1Char(' '), QLatin1String("%20"));
}

// Trimming first lets an address with surrounding blanks pass; an address without a scheme gives
// an empty scheme and so false.
bool IsHttpsAddress(const QString& address) {
    return QUrl(EncodeBlanks(address.trimmed()))
               .scheme()
               .compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool DownloadToFile(const QString& address, const QString& target, const DownloadProgress& progress,
                    const DownloadOptions& options) {
    // The blank-encoded URL is used for the scheme check, the log and curl alike.
    const QString url = EncodeBlanks(address);
    Ctx().log().WriteLog(QStringLiteral("Laster ned ") + url + QStringLiteral(" til ") + target);
    // The check comes before any file is created, so a refused address leaves nothing on disk.
    if (options.httpsOnly && !IsHttpsAddress(url))
        return Fail(url, QStringLiteral("bare https-adresser er tillatt"));

    // A fresh name of its own (never a planted file or link), readable by this user only.
    QTemporaryFile part(target + QStringLiteral(".XXXXXX.part"));
    // The part file lies in the target's directory, which keeps the rename below within one file
    // system.
    if (!part.open()) {
        return Fail(url, QStringLiteral("kan ikke skrive ") + target + QStringLiteral(".part: ") +
                             part.errorString());
    }
    // The generated name is kept for the rename, which happens after the file is closed.
    const QString partPath = part.fileName();
    // Zero-filled so ErrorText can tell whether curl wrote a message.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // urlBytes and caFile are locals that stay alive through curl_easy_perform, since the handle's
    // options point into them.
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray caFile = CaFileOf(options);
    Easy curl = NewRequest(urlBytes, errorBuffer, options, caFile);
    if (!curl) return Fail(url, QStringLiteral("curl_easy_init"));
    Transfer transfer;
    transfer.file = &part;
    transfer.progress = &progress;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteBlock);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // The XFERINFO callback is called only once NOPROGRESS is switched off.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(c);
    QString reason;
    if (code != CURLE_OK) {
        // After a failed write curl only reports a generic write error; the file's errorString
        // names the actual cause, such as a full disk.
        reason = transfer.writeFailed ? part.errorString() : ErrorText(code, errorBuffer);
    } else if (!part.flush()) {
        reason = part.errorString();
    }
    part.close();
    // Closing can fail while writing what is left, so the file's error is read again after close,
    // unless an earlier reason is already kept.
    if (reason.isEmpty() && part.error() != QFileDevice::NoError) reason = part.errorString();
    if (!reason.isEmpty()) return Fail(url, reason);  // the temporary file removes itself
    // rename() replaces an existing target in one step.
    std::error_code error;
    // The error_code overload reports failure instead of throwing; encodeName gives the native
    // byte form of both paths.
    std::filesystem::rename(QFile::encodeName(partPath).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (error) return Fail(url, QString::fromStdString(error.message()));
    // Until this point every early return lets the QTemporaryFile destructor delete the part file.
    part.setAutoRemove(false);  // it is the target now
    Ctx().log().WriteLog(QStringLiteral("Nedlasting ferdig: ") + target + QStringLiteral(" (") +
                         QString::number(QFileInfo(target).size()) + QStringLiteral(" byte)"));
    return true;
}

// Unlike DownloadToFile, nothing is logged or shown; errors raised before curl runs carry code 0.
Result<QByteArray> FetchBytes(const QString& address, qint64 maxBytes,
                              const DownloadOptions& options) {
    const QString url = EncodeBlanks(address);
    if (options.httpsOnly && !IsHttpsAddress(url))
        return Error{QStringLiteral("bare https-adresser er tillatt"), 0, QString()};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray caFile = CaFileOf(options);
    Easy curl = NewRequest(urlBytes, errorBuffer, options, caFile);
    if (!curl) return Error{QStringLiteral("curl_easy_init"), 0, QString()};
    struct Sink {
        QByteArray bytes;
        qint64 max = 0;
        bool tooLarge = false;
    } sink{QByteArray(), maxBytes, false};
    // The unary plus turns the captureless lambda into a plain function pointer, which curl's
    // variadic setopt requires as a callback.
    auto write = +[](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* s = static_cast<Sink*>(user);
        const qint64 bytes = static_cast<qint64>(size * count);
        // The limit is tested before appending, so a body of exactly maxBytes is kept; with max
        // 100, 90 held and a block of 20, the transfer stops as too large.
        if (s->bytes.size() + bytes > s->max) {
            s->tooLarge = true;
            return 0;
        }
        s->bytes.append(data, static_cast<qsizetype>(bytes));
        return static_cast<size_t>(bytes);
    };
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(curl.get());
    // Stopping in the callback also makes curl return a write error, so tooLarge is tested first
    // to report the size instead.
    if (sink.tooLarge)
        return Error{QStringLiteral("filen er større enn %1 byte").arg(maxBytes), 0, QString()};
    if (code != CURLE_OK)
        return Error{ErrorText(code, errorBuffer), static_cast<unsigned>(code), QString()};
    return sink.bytes;
}

// With 64 hex digits, blanks and a name, the digits come back in lower case; 63 digits give empty,
// and so does a 65th hex digit, since text[64] must then be whitespace.
QByteArray PublishedSha256(const QByteArray& checksumFile) {
    const QByteArray text = checksumFile.trimmed();
    if (text.size() < 64) return {};
    const QByteArray sum = text.left(64);
    for (char c : sum)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    if (text.size() > 64 && !std::isspace(static_cast<unsigned char>(text[64]))) return {};
    return sum.toLower();
}

// The default options allow any scheme, and only the environment's CA file applies.
Result<qint64> RemoteFileSize(const QString& address) {
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray urlBytes = EncodeBlanks(address).toUtf8();
    const DownloadOptions options;
    const QByteArray caFile = CaFileOf(options);
    Easy curl = NewRequest(urlBytes, errorBuffer, options, caFile);
    if (!curl) return Error{QStringLiteral("curl_easy_init"), 0, QString()};
    // For HTTP this sends a HEAD request, so only the headers arrive.
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK)
        return Error{ErrorText(code, errorBuffer), static_cast<unsigned>(code), QString()};
    curl_off_t length = -1;
    // curl reports -1 when no length was sent; that case and a failed getinfo both end as -1.
    if (curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length >= 0)
        return static_cast<qint64>(length);
    return qint64(-1);
}

}  // namespace net
