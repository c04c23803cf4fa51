#pragma once

#include <memory>

#include "data/SubsystemModule.h"

namespace mail_ui {

class MailSetupForm;
class SendSMTPForm;

// E-mail: the send window that SendMail shows, and the mail setup "MailSetupForm" shown by
// name (the main window's "Oppsett" › "Epost", with the receiving pages hidden).
class MailSubsystem : public data::SubsystemModule {
  public:
    MailSubsystem();
    ~MailSubsystem() override;

    void InstallRules(data::DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

    SendSMTPForm* sendForm() const { return send_.get(); }
    MailSetupForm* setupForm() const { return setup_.get(); }

  private:
    std::unique_ptr<SendSMTPForm> send_;
    std::unique_ptr<MailSetupForm> setup_;
};

}  // namespace mail_ui
