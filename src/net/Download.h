#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "frame/Result.h"

namespace net {

// Progress of a transfer: the size the server announced (-1 while unknown)
// and the bytes received so far. Called on the calling thread, often.
using DownloadProgress = std::function<void(qint64 announced, qint64 received)>;

// How a transfer may go.
struct DownloadOptions {
    // Only "https", also for every redirect on the way; any other scheme fails.
    bool httpsOnly = false;
    // Certificates to trust besides the system's: a PEM file. Empty takes the environment's
    // VARLOKKEN_HTTPS_CA_FILE, when that is set.
    QString caFile;
};

// The address as it is sent: every blank replaced by "%20".
QString EncodeBlanks(const QString& address);

// Whether the address is an "https" address (the scheme in any case).
bool IsHttpsAddress(const QString& address);

// Fetches `address` over HTTP(S) into `target`: the bytes go to a new file beside the
// target under a random name ending in ".part", created only for this user (mode 0600, never
// through an existing name or link); only a complete transfer replaces the target (rename
// over it), which then keeps that mode. On any failure the ".part" file is removed, the
// target is left as it was, the failure is logged and "Feil i nedlasting av fil" (caption
// "FEIL") is shown. True on success.
bool DownloadToFile(const QString& address, const QString& target,
                    const DownloadProgress& progress = {}, const DownloadOptions& options = {});

// A small file (at most `maxBytes`) into memory, as DownloadToFile fetches it; the Error says
// why it failed. Nothing is shown or logged.
frame::Result<QByteArray> FetchBytes(const QString& address, qint64 maxBytes,
                                     const DownloadOptions& options = {});

// The SHA-256 sum a checksum file publishes, as sha256sum writes it ("<64 hex digits>" and,
// after blanks, the file's name), in lower case; empty when the text does not begin so.
QByteArray PublishedSha256(const QByteArray& checksumFile);

// A header request for `address`: the announced length when the server answered with
// success, -1 when it sent none; the Error says why it failed. Nothing is shown.
frame::Result<qint64> RemoteFileSize(const QString& address);

}  // namespace net
