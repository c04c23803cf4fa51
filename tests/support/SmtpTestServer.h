#pragma once
// A private SMTP server on 127.0.0.1 (scripts/testsmtp.py on aiosmtpd), on the port it picks
// itself, in a fresh temporary folder; stopped when the object goes away. What arrived is
// read back as the server's Python e-mail parser understood it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

class SmtpTestServer {
  public:
    // `arguments`: "--tls starttls|implicit", "--require-tls", "--auth user:password",
    // "--behave silent|close" (see the script).
    explicit SmtpTestServer(const QStringList& arguments = {}) {
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments(QStringList{QStringLiteral(VARLOKKEN_TESTSMTP), dir_.path()} +
                              arguments);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        if (!process_.waitForStarted(10000)) {
            ADD_FAILURE() << "testsmtp.py did not start";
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
            ADD_FAILURE() << "no port from testsmtp.py: " << output.toStdString()
                          << process_.readAllStandardError().toStdString();
    }
    ~SmtpTestServer() {
        process_.kill();
        process_.waitForFinished(5000);
    }

    int Port() const { return port_; }
    // "127.0.0.1:<port>", as the setting "ServerName" names it.
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    // The server's self-signed certificate (with --tls).
    QString CaFile() const { return dir_.filePath(QStringLiteral("cert.pem")); }

    // Message `n` (from 1) as the server recorded it; empty when it has not arrived within
    // `waitMs`.
    QJsonObject Received(int n, int waitMs = 3000) const {
        const QString path = dir_.filePath(QString::number(n) + QStringLiteral(".json"));
        QDeadlineTimer deadline(waitMs);
        while (!QFile::exists(path) && !deadline.hasExpired()) QThread::msleep(20);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // How many messages arrived.
    int Count() const {
        return static_cast<int>(
            QDir(dir_.path()).entryList({QStringLiteral("*.json")}, QDir::Files).size());
    }
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

  private:
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
};
