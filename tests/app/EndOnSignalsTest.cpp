// The real program ended by SIGTERM or SIGHUP, as a desktop log-out or `kill` ends it: it runs
// its normal end, so the log file and the ini's write-back are there afterwards.
#include <gtest/gtest.h>

#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "SchemaParams.h"
#include "TestDatabase.h"
#include "data/schema/Schema.h"
#include "db/Connection.h"
#include "frame/TextHelpers.h"

using namespace frame;
using namespace db;
using namespace schema;

namespace {

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program in a private home, logged on by itself to a fresh schema of the test server,
// shown on a screen of its own (the VNC platform on a free port: the offscreen platform
// makes it run its start and end only).
class EndOnSignalsTest : public ::testing::TestWithParam<int> {
  protected:
    EndOnSignalsTest() : home_(QDir::currentPath() + "/signalhome-XXXXXX") {
        static int argc = 1;
        static char name[] = "end_on_signals_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        const testsupport::ServerParams& s = db_.server();
        QDir().mkpath(Base() + "etc");
        QFile ini(Ini());
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        Connection db;
        EXPECT_TRUE(db.Connect(testsupport::SchemaParams(db_)));
        EXPECT_TRUE(schema::CreateSchema(db).ok);
        ini.write("[STANDARD]\nautologon=1\nLogToFile=1\nVerboseLogging=1\n\n[VARLOKKEN_SQL]\n");
        ini.write("Username=" + QByteArray::fromStdString(s.user) +
                  "\nPassword=" + ScramblePassword(QString::fromStdString(s.password)).toUtf8() +
                  "\nDatabase=" + QByteArray::fromStdString(db_.schema()) +
                  "\nServername=" + QByteArray::fromStdString(s.socket) + "\n");
    }

    QString Base() const { return home_.path() + "/appdata/Sevrante/"; }
    QString Ini() const { return Base() + "etc/sevrante.ini"; }

    void Start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* folder : {"home", "work", "systmp"})
            QDir().mkpath(home_.path() + '/' + folder);
        env.insert("APPDATA", home_.path() + "/appdata");
        env.insert("HOME", home_.path() + "/home");
        env.insert("XDG_DATA_HOME", home_.path() + "/home/.local/share");
        env.insert("XDG_CONFIG_HOME", home_.path() + "/home/.config");
        env.insert("TMPDIR", home_.path() + "/systmp");
        env.insert("QT_QPA_PLATFORM", "vnc:size=800x600:port=0");
        program_.setProcessEnvironment(env);
        program_.setWorkingDirectory(home_.path() + "/work");
        program_.start(VARLOKKEN_EXE, {});
        ASSERT_TRUE(program_.waitForStarted());
    }

    // Waits until the program's session is on the server: its log-on is under way, with the
    // signals taken over long before.
    bool Connected() {
        const std::string count =
            "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB='" + db_.schema() + "'";
        for (int i = 0; i < 600 && program_.state() == QProcess::Running; ++i) {
            if (std::stoi(db_.Scalar(count)) > 1) return true;
            QThread::msleep(100);
        }
        return false;
    }

    testsupport::TestDatabase db_;
    QTemporaryDir home_;
    QProcess program_;
};

TEST_P(EndOnSignalsTest, TheSignalRunsTheNormalEnd) {
    ASSERT_TRUE(home_.isValid());
    Start();
    ASSERT_TRUE(Connected()) << program_.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(program_.processId()), GetParam()), 0);
    ASSERT_TRUE(program_.waitForFinished(60000));
    const std::string errors = program_.readAllStandardError().toStdString();
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(program_.exitCode(), 0) << errors;

    const QString log = QString::fromUtf8(Read(Base() + "log/varlokken.log"));
    const QString name = GetParam() == SIGHUP ? "SIGHUP" : "SIGTERM";
    EXPECT_TRUE(log.contains("Avslutter etter signal " + name)) << log.toStdString();
    EXPECT_TRUE(log.contains(" AVSLUTTER PROGRAM. ")) << log.toStdString();
    // The company ini is written back at the end, signed by the program.
    const QByteArray after = Read(Ini());
    EXPECT_TRUE(after.contains("MODIFIED_PROGRAM=")) << after.toStdString();
    EXPECT_TRUE(after.contains("autologon=1"));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndOnSignalsTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGHUP ? "Hup" : "Term");
                         });

}  // namespace
