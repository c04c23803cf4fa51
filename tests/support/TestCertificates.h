/*
 * Builds a small certificate set with the openssl command line in a folder the caller owns: two
 * self-signed authorities and a server key and certificate that the first one signs. Each file
 * path is the folder joined with a fixed name, so the accessors can be used before or after the
 * files exist. Each openssl step runs in order, and the later steps read the files that the
 * earlier ones wrote.
 */
#pragma once
// Certificates made with openssl for a test's TLS peers: an authority, a server certificate
// it signed for 127.0.0.1 and localhost, and a second authority that signed nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

class TestCertificates {
  public:
    // Makes the files in `folder` (which must exist); fails the test when openssl cannot.
    explicit TestCertificates(const QString& folder) : folder_(folder) {
        // The options give a P-256 key, and -nodes leaves it unencrypted so openssl asks for no
        // passphrase.
        const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        Run(QStringList{"req", "-x509"} + ec +
            QStringList{"-keyout", Path("ca.key"), "-out", CaFile(), "-days", "2", "-subj",
                        "/CN=Varlokken test CA"});
        // This authority signs nothing, so a peer that trusts only it should refuse the server
        // certificate.
        Run(QStringList{"req", "-x509"} + ec +
            QStringList{"-keyout", Path("other-ca.key"), "-out", OtherCaFile(), "-days", "2",
                        "-subj", "/CN=Another CA"});
        // Without -x509 this writes a signing request for the first authority rather than a
        // certificate.
        Run(QStringList{"req"} + ec +
            QStringList{"-keyout", KeyFile(), "-out", Path("server.csr"), "-subj",
                        "/CN=localhost"});
        QFile extensions(Path("server.ext"));
        if (extensions.open(QIODevice::WriteOnly))
            extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        extensions.close();
        // -CAcreateserial writes a serial file beside the authority's key, because the folder has
        // none yet.
        Run({"x509", "-req", "-in", Path("server.csr"), "-CA", CaFile(), "-CAkey", Path("ca.key"),
             "-CAcreateserial", "-out", CertificateFile(), "-days", "2", "-extfile",
             Path("server.ext")});
    }

    QString CaFile() const { return Path("ca.pem"); }
    QString OtherCaFile() const { return Path("other-ca.pem"); }
    QString CertificateFile() const { return Path("server.pem"); }
    QString KeyFile() const { return Path("server.key"); }

  private:
    QString Path(const QString& name) const { return folder_ + QLatin1Char('/') + name; }
    // A failed or timed-out step adds a failure but does not stop the constructor, so the later
    // steps still run.
    static void Run(const QStringList& arguments) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("openssl"), arguments);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            ADD_FAILURE() << "openssl " << arguments.join(' ').toStdString() << ": "
                          << p.readAll().toStdString();
    }

    QString folder_;
};
