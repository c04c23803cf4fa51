#pragma once

#include <QDialog>
#include <QStringList>

#include "mail/SmtpSending.h"
#include "ui/WindowBase.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace mail_ui {

// The send window "Ny epost": "Mottager:" (free text, several addresses separated by ","),
// "Emne:", the message text, "Vedlegg:" (one or more files separated by ";", with a file
// chooser) and "Send". Shown without a recipient it offers the last one used; "Send" is
// enabled only while "Mottager:" holds text. A message that could not be sent stays in the
// window with the reason shown, so that nothing typed is lost.
class SendSMTPForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit SendSMTPForm(QWidget* parent = nullptr);

    // The fields filled with `mail` ("Mottager:", "Emne:", text, "Vedlegg:").
    void Fill(const mail::OutgoingMail& mail);
    // Fill, then shown modally.
    void Open(const mail::OutgoingMail& mail);
    // What the fields hold.
    mail::OutgoingMail Message() const;
    // "Send": sent, and the window closes; on a failure the reason is shown and the window
    // stays open with the message. True when sent.
    bool Send();
    // "..." beside "Vedlegg:": a file chosen replaces the attachments.
    void ChooseAttachment();

    // The time-out and the resolver file of the sending (tests shorten the time-out).
    void SetSendOptions(const mail::SmtpSendOptions& options) { options_ = options; }

    QComboBox* RecipientBox() const { return to_; }
    QLineEdit* SubjectEdit() const { return subject_; }
    QPlainTextEdit* BodyEdit() const { return body_; }
    QLineEdit* AttachmentEdit() const { return attachment_; }
    QPushButton* SendButton() const { return send_; }

    // The preset entry of "Mottager:".
    static const QString SupportAddress;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void UpdateSendButton();

    QComboBox* to_;
    QLineEdit* subject_;
    QPlainTextEdit* body_;
    QLineEdit* attachment_;
    QPushButton* send_;
    mail::SmtpSendOptions options_;
};

}  // namespace mail_ui
