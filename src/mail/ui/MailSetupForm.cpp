/*
 * Builds the mail setup dialog from four tab pages and keeps its widgets in step with the user's
 * mail settings. The constructor builds the pages, wires the signals that show and hide panels,
 * then calls Load to copy the stored settings into the widgets. Settings reads the widgets back
 * and Save writes them. Each show proposes values for empty fields, and every way of closing
 * passes through done, which saves. Both connection tests reuse one ConnectionTestForm owned by
 * the dialog.
 */
#include "mail/ui/MailSetupForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/AppContext.h"
#include "mail/ui/ConnectionTestForm.h"
#include "net/Smtp.h"

using namespace frame;
using namespace mail;

namespace mail_ui {

namespace {
// The choices offered in the editable program box. The box also accepts any typed name, and its
// text is stored as it stands.
const QStringList kMailPrograms = {QStringLiteral("Lotus Notes"),
                                   QStringLiteral("Microsoft Mail"),
                                   QStringLiteral("Mozilla"),
                                   QStringLiteral("Outlook"),
                                   QStringLiteral("Outlook Express"),
                                   QStringLiteral("SeaMonkey"),
                                   QStringLiteral("Standardprogram for operativsystemet"),
                                   QStringLiteral("Thunderbird")};

QLineEdit* PasswordEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}
}  // namespace

MailSetupForm::MailSetupForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("MailSetupForm"), parent) {
    SetOnlyPos(true);
    setWindowTitle(QStringLiteral("Epost oppsett"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    // Tab order matters: the currentChanged handler treats index 1 as "Sende", and
    // SetReceivingPagesShown hides indexes 2 and 3.
    pages_->addTab(MakeAddressPage(), QStringLiteral("Adresse"));
    pages_->addTab(MakeSendPage(), QStringLiteral("Sende"));
    pages_->addTab(MakeReceivePage(), QStringLiteral("Motta"));
    pages_->addTab(MakeOptionsPage(), QStringLiteral("Instillinger"));
    layout->addWidget(pages_);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("&Lagre"), this);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addStretch(1);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    test_ = new ConnectionTestForm(this);

    // Runs on every tab switch, so the proposal comes back whenever the SMTP field has been
    // cleared and the sending page is opened again.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        // The sending page proposes the POP server for an empty SMTP server.
        if (index == 1 && smtpServer_->text().trimmed().isEmpty())
            smtpServer_->setText(popServer_->text());
    });
    // Connected before Load, so the setChecked and setCurrentIndex calls in Load already refresh
    // the panels. Load still calls UpdatePanels itself for the case where nothing changes.
    for (QRadioButton* button : {viaServer_, smart_, external_})
        connect(button, &QRadioButton::toggled, this, [this] { UpdatePanels(); });
    connect(logon_, &QComboBox::currentIndexChanged, this, [this] { UpdatePanels(); });
    Load();
}

MailSetupForm::~MailSetupForm() = default;

QWidget* MailSetupForm::MakeAddressPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    address_ = new QLineEdit(page);
    name_ = new QLineEdit(page);
    form->addRow(QStringLiteral("&Epost adresse"), address_);
    form->addRow(QStringLiteral("Visningsnavn"), name_);
    return page;
}

QWidget* MailSetupForm::MakeSendPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    viaServer_ = new QRadioButton(QStringLiteral("&Utgående epost server (SMTP)"), page);
    smart_ = new QRadioButton(QStringLiteral("Smart sending"), page);
    external_ = new QRadioButton(QStringLiteral("Bruk epostprogram til sending"), page);
    // Checked here so that one route is set before Load runs; the three buttons share a parent and
    // so exclude each other.
    viaServer_->setChecked(true);
    layout->addWidget(viaServer_);

    serverPanel_ = new QWidget(page);
    auto* server = new QFormLayout(serverPanel_);
    smtpServer_ = new QLineEdit(serverPanel_);
    auto* serverRow = new QHBoxLayout;
    auto* test = new QPushButton(QStringLiteral("Test"), serverPanel_);
    // The test reads the field as typed, so it can run before anything is saved.
    connect(test, &QPushButton::clicked, this, [this] { TestSmtp(); });
    serverRow->addWidget(smtpServer_, 1);
    serverRow->addWidget(test);
    server->addRow(QStringLiteral("Server:"), serverRow);
    logon_ = new QComboBox(serverPanel_);
    // The item order must match Settings, which maps index 1 to simple log-on and any other index
    // to none.
    logon_->addItems({QStringLiteral("Ingen pålogging"), QStringLiteral("Enkel pålogging")});
    server->addRow(QStringLiteral("Pålogging:"), logon_);
    logonPanel_ = new QWidget(serverPanel_);
    auto* logon = new QFormLayout(logonPanel_);
    logon->setContentsMargins(0, 0, 0, 0);
    smtpUser_ = new QLineEdit(logonPanel_);
    smtpPassword_ = PasswordEdit(logonPanel_);
    logon->addRow(QStringLiteral("&Brukernavn"), smtpUser_);
    logon->addRow(QStringLiteral("&Passord"), smtpPassword_);
    // The credential rows sit in their own panel so that UpdatePanels can hide them together.
    server->addRow(logonPanel_);
    layout->addWidget(serverPanel_);

    layout->addWidget(smart_);
    layout->addWidget(external_);
    program_ = new QComboBox(page);
    program_->setEditable(true);
    program_->addItems(kMailPrograms);
    // The default text for a new user; Load replaces it only when a program name is stored.
    program_->setEditText(QStringLiteral("Standardprogram for operativsystemet"));
    layout->addWidget(program_);
    logSmtp_ = new QCheckBox(QStringLiteral("Logg SMTP hendelser"), page);
    layout->addWidget(logSmtp_);
    layout->addStretch(1);
    return page;
}

QWidget* MailSetupForm::MakeReceivePage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    popServer_ = new QLineEdit(page);
    auto* row = new QHBoxLayout;
    auto* test = new QPushButton(QStringLiteral("Test"), page);
    connect(test, &QPushButton::clicked, this, [this] { TestPop(); });
    row->addWidget(popServer_, 1);
    row->addWidget(test);
    auto* serverLabel = new QLabel(QStringLiteral("&Inngående epost server (POP)"), page);
    serverLabel->setBuddy(popServer_);  // a row of two widgets gets no buddy of its own
    form->addRow(serverLabel, row);
    popUser_ = new QLineEdit(page);
    popPassword_ = PasswordEdit(page);
    form->addRow(QStringLiteral("&Konto"), popUser_);
    form->addRow(QStringLiteral("&Passord"), popPassword_);
    return page;
}

QWidget* MailSetupForm::MakeOptionsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    startupCheck_ = new QCheckBox(QStringLiteral("Se etter nye meldinger ved oppstart"), page);
    layout->addWidget(startupCheck_);
    auto* schedule = new QHBoxLayout;
    scheduler_ = new QCheckBox(QStringLiteral("Se etter nye meldinger hvert"), page);
    minutes_ = new QSpinBox(page);
    // Since setValue clamps to this range, a stored interval outside 1 to 9999 is clamped on Load,
    // and Settings only returns values inside it. 120 is only the value before Load.
    minutes_->setRange(1, 9999);
    minutes_->setValue(120);
    schedule->addWidget(scheduler_);
    schedule->addWidget(minutes_);
    schedule->addWidget(new QLabel(QStringLiteral("minutter"), page));
    schedule->addStretch(1);
    layout->addLayout(schedule);
    showList_ = new QCheckBox(QStringLiteral("Vis meldingsliste ved oppstart"), page);
    hideWindow_ = new QCheckBox(QStringLiteral("Skjul vindu hvis det ikke er post"), page);
    auto* onNew = new QGroupBox(QStringLiteral("Når ny post kommer"), page);
    auto* onNewLayout = new QVBoxLayout(onNew);
    beep_ = new QCheckBox(QStringLiteral("Spill av en lyd"), onNew);
    showOnNew_ = new QCheckBox(QStringLiteral("Vis meldingstatus"), onNew);
    showListOnNew_ = new QCheckBox(QStringLiteral("Vis meldingslisten"), onNew);
    for (QCheckBox* box : {beep_, showOnNew_, showListOnNew_}) onNewLayout->addWidget(box);
    layout->addWidget(showList_);
    layout->addWidget(hideWindow_);
    layout->addWidget(onNew);
    layout->addStretch(1);
    return page;
}

void MailSetupForm::Load() {
    const MailSettings s = ReadMailSettings(Ctx().config());
    address_->setText(s.personalEmail);
    name_->setText(s.emailName);
    // Follows the precedence SendMail uses: an external program wins over smart sending, which
    // wins over a server.
    if (s.externalProgram)
        external_->setChecked(true);
    else if (s.smartSmtp)
        smart_->setChecked(true);
    else
        viaServer_->setChecked(true);
    // An empty stored name keeps the default text.
    if (!s.mailProgram.isEmpty()) program_->setEditText(s.mailProgram);
    smtpServer_->setText(s.serverName);
    smtpUser_->setText(s.serverUser);
    smtpPassword_->setText(s.serverPassword);
    // Casts the stored enum straight to a combo index, so SmtpLogon's integer values must follow
    // the combo's item order.
    logon_->setCurrentIndex(static_cast<int>(s.logon));
    logSmtp_->setChecked(s.logSmtp);
    popServer_->setText(s.popServer);
    popUser_->setText(s.popUser);
    popPassword_->setText(s.popPassword);
    startupCheck_->setChecked(s.startupCheck);
    scheduler_->setChecked(s.scheduler);
    minutes_->setValue(s.scheduleMinutes);
    showList_->setChecked(s.showList);
    hideWindow_->setChecked(s.hideWindow);
    beep_->setChecked(s.beepOnMail);
    showOnNew_->setChecked(s.showOnNew);
    showListOnNew_->setChecked(s.showListOnNew);
    UpdatePanels();
}

MailSettings MailSetupForm::Settings() const {
    MailSettings s;
    // Addresses and server names are trimmed; names and passwords are stored exactly as typed.
    s.personalEmail = address_->text().trimmed();
    s.emailName = name_->text();
    s.externalProgram = external_->isChecked();
    s.smartSmtp = smart_->isChecked();
    // Uses currentText of the editable box, so a typed program name is saved even when it is not
    // in the list.
    s.mailProgram = program_->currentText();
    s.serverName = smtpServer_->text().trimmed();
    s.serverUser = smtpUser_->text();
    s.serverPassword = smtpPassword_->text();
    s.logon = logon_->currentIndex() == 1 ? SmtpLogon::Simple : SmtpLogon::None;
    s.logSmtp = logSmtp_->isChecked();
    s.popServer = popServer_->text().trimmed();
    s.popUser = popUser_->text();
    s.popPassword = popPassword_->text();
    s.startupCheck = startupCheck_->isChecked();
    s.scheduler = scheduler_->isChecked();
    s.scheduleMinutes = minutes_->value();
    s.showList = showList_->isChecked();
    s.hideWindow = hideWindow_->isChecked();
    s.beepOnMail = beep_->isChecked();
    s.showOnNew = showOnNew_->isChecked();
    s.showListOnNew = showListOnNew_->isChecked();
    return s;
}

// Writes every key, including those of the receiving pages when they are hidden.
void MailSetupForm::Save() { WriteMailSettings(Ctx().config(), Settings()); }

void MailSetupForm::Propose() {
    const LogonValues& logon = Ctx().logon();
    // Fields are only filled when empty, so values the user typed or that Load restored are never
    // overwritten.
    const QString server = logon.CurrentServer;
    if (popUser_->text().isEmpty()) popUser_->setText(logon.CurrentUserName);
    if (popServer_->text().isEmpty() && !server.isEmpty())
        popServer_->setText(QStringLiteral("mail.") + server);
    // Runs after the account proposal, so the address can use an account filled in just above.
    // With server "srv" and log-on name "u1", an empty form gets "u1", "mail.srv" and "u1@srv".
    if (address_->text().isEmpty() && !popUser_->text().isEmpty() && !server.isEmpty())
        address_->setText(popUser_->text() + QLatin1Char('@') + server);
    if (name_->text().isEmpty()) name_->setText(logon.CurrentRealName);
}

void MailSetupForm::UpdatePanels() {
    const bool external = external_->isChecked();
    // With an external program only the program box shows; smart sending still shows the server
    // panel.
    serverPanel_->setVisible(!external);
    program_->setVisible(external);
    // The credential rows show only for simple log-on, and never with an external program.
    logonPanel_->setVisible(!external && logon_->currentIndex() == 1);
}

void MailSetupForm::SetReceivingPagesShown(bool shown) {
    pages_->setTabVisible(2, shown);
    pages_->setTabVisible(3, shown);
}

bool MailSetupForm::TestSmtp() {
    // SmtpServerOf splits "host:port" here the same way SendOverSmtp does for the configured
    // server.
    const net::SmtpServer server = net::SmtpServerOf(smtpServer_->text());
    return test_->Run(server.host, server.port, 5000, testShowsFailure_);
}

bool MailSetupForm::TestPop() {
    // The POP field is tested as a bare host on port 110; a port typed into the field is not split
    // off.
    return test_->Run(popServer_->text().trimmed(), 110, 5000, testShowsFailure_);
}

void MailSetupForm::showEvent(QShowEvent* event) {
    WindowBase<QDialog>::showEvent(event);
    // Runs on every show, after the constructor's Load, so proposals fill only what the stored
    // settings left empty.
    Propose();
    UpdatePanels();
}

// "Lagre", the close box and Escape all end here.
void MailSetupForm::done(int result) {
    // Saves before closing whatever the result, so leaving with Escape or the close box still
    // keeps the edits.
    Save();
    WindowBase<QDialog>::done(result);
}

}  // namespace mail_ui
