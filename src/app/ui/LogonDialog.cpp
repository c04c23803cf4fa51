/*
 * Builds and runs the modal log-on dialog, and the start-up log-on that may skip it. The
 * constructor lays out a user panel, a hidden options panel, a hidden progress panel and a button
 * row, then fills the fields from the saved request. LogOn reads the fields into a LogonRequest
 * and hands it to a ConnectSequence, whose progress callbacks swap the panels and move the bar,
 * and it closes the dialog on success. RunLogonDialog turns the dialog's cancelled and connected
 * flags into a LogonOutcome, and ShowLogonDialog and RunStartLogon build on that.
 */
#include "app/ui/LogonDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "data/ui/TableSetupForm.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace data_ui;
using namespace logon;

namespace app_ui {

namespace {

QPushButton* Button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    // Enter belongs to the fields ("Logg på"), never to a focused button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// True when the "autologon" key of the standard section, once trimmed, is "1" or "true" in any
// case: " TRUE " counts, while "yes" or an empty value do not.
bool AutologonOn() {
    const QString v =
        Ctx().config().ReadKey(ConfigStore::StandardSection, QStringLiteral("autologon")).trimmed();
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

}  // namespace

LogonDialog::LogonDialog(DataModule& dm, QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("LogonForm"), parent), dm_(dm) {
    SetOnlyPos(true);
    setWindowTitle(QStringLiteral("Varlokken pålogging"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // grows with "Alternativer >>"

    version_ = new QLabel(QStringLiteral("Varlokken versjon 6.12-732  08.10.2012"), this);
    layout->addWidget(version_);

    userPanel_ = new QWidget(this);
    auto* userForm = new QFormLayout(userPanel_);
    userForm->setContentsMargins(0, 0, 0, 0);
    user_ = new QLineEdit(userPanel_);
    password_ = new QLineEdit(userPanel_);
    password_->setEchoMode(QLineEdit::Password);
    remember_ = new QCheckBox(QStringLiteral("Husk pålogging"), userPanel_);
    userForm->addRow(QStringLiteral("Brukernavn:"), user_);
    userForm->addRow(QStringLiteral("Passord:"), password_);
    userForm->addRow(QString(), remember_);
    user_->setMinimumWidth(220);
    layout->addWidget(userPanel_);

    optionsPanel_ = new QWidget(this);
    auto* optionsForm = new QFormLayout(optionsPanel_);
    optionsForm->setContentsMargins(0, 0, 0, 0);
    server_ = new QLineEdit(optionsPanel_);
    server_->setPlaceholderText(QStringLiteral("tomt: lokal databaseserver"));
    database_ = new QLineEdit(optionsPanel_);
    database_->setPlaceholderText(QStringLiteral("varlokken"));
    // Only the database field is filtered, so eventFilter sees its double clicks and opens the
    // table setup.
    database_->installEventFilter(this);
    loadIni_ = new QCheckBox(QStringLiteral("Last inifil fra server"), optionsPanel_);
    optionsForm->addRow(QStringLiteral("Servernavn:"), server_);
    optionsForm->addRow(QStringLiteral("Database:"), database_);
    optionsForm->addRow(QString(), loadIni_);
    // Hidden until ShowOptions, but Request still reads the server and database fields while the
    // panel is hidden.
    optionsPanel_->hide();
    layout->addWidget(optionsPanel_);

    progressPanel_ = new QWidget(this);
    auto* progressLayout = new QVBoxLayout(progressPanel_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressText_ = new QLabel(progressPanel_);
    progressText_->setMinimumWidth(300);
    progressBar_ = new QProgressBar(progressPanel_);
    // The bar runs from 0 to ProgressMaximum, and each advance callback adds one step.
    progressBar_->setRange(0, ProgressMaximum);
    progressBar_->setValue(0);
    progressLayout->addWidget(progressText_);
    progressLayout->addWidget(progressBar_);
    progressPanel_->hide();
    layout->addWidget(progressPanel_);

    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    logon_ = Button(QStringLiteral("Logg på"), buttons_);
    cancel_ = Button(QStringLiteral("&Avbryt"), buttons_);
    options_ = Button(QStringLiteral("Alternativer >>"), buttons_);
    row->addWidget(logon_);
    row->addWidget(cancel_);
    row->addStretch();
    row->addWidget(options_);
    layout->addWidget(buttons_);

    connect(logon_, &QPushButton::clicked, this, &LogonDialog::LogOn);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Set before reject so RunLogonDialog can tell a cancel from a plain window close, which
        // also rejects but leaves cancelled_ false.
        cancelled_ = true;
        reject();
    });
    connect(options_, &QPushButton::clicked, this, &LogonDialog::ShowOptions);
    // Enter in any of the four text fields logs on; the check boxes are not connected.
    for (QLineEdit* field : {user_, password_, server_, database_})
        connect(field, &QLineEdit::returnPressed, this, &LogonDialog::LogOn);

    Fill();
    user_->setFocus();
}

void LogonDialog::Fill() {
    const LogonRequest saved = SavedRequest(Ctx().config());
    user_->setText(saved.userName);
    password_->setText(saved.password);
    server_->setText(saved.serverName);
    database_->setText(saved.database);
    loadIni_->setChecked(saved.loadIniFromServer);
    remember_->setChecked(saved.remember);
}

// Uses isHidden rather than isVisible, so the answer holds even while the dialog itself is not on
// screen.
bool LogonDialog::OptionsShown() const { return !optionsPanel_->isHidden(); }

LogonRequest LogonDialog::Request() const {
    LogonRequest r;
    // Names are trimmed, but the password is taken exactly as typed, spaces included.
    r.userName = user_->text().trimmed();
    r.password = password_->text();
    r.serverName = server_->text().trimmed();
    r.database = database_->text().trimmed();
    r.loadIniFromServer = loadIni_->isChecked();
    r.remember = remember_->isChecked();
    return r;
}

void LogonDialog::ShowOptions() {
    optionsPanel_->show();
    options_->setEnabled(false);
    server_->setFocus();
}

void LogonDialog::OpenTableSetup() { ShowTableSetup(this); }

void LogonDialog::ShowProgressPanel() {
    // Hides everything the user could act on, the buttons included, and restarts the bar at 0 for
    // this run.
    userPanel_->hide();
    optionsPanel_->hide();
    buttons_->hide();
    progressBar_->setValue(0);
    progressPanel_->show();
}

void LogonDialog::LogOn() {
    // Stops a nested call from starting a second sequence while one is still running.
    if (running_) return;
    running_ = true;
    LogonRequest request = Request();
    ConnectSequence sequence(dm_);
    LogonProgress progress;
    progress.showPanel = [this] { ShowProgressPanel(); };
    progress.text = [this](const QString& text) {
        progressText_->setText(text);
        // Lets the label repaint during the blocking sequence without handling clicks or key
        // presses.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    progress.advance = [this] {
        // Clamped at ProgressMaximum: with the bar at 40, another advance leaves it at 40.
        progressBar_->setValue(qMin(progressBar_->value() + 1, ProgressMaximum));
    };
    sequence.SetProgress(progress);
    connected_ = sequence.RunFromDialog(request);
    // The fields show what was used (the name@host input taken apart).
    user_->setText(request.userName);
    server_->setText(request.serverName);
    database_->setText(request.database);
    running_ = false;
    if (connected_) {
        accept();
        return;
    }
    // On failure the progress panel stays up with the buttons hidden. Closing the dialog then
    // rejects with cancelled_ false, which gives NotConnected.
    progressText_->setText(QStringLiteral("Ikke koblet til ") +
                           ConnectSequence::ServerDisplayName(request.serverName));
}

bool LogonDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == database_ && event->type() == QEvent::MouseButtonDblClick) {
        OpenTableSetup();
        // The event is consumed, so the line edit does not also handle the double click.
        return true;
    }
    return WindowBase<QDialog>::eventFilter(watched, event);
}

LogonOutcome RunLogonDialog(QWidget* parent) {
    LogonDialog dialog(DM(), parent);
    dialog.exec();
    // Cancel is checked first; otherwise the outcome follows connected_, whether the dialog was
    // accepted or just closed.
    if (dialog.Cancelled()) return LogonOutcome::Cancelled;
    return dialog.Connected() ? LogonOutcome::Connected : LogonOutcome::NotConnected;
}

bool ShowLogonDialog(QWidget* parent) {
    const LogonOutcome outcome = RunLogonDialog(parent);
    // Only an explicit cancel quits; a failed connection returns false and the program goes on.
    if (outcome == LogonOutcome::Cancelled) QCoreApplication::quit();
    return outcome == LogonOutcome::Connected;
}

LogonOutcome RunStartLogon(QWidget* parent) {
    // With autologon the saved request runs directly, with no dialog, so Cancelled is never
    // returned on this path.
    if (AutologonOn()) {
        ConnectSequence sequence(DM());
        return sequence.RunSaved() ? LogonOutcome::Connected : LogonOutcome::NotConnected;
    }
    return RunLogonDialog(parent);
}

}  // namespace app_ui
