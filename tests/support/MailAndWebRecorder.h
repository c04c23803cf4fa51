#pragma once
// Where a window's mail and web buttons lead, recorded while the recorder lives: the send window
// of mail::SendMail gets each message, and the user's own browser window ("StandardNettleser"
// on) each address tools::OpenWebAddress hands it. Nothing reaches the desktop.
#include <QString>
#include <QStringList>
#include <vector>

#include "frame/AppContext.h"
#include "mail/SendMail.h"
#include "tools/BrowserSettings.h"
#include "tools/WebAddress.h"

namespace testsupport {

class MailAndWebRecorder {
  public:
    MailAndWebRecorder() {
        mail::SetSendWindow(this, [this](const mail::OutgoingMail& m) { mails_.push_back(m); });
        tools::SetBrowserWindow(this, [this] {
            addresses_ << tools::ShownAddress();
            return true;
        });
        frame::ConfigStore& config = frame::Ctx().config();
        tools::BrowserSettings settings = tools::ReadBrowserSettings(config);
        settings.ownWindow = true;
        tools::WriteBrowserSettings(config, settings);
    }
    ~MailAndWebRecorder() {
        mail::RemoveSendWindow(this);
        tools::RemoveBrowserWindow(this);
        tools::SetShownAddress(QString());
    }
    MailAndWebRecorder(const MailAndWebRecorder&) = delete;
    MailAndWebRecorder& operator=(const MailAndWebRecorder&) = delete;

    // The messages the send window was given, each as "<to>|<subject>|<body>|<attachments>".
    QStringList Mails() const {
        QStringList out;
        for (const mail::OutgoingMail& m : mails_)
            out << QStringList{m.to, m.subject, m.body, m.attachments.join(QLatin1Char(','))}.join(
                QLatin1Char('|'));
        return out;
    }
    // The addresses the browser window was handed.
    const QStringList& Addresses() const { return addresses_; }
    void Clear() {
        mails_.clear();
        addresses_.clear();
    }

  private:
    std::vector<mail::OutgoingMail> mails_;
    QStringList addresses_;
};

}  // namespace testsupport
