#pragma once

#include <QDialog>

#include "mail/MailSettings.h"
#include "ui/WindowBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace mail_ui {

class ConnectionTestForm;

// The mail setup "Epost oppsett": the user's sender address and name (page "Adresse"), how
// messages leave the workstation (page "Sende": the program's own SMTP through a server,
// "Smart sending" through DNS, or a mail program) and the receiving pages "Motta" and
// "Instillinger", whose keys are loaded and saved though no part of the program reads them.
// Made once with the program: it loads the per-user ini then; showing it proposes what is
// empty; "Lagre" and closing the window (close box, Escape) save every key.
class MailSetupForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit MailSetupForm(QWidget* parent = nullptr);
    ~MailSetupForm() override;

    // The fields from the per-user ini / into it.
    void Load();
    void Save();
    // The fields as settings.
    mail::MailSettings Settings() const;
    // Empty fields get proposals: "&Konto" the log-on name, the POP server "mail." + the
    // database server, "&Epost adresse" "&Konto" + "@" + the database server,
    // "Visningsnavn" the user's full name.
    void Propose();
    // Which panels show for the chosen way of sending and log-on type.
    void UpdatePanels();
    // Shows or hides the receiving pages ("Motta", "Instillinger").
    void SetReceivingPagesShown(bool shown);
    // "Test" on "Sende" (the SMTP server) and on "Motta" (the POP server, port 110).
    bool TestSmtp();
    bool TestPop();

    QTabWidget* Pages() const { return pages_; }
    QLineEdit* AddressEdit() const { return address_; }
    QLineEdit* NameEdit() const { return name_; }
    QRadioButton* ServerButton() const { return viaServer_; }
    QRadioButton* SmartButton() const { return smart_; }
    QRadioButton* ProgramButton() const { return external_; }
    QComboBox* ProgramBox() const { return program_; }
    QLineEdit* SmtpServerEdit() const { return smtpServer_; }
    QComboBox* LogonBox() const { return logon_; }
    QLineEdit* SmtpUserEdit() const { return smtpUser_; }
    QLineEdit* SmtpPasswordEdit() const { return smtpPassword_; }
    QCheckBox* LogBox() const { return logSmtp_; }
    QWidget* ServerPanel() const { return serverPanel_; }
    QWidget* LogonPanel() const { return logonPanel_; }
    QLineEdit* PopServerEdit() const { return popServer_; }
    QLineEdit* PopUserEdit() const { return popUser_; }
    QLineEdit* PopPasswordEdit() const { return popPassword_; }
    QSpinBox* MinutesBox() const { return minutes_; }
    ConnectionTestForm* TestForm() const { return test_; }
    // Whether a failed test shows its window modally (tests read the panel instead).
    void SetTestShowsFailure(bool shows) { testShowsFailure_ = shows; }

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    QWidget* MakeAddressPage();
    QWidget* MakeSendPage();
    QWidget* MakeReceivePage();
    QWidget* MakeOptionsPage();

    QTabWidget* pages_;
    QLineEdit* address_;
    QLineEdit* name_;
    QRadioButton* viaServer_;
    QRadioButton* smart_;
    QRadioButton* external_;
    QComboBox* program_;
    QWidget* serverPanel_;
    QLineEdit* smtpServer_;
    QComboBox* logon_;
    QWidget* logonPanel_;
    QLineEdit* smtpUser_;
    QLineEdit* smtpPassword_;
    QCheckBox* logSmtp_;
    QLineEdit* popServer_;
    QLineEdit* popUser_;
    QLineEdit* popPassword_;
    QCheckBox* startupCheck_;
    QCheckBox* scheduler_;
    QSpinBox* minutes_;
    QCheckBox* showList_;
    QCheckBox* hideWindow_;
    QCheckBox* beep_;
    QCheckBox* showOnNew_;
    QCheckBox* showListOnNew_;
    ConnectionTestForm* test_;
    bool testShowsFailure_ = true;
};

}  // namespace mail_ui
