#pragma once
// A private HTTPS server on 127.0.0.1 (scripts/testhttps.py) serving a fresh temporary folder
// with a certificate made by openssl for the test, on the port it picks itself; stopped when
// the object goes away. A client trusts it through CaFile().
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "TestCertificates.h"

class HttpsTestServer {
  public:
    HttpsTestServer() : certificates_(keys_.path()) {
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments({QStringLiteral(VARLOKKEN_TESTHTTPS), dir_.path(),
                               certificates_.CertificateFile(), certificates_.KeyFile()});
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        if (!process_.waitForStarted(10000)) {
            ADD_FAILURE() << "testhttps.py did not start";
            return;
        }
        QByteArray output;
        while (port_ == 0 && process_.state() == QProcess::Running) {
            if (!process_.waitForReadyRead(15000)) break;
            output += process_.readAllStandardOutput();
            const qsizetype at = output.indexOf("PORT ");
            const qsizetype end = output.indexOf('\n', at);
            if (at >= 0 && end > at) port_ = output.mid(at + 5, end - at - 5).trimmed().toInt();
        }
        if (port_ == 0)
            ADD_FAILURE() << "no port from testhttps.py: " << output.toStdString()
                          << process_.readAllStandardError().toStdString();
    }
    ~HttpsTestServer() {
        process_.kill();
        process_.waitForFinished(5000);
    }

    QString Base() const { return QStringLiteral("https://127.0.0.1:%1").arg(port_); }
    QString Url(const QString& path) const { return Base() + QLatin1Char('/') + path; }
    // The authority that signed the server's certificate.
    QString CaFile() const { return certificates_.CaFile(); }
    // A file the server hands out, at a path below its folder.
    QString Put(const QString& name, const QByteArray& content) const {
        const QString path = dir_.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // A request for `name` is sent on to `location`.
    void Redirect(const QString& name, const QString& location) const {
        Put(name + QStringLiteral(".redirect"), location.toUtf8());
    }

  private:
    QTemporaryDir keys_;
    TestCertificates certificates_;
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
};
