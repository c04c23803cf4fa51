/*
 * Defines a modal setup dialog with seven tab pages bound to the shared values_ and lists_. The
 * values are loaded from the config on each show the program itself causes. "O&k" and "Bruk" write
 * them, and "Hent" reloads them. Writing stores the values, saves the lists and flushes the config
 * file, reporting a read-only or failed flush. Every close goes through done and MayClose, which
 * can keep the dialog open on the work page until a start time is entered. OpenProgramSetup runs
 * the dialog and returns whether it was written.
 */
#include "app/ui/ProgramSetupForm.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ui/ProgramSetupPages.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/FileOps.h"
#include "frame/Prompter.h"

using namespace frame;
using namespace ui;

namespace app_ui {

const QString ProgramSetupForm::kCaption =
    QStringLiteral("Oppsett Varlokken SQL versjon 6.12-732 08.10.2012 (init 5.54)");

namespace {
// The tab text and the tab search in MayClose both use this string, so they cannot drift apart.
const QString kWorkPage = QStringLiteral("Arbei&d");
}  // namespace

ProgramSetupForm::ProgramSetupForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("ProgramSetupForm"), parent),
      pages_(new QTabWidget(this)),
      fileOpener_([](const QString& file) { ShellOpen(file); }) {
    SetOnlyPos(true);
    setWindowTitle(kCaption);
    pages_->setUsesScrollButtons(false);  // every page's tab in sight
    pages_->addTab(CompanyPage(values_), QStringLiteral("&Firma"));
    pages_->addTab(DepartmentPage(values_), QStringLiteral("&Avdeling"));
    pages_->addTab(WorkPage(values_), kWorkPage);
    pages_->addTab(AccountingPage(values_), QStringLiteral("&Regnskap"));
    pages_->addTab(InvoicePage(values_), QStringLiteral("Faktura"));
    pages_->addTab(PrintPage(values_, [this](const QString& file) { fileOpener_(file); }),
                   QStringLiteral("&Utskrift"));
    pages_->addTab(TextsPage(lists_), QStringLiteral("&Tekster"));
    // Looked up after the pages are added, so the work page's field exists; MayClose reads it.
    workStart_ = Field<QLineEdit>(QStringLiteral("Arbeid_ArbeidstidStart"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const std::pair<QString, std::function<void()>> commands[] = {
        {QStringLiteral("O&k"),
         [this] {
             WriteValues();
             accept();
         }},
        {QStringLiteral("Bruk"), [this] { WriteValues(); }},
        {QStringLiteral("Hent"), [this] { ReadValues(); }},
        {QStringLiteral("&Avbryt"), [this] { reject(); }},
    };
    for (const auto& [caption, command] : commands) {
        auto* button = new QPushButton(caption, this);
        // With auto-default off on every button and "O&k" made the default, Enter triggers only
        // "O&k".
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, command);
        buttons->addWidget(button);
        buttons_.push_back(button);
    }
    buttons_.front()->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
}

QPushButton* ProgramSetupForm::Button(const QString& caption) const {
    for (QPushButton* button : buttons_)
        if (button->text() == caption) return button;
    return nullptr;
}

void ProgramSetupForm::ReadValues() {
    values_.Load(Ctx().config());
    lists_.Load();
}

bool ProgramSetupForm::WriteValues() {
    ConfigStore& config = Ctx().config();
    values_.Store(config);
    bool written = lists_.Save();
    // saved_ is set on every write, whatever the flush result.
    saved_ = true;
    switch (config.FlushConfigFile()) {
        case ConfigStore::FlushResult::ReadOnly:
            ReportError(config.ConfigFileName() +
                        QStringLiteral(" er skrivebeskyttet og vil ikke bli lagret."));
            written = false;
            break;
        case ConfigStore::FlushResult::Failed:
            ShowError(QStringLiteral("Kan ikke lagre ") + config.ConfigFileName());
            written = false;
            break;
        case ConfigStore::FlushResult::Written:
        // A config that is held only in memory counts as written.
        case ConfigStore::FlushResult::InMemory:
            break;
    }
    return written;
}

void ProgramSetupForm::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example a restore after minimising.
    // Skipping them keeps unsaved edits in the fields.
    if (!event->spontaneous()) ReadValues();
    WindowBase<QDialog>::showEvent(event);
}

bool ProgramSetupForm::MayClose() {
    // An empty masked time means no work start time was entered.
    if (!MaskedTimeText(workStart_->text()).isEmpty()) return true;
    if (!AskYesNo(QStringLiteral("Arbeidstid er ikke innlagt, legge det inn nå ?"), true))
        return true;
    for (int i = 0; i < pages_->count(); ++i)
        if (pages_->tabText(i) == kWorkPage) pages_->setCurrentIndex(i);
    workStart_->setFocus();
    return false;
}

// "O&k", "&Avbryt" and Escape all end here. After "O&k" the values are already written, so a
// refusal keeps the dialog open with them saved.
void ProgramSetupForm::done(int result) {
    if (MayClose()) WindowBase<QDialog>::done(result);
}

// The form lives on the stack and exec blocks until it closes. The result is true once "O&k" or
// "Bruk" has written.
bool OpenProgramSetup(QWidget* parent) {
    ProgramSetupForm form(parent);
    form.exec();
    return form.Saved();
}

}  // namespace app_ui
