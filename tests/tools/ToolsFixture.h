#pragma once
// The tools tests: a temporary home with a company ini and the per-user ini of "kari", a
// fresh context with a scripted Prompter and the log on, a QApplication, and a stand-in for
// the desktop's handler (xdg-open) that records every target it is handed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>
#include <memory>

#include "../frame/TempHome.h"
#include "LogLines.h"
#include "QStringPrint.h"
#include "ScriptedPrompter.h"
#include "frame/AppContext.h"

using namespace frame;

class ToolsFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "tools_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) {
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
            new QApplication(argc, argv);
        }
    }
    ToolsFixture()
        : prompter_(new testsupport::ScriptedPrompter), ctx_(std::unique_ptr<Prompter>(prompter_)) {
        ctx_.log().SetLoggingOn(true);
        ctx_.config().SetCommandLineUser(QStringLiteral("kari"));
        ctx_.config().OpenCompanyIni(ctx_.config().FindCompanyIni(home_.WorkDir()));
        ctx_.log().Start(home_.Path("varlokken.log"));
        // The desktop's handler: appends each target to a file, one per line.
        const QString bin = home_.Path("bin");
        opened_ = home_.Path("opened.txt");
        TempHome::Write(bin + "/xdg-open",
                        QString("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(opened_).toUtf8());
        QFile::setPermissions(bin + "/xdg-open",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        home_.Set("PATH", bin + ":" + qEnvironmentVariable("PATH"));
    }

    // The targets the desktop was handed, waiting up to `expected` of them.
    QStringList Opened(int expected = 1) {
        for (int i = 0; i < 200; ++i) {
            if (QString::fromUtf8(TempHome::Read(opened_)).split('\n', Qt::SkipEmptyParts).size() >=
                expected)
                break;
            QThread::msleep(25);
        }
        return QString::fromUtf8(TempHome::Read(opened_)).split('\n', Qt::SkipEmptyParts);
    }

    QStringList LogMessages() { return testsupport::LogMessagesOf(ctx_.log()); }
    void SetUserKey(const QString& key, const QString& value) {
        ctx_.config().OpenUserIni();
        ctx_.config().WriteIniString(key, value);
        ctx_.config().CloseUserIni();
    }
    QString UserKey(const QString& key) {
        ctx_.config().OpenUserIni();
        const QString value = ctx_.config().ReadIniString(key);
        ctx_.config().CloseUserIni();
        return value;
    }

    TempHome home_;
    testsupport::ScriptedPrompter* prompter_;
    AppContext ctx_;
    QString opened_;
};
