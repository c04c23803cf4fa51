#pragma once
// The mail tests: a temporary home with a company ini and the per-user ini of "kari", a
// fresh context with a scripted Prompter and the log on, and a QApplication (the DNS look-up
// and the windows need one). The loopback server's certificate is trusted through
// VARLOKKEN_SMTP_CA_FILE.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <memory>

#include "../frame/TempHome.h"
#include "LogLines.h"
#include "QStringPrint.h"
#include "ScriptedPrompter.h"
#include "SmtpTestServer.h"
#include "frame/AppContext.h"
#include "mail/MailSettings.h"

using namespace frame;
using namespace mail;

class MailFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "mail_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    MailFixture()
        : prompter_(new testsupport::ScriptedPrompter), ctx_(std::unique_ptr<Prompter>(prompter_)) {
        ctx_.log().SetLoggingOn(true);
        ctx_.config().SetCommandLineUser(QStringLiteral("kari"));
        ctx_.config().OpenCompanyIni(ctx_.config().FindCompanyIni(home_.WorkDir()));
    }

    // Settings that send through `peer` with the log-on it expects ("ola", "hemmelig æ").
    MailSettings ServerSettings(const SmtpTestServer& peer) {
        home_.Set("VARLOKKEN_SMTP_CA_FILE", peer.CaFile());
        MailSettings s;
        s.personalEmail = QStringLiteral("kari@firma.no");
        s.emailName = QStringLiteral("Kari Ødegård");
        s.serverName = peer.Address();
        s.logon = SmtpLogon::Simple;
        s.serverUser = QStringLiteral("ola");
        s.serverPassword = QStringLiteral("hemmelig æ");
        s.logSmtp = true;
        return s;
    }
    static QStringList LogonPeer() {
        return {"--tls", "starttls", "--require-tls", "--auth", "ola:hemmelig æ"};
    }

    QStringList LogMessages() { return testsupport::LogMessagesOf(ctx_.log()); }
    std::vector<QString> Messages() const { return prompter_->messages(); }
    QString UserIniText() { return QString::fromUtf8(TempHome::Read(ctx_.config().UserIniPath())); }

    TempHome home_;
    testsupport::ScriptedPrompter* prompter_;
    AppContext ctx_;
};
