/*
 * A modal form for writing one message and sending it over SMTP. Open fills the fields and runs
 * the dialog, and Message turns the fields back into an OutgoingMail, splitting the attachment
 * field on ";". Send checks the recipient, sends under a busy cursor and closes the form only on
 * success. The Send button is enabled only while the recipient text is not blank.
 */
#include "mail/ui/SendSMTPForm.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "mail/MailSettings.h"

using namespace frame;
using namespace mail;

namespace mail_ui {

const QString SendSMTPForm::SupportAddress = QStringLiteral("support@sevrante.no");

SendSMTPForm::SendSMTPForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("SendSMTPForm"), parent) {
    SetOnlyPos(true);
    setWindowTitle(QStringLiteral("Ny epost"));
    setModal(true);
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    to_ = new QComboBox(this);
    to_->setEditable(true);
    // Offers the support address as the list's one item, while the edit text starts empty.
    to_->addItem(SupportAddress);
    to_->setCurrentIndex(-1);
    to_->setEditText(QString());
    subject_ = new QLineEdit(this);
    form->addRow(QStringLiteral("Mottager:"), to_);
    form->addRow(QStringLiteral("Emne:"), subject_);
    layout->addLayout(form);
    body_ = new QPlainTextEdit(this);
    body_->setLineWrapMode(QPlainTextEdit::NoWrap);
    body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    body_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(body_, 1);
    auto* attachmentRow = new QHBoxLayout;
    attachment_ = new QLineEdit(this);
    auto* browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, &SendSMTPForm::ChooseAttachment);
    attachmentRow->addWidget(attachment_, 1);
    attachmentRow->addWidget(browse);
    auto* lower = new QFormLayout;
    lower->addRow(QStringLiteral("Vedlegg:"), attachmentRow);
    layout->addLayout(lower);
    auto* buttons = new QHBoxLayout;
    send_ = new QPushButton(QStringLiteral("Send"), this);
    send_->setDefault(true);
    connect(send_, &QPushButton::clicked, this, [this] { Send(); });
    buttons->addStretch(1);
    buttons->addWidget(send_);
    layout->addLayout(buttons);
    connect(to_, &QComboBox::editTextChanged, this, [this] { UpdateSendButton(); });
    UpdateSendButton();
}

void SendSMTPForm::Fill(const OutgoingMail& mail) {
    to_->setEditText(mail.to);
    subject_->setText(mail.subject);
    body_->setPlainText(mail.body);
    // Joined with "; " so that Message splits them back: files "a" and "b" become "a; b", then "a"
    // and "b" again.
    attachment_->setText(mail.attachments.join(QStringLiteral("; ")));
    UpdateSendButton();
}

void SendSMTPForm::Open(const OutgoingMail& mail) {
    Fill(mail);
    // exec shows the dialog, so showEvent runs after Fill and keeps a recipient that Fill set.
    exec();
}

OutgoingMail SendSMTPForm::Message() const {
    OutgoingMail mail;
    mail.to = to_->currentText().trimmed();
    mail.subject = subject_->text();
    mail.body = body_->toPlainText();
    for (const QString& part : attachment_->text().split(QLatin1Char(';'))) {
        const QString path = part.trimmed();
        if (!path.isEmpty()) mail.attachments << path;
    }
    return mail;
}

bool SendSMTPForm::Send() {
    // Repeats the button's check for callers that call Send directly.
    if (to_->currentText().trimmed().isEmpty()) return false;
    Status sent;
    {
        // Scoped so the busy cursor is gone before an error is reported.
        BusyCursor busy;
        sent = SendOverSmtp(Message(), options_);
    }
    if (!sent) {
        ReportError(sent.error());
        return false;
    }
    // Only success closes the form; on failure the text stays so the user can correct it.
    accept();
    return true;
}

void SendSMTPForm::ChooseAttachment() {
    const QStringList current = Message().attachments;
    // Starts in the folder of the first listed attachment, or in the default folder when there is
    // none.
    const QString start = current.isEmpty() ? QString() : QFileInfo(current.first()).path();
    const QString file =
        ChooseOpenFile(QStringLiteral("Vedlegg"), start, QStringLiteral("Alle filer (*)"));
    // A chosen file replaces the whole field, dropping any other attachments; cancelling leaves
    // the field unchanged.
    if (!file.isEmpty()) attachment_->setText(file);
}

void SendSMTPForm::showEvent(QShowEvent* event) {
    WindowBase<QDialog>::showEvent(event);
    // Fills in the last recipient only when the field is blank.
    if (to_->currentText().trimmed().isEmpty())
        to_->setEditText(ReadLastEmailAddress(Ctx().config()));
    // Selects the recipient so that typing replaces it.
    if (QLineEdit* edit = to_->lineEdit()) edit->selectAll();
    to_->setFocus();
    UpdateSendButton();
}

void SendSMTPForm::UpdateSendButton() {
    send_->setEnabled(!to_->currentText().trimmed().isEmpty());
}

}  // namespace mail_ui
