#pragma once
// varlokken-admin as scripts run it: the built binary on a fresh schema of the test server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "SchemaParams.h"
#include "TestDatabase.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;

struct AdminRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class AdminToolTest : public ::testing::Test {
  protected:
    AdminToolTest() {
        static int argc = 1;
        static char name[] = "admin_backup_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        EXPECT_TRUE(conn_.Connect(testsupport::SchemaParams(db_)))
            << conn_.LastError().toStdString();
        EXPECT_EQ(0, Run({"init"}).exitCode);
    }

    // The tool on the test server, with --database naming the test's schema.
    AdminRun Run(QStringList args) {
        return RunOn(args << "--database" << QString::fromStdString(db_.schema()));
    }
    // The tool on the test server, with the arguments as given.
    AdminRun RunOn(QStringList args) {
        const testsupport::ServerParams& s = db_.server();
        args << "--socket" << QString::fromStdString(s.socket) << "--user"
             << QString::fromStdString(s.user) << "--password"
             << QString::fromStdString(s.password);
        QProcess p;
        p.start(VARLOKKEN_ADMIN, args);
        AdminRun run;
        if (!p.waitForFinished(300000)) {
            ADD_FAILURE() << "varlokken-admin did not finish";
            return run;
        }
        run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        run.out = QString::fromUtf8(p.readAllStandardOutput());
        run.err = QString::fromUtf8(p.readAllStandardError());
        return run;
    }

    // A failure is one line on stderr, named after the tool.
    static void ExpectFailure(const AdminRun& run, int exitCode, const char* what) {
        EXPECT_EQ(exitCode, run.exitCode) << what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("varlokken-admin: "))
            << what << ": " << run.err.toStdString();
        EXPECT_EQ(1, run.err.count('\n')) << what << ": " << run.err.toStdString();
    }

    QString Path(const QString& name) const { return dir_.path() + '/' + name; }

    testsupport::TestDatabase db_;
    Connection conn_;
    QTemporaryDir dir_;
};
