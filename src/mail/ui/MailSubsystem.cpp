/*
 * Creates the mail windows once the main window exists, makes the send form the target of SendMail
 * and registers the setup form under its name. DestroyWindows undoes these steps before it frees
 * the forms.
 */
#include "mail/ui/MailSubsystem.h"

#include "frame/WindowRegistry.h"
#include "mail/SendMail.h"
#include "mail/ui/MailSetupForm.h"
#include "mail/ui/SendSMTPForm.h"

using namespace frame;
using namespace mail;

namespace mail_ui {

MailSubsystem::MailSubsystem() = default;

MailSubsystem::~MailSubsystem() {
    DestroyWindows();
    RemoveRules();
}

void MailSubsystem::InstallRules(data::DataModule&) {}

void MailSubsystem::RemoveRules() {}

void MailSubsystem::MakeWindows(QWidget* mainWindow) {
    send_ = std::make_unique<SendSMTPForm>(mainWindow);
    setup_ = std::make_unique<MailSetupForm>(mainWindow);
    SendSMTPForm* send = send_.get();
    // The lambda holds a raw pointer, so DestroyWindows removes the send window before it frees
    // the form.
    SetSendWindow(this, [send](const OutgoingMail& mail) { send->Open(mail); });
    MailSetupForm* setup = setup_.get();
    RegisterWindow(QStringLiteral("MailSetupForm"), this, [setup](const QString&) {
        // The receiving pages are hidden again on each opening.
        setup->SetReceivingPagesShown(false);
        setup->show();
        setup->raise();
        setup->activateWindow();
    });
}

void MailSubsystem::DestroyWindows() {
    UnregisterWindow(QStringLiteral("MailSetupForm"), this);
    RemoveSendWindow(this);
    setup_.reset();
    send_.reset();
}

}  // namespace mail_ui
