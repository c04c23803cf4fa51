#pragma once
// A database server of the test's own, started by scripts/testdb.sh with server options the
// shared test server does not have (a certificate, a sql_mode); stopped when the object goes
// away. It is always one plain server, also when the run uses a test cluster.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "TestDatabase.h"

class PrivateDbServer {
  public:
    explicit PrivateDbServer(const QStringList& serverOptions)
        : dir_(QDir::tempPath() + QStringLiteral("/vlpriv-XXXXXX")) {
        // Small: the shared server of the run already holds the memory the tests need.
        const QStringList small{QStringLiteral("--innodb-buffer-pool-size=64M"),
                                QStringLiteral("--innodb-log-file-size=48M"),
                                QStringLiteral("--max-connections=50")};
        const QString out = Script(QStringList{"start", dir_.path()} + small + serverOptions);
        QFile env(dir_.filePath(QStringLiteral("env")));
        if (!env.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "testdb.sh start: " << out.toStdString();
            return;
        }
        for (const QByteArray& line : env.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq < 0) continue;
            const std::string value = line.mid(eq + 1).toStdString();
            const QByteArray name = line.left(eq);
            if (name == "VARLOKKEN_TEST_SOCKET") params_.socket = value;
            if (name == "VARLOKKEN_TEST_PORT") params_.port = std::stoul(value);
            if (name == "VARLOKKEN_TEST_USER") params_.user = value;
            if (name == "VARLOKKEN_TEST_PASSWORD") params_.password = value;
        }
        started_ = params_.port != 0;
        if (!started_) ADD_FAILURE() << "testdb.sh start: " << out.toStdString();
    }
    ~PrivateDbServer() {
        if (started_) Script({"stop", dir_.path()});
    }
    PrivateDbServer(const PrivateDbServer&) = delete;
    PrivateDbServer& operator=(const PrivateDbServer&) = delete;

    bool Started() const { return started_; }
    const testsupport::ServerParams& Params() const { return params_; }

  private:
    static QString Script(const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VARLOKKEN_TESTDB_GALERA"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"),
                QStringList{QStringLiteral(VARLOKKEN_TESTDB_SCRIPT)} + arguments);
        if (!p.waitForFinished(180000)) return QStringLiteral("testdb.sh did not finish");
        return QString::fromUtf8(p.readAll());
    }

    QTemporaryDir dir_;
    testsupport::ServerParams params_;
    bool started_ = false;
};
