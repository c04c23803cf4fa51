// Sending a message with a 2 MB PDF to a loopback SMTP server (scripts/testsmtp.py) over
// STARTTLS with log-on: the MIME text built from the file and sent (target <= 1 s). Beside
// it the bare client library (libcurl) sends the same bytes, already built, the same way.
#include <curl/curl.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

#include "BenchSupport.h"
#include "net/MimeMessage.h"
#include "net/Smtp.h"

using namespace frame;
using namespace net;

namespace {

// Each side is timed this many times through bench::BestOf, so the library path and the bare path
// get the same number of tries.
constexpr int kRuns = 5;

// The loopback server, on the port it picks; stopped when the object goes.
class Peer {
  public:
    // Starts python3 with the test script, the server folder, and options that demand STARTTLS and
    // a log-on. It then reads the script's standard output until it announces its port in a "PORT
    // n" line.
    explicit Peer(const QString& folder) {
        process_.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(VARLOKKEN_TESTSMTP), folder, "--tls", "starttls",
                        "--require-tls", "--auth", "bench:passord"});
        QByteArray out;
        // Output is gathered across reads, so a PORT line that arrives in pieces is still found.
        // Each wait gives up after 15 s, which ends the loop with port_ still 0. Example: "PORT
        // 40123\n" gives at=0 and end=10, and mid(5, 5) yields "40123".
        while (port_ == 0 && process_.waitForReadyRead(15000)) {
            out += process_.readAllStandardOutput();
            const qsizetype at = out.indexOf("PORT ");
            const qsizetype end = out.indexOf('\n', at);
            if (at >= 0 && end > at) port_ = out.mid(at + 5, end - at - 5).trimmed().toInt();
        }
        // Without a port the benchmark cannot go on, so it prints the script's error output and
        // ends the whole process.
        if (port_ == 0) {
            std::fprintf(stderr, "testsmtp.py did not start: %s\n",
                         process_.readAllStandardError().constData());
            std::exit(1);
        }
    }
    // Kills the server and waits up to 5 s, so it is gone before the temporary folder is removed.
    ~Peer() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    int port() const { return port_; }

  private:
    QProcess process_;
    int port_ = 0;
};

// Read cursor over a message the caller owns; the message must outlive the transfer. at counts the
// bytes already handed to libcurl.
struct Upload {
    const QByteArray* data;
    qsizetype at;
};

// libcurl read callback. It copies at most size*count bytes from the cursor and advances it.
// Example: with 100 bytes left and room for 16384, it returns 100, and the next call returns 0,
// which libcurl takes as the end of the upload.
size_t ReadBlock(char* buffer, size_t size, size_t count, void* user) {
    auto* u = static_cast<Upload*>(user);
    const qsizetype n = std::min<qsizetype>(u->data->size() - u->at, qsizetype(size * count));
    std::memcpy(buffer, u->data->constData() + u->at, size_t(n));
    u->at += n;
    return size_t(n);
}

// The bare library: one easy handle, the built message, STARTTLS and log-on.
void SendBare(int port, const QByteArray& ca, const QByteArray& message) {
    // A fresh handle on each call, so every timed run includes connecting, STARTTLS and log-on.
    CURL* c = curl_easy_init();
    const QByteArray url = "smtp://127.0.0.1:" + QByteArray::number(port);
    // The list must stay alive until curl_easy_perform returns; it is freed right after.
    curl_slist* rcpt = curl_slist_append(nullptr, "<kunde@eksempel.no>");
    Upload upload{&message, 0};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, "<faktura@firma.no>");
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    // CURLUSESSL_TRY asks for STARTTLS and carries on in plain text if the server does not offer
    // it.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    // The server's certificate is used as the trust anchor, the same file SmtpServer gets as
    // caFile.
    curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, "bench");
    curl_easy_setopt(c, CURLOPT_PASSWORD, "passord");
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &ReadBlock);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    // A known upload size tells libcurl how many bytes ReadBlock will deliver.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    const CURLcode code = curl_easy_perform(c);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(c);
    if (code != CURLE_OK) {
        std::fprintf(stderr, "bare send: %s\n", curl_easy_strerror(code));
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Holds the server folder and the attachment. It is declared before peer, so peer is destroyed
    // first and the server is stopped before the folder is deleted.
    QTemporaryDir dir;
    Peer peer(dir.filePath(QStringLiteral("server")));
    const QString ca = dir.filePath(QStringLiteral("server/cert.pem"));

    // 2 MiB of random bytes; only the file's size and name matter here, not whether it is a real
    // PDF.
    QByteArray pdf(2 * 1024 * 1024, '\0');
    for (char& b : pdf) b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    const QString pdfPath = dir.filePath(QStringLiteral("F100234.PDF"));
    QFile file(pdfPath);
    // A short write would skew the measured size, so anything less than the full 2 MiB ends the
    // run.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return 1;
    file.close();

    MailMessage message;
    message.fromAddress = QStringLiteral("faktura@firma.no");
    message.fromName = QStringLiteral("Firma AS – faktura");
    message.to = {QStringLiteral("kunde@eksempel.no")};
    message.subject = QStringLiteral("Faktura 100234 – Nordlys Elektro AS");
    message.body = QStringLiteral("Vedlagt er faktura 100234.\n\nMed vennlig hilsen\nFirma AS");
    message.attachments = {pdfPath};
    // The host, port and credentials match what Peer passed to the test script.
    SmtpServer server = SmtpServerOf(QStringLiteral("127.0.0.1:%1").arg(peer.port()));
    server.user = QStringLiteral("bench");
    server.password = QStringLiteral("passord");
    server.caFile = ca;

    // The MIME text is built inside the timed lambda, so our figure covers building plus sending.
    const double ours = bench::BestOf(kRuns, [&] {
        const Result<QByteArray> mime = BuildMimeMessage(message);
        if (!mime) bench::Check(mime.error());
        bench::Check(SendSmtp(server, message.fromAddress, message.to, *mime));
    });
    // Built once outside the clock, so the bare side times only the transfer of identical bytes.
    const Result<QByteArray> built = BuildMimeMessage(message);
    if (!built) return 1;
    const double bare =
        bench::BestOf(kRuns, [&] { SendBare(peer.port(), ca.toLocal8Bit(), *built); });
    // The size is shown in MiB and includes the headers and the encoded attachment, so it exceeds
    // 2.
    std::printf("message of %.1f MB (a 2 MB PDF)\n", double(built->size()) / (1024 * 1024));
    // The target is the time itself; the ratio says what building the message adds.
    std::printf("%-50s %8.3f s | bare libcurl %8.3f s | ratio %.2f (target <= 1 s)%s\n",
                "mail with a 2 MB PDF over STARTTLS with log-on", ours, bare,
                bare > 0 ? ours / bare : 0.0, ours <= 1.0 ? "" : "  ** OVER **");
    return 0;
}
