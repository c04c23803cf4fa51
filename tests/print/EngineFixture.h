#pragma once
// The engine's tests: a fresh context with a scripted Prompter and a company ini in a
// temporary home, a fresh engine, and a GUI application for the fonts.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include "../frame/TempHome.h"
#include "QStringPrint.h"
#include "ScriptedPrompter.h"
#include "frame/AppContext.h"
#include "print/PrintEngine.h"

using namespace frame;
using namespace print;
using namespace testsupport;

class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture() : prompter_(new ScriptedPrompter), ctx_(std::unique_ptr<Prompter>(prompter_)) {
        static int argc = 1;
        static char name[] = "print_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
        ctx_.log().SetLoggingOn(true);
        QDir().mkpath(home_.Path(QStringLiteral("etc")));
        ctx_.config().OpenCompanyIni(home_.Path(QStringLiteral("etc/sevrante.ini")));
        for (const char* key :
             {"Skriver_VenstreMarg", "Skriver_HoyreMarg", "Skriver_ToppMarg", "Skriver_BunnMarg"})
            Set(key, "25");
        PrintEngine::Reset();
    }
    ~EngineFixture() override { PrintEngine::Reset(); }

    void Set(const char* key, const QString& value) {
        ctx_.config().WriteIniString(QString::fromLatin1(key), value);
    }
    QString Path(const char* relative) { return home_.Path(QString::fromLatin1(relative)); }

    // The text of a PDF through pdftotext; empty when the tool is missing.
    static QString PdfText(const QString& file) {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), file, QStringLiteral("-")});
        if (!tool.waitForFinished(20000)) return QString();
        return QString::fromUtf8(tool.readAllStandardOutput());
    }
    static bool HavePdfText() {
        return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }

    TempHome home_;
    ScriptedPrompter* prompter_;  // owned by the context
    AppContext ctx_;
};
