/*
 * Shows one check box per start-up option and keeps them in step with the boolean keys of section
 * "STANDARD". Showing the window reads every key into its box, and hiding it writes every box
 * back, whether it was closed through OK or in another way. The boxes are made in the order of
 * Options(), and that shared position is how Box, Load and Store pair a key with its box. The
 * loaded_ flag ties each store to an earlier load, and the system-files box is enabled only while
 * the temporary-files box is checked.
 */
#include "app/ui/StartupOptionsForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/AppContext.h"

using namespace frame;
using namespace ui;

namespace app_ui {

namespace {
// Named once because the constructor and UpdateSystemFilesBox look up the boxes of these two keys
// by name, and both keys are also entries of the option list.
const QString kDeleteTemporary = QStringLiteral("DeleteTemporaryFiles");
const QString kDeleteSystemTemporary = QStringLiteral("DeleteSystemTemporaryFiles");
}  // namespace

// Built on the first call and shared afterwards; its order fixes the order of boxes_, so an entry
// added here gets its box in the same position.
const std::vector<std::pair<QString, QString>>& StartupOptionsForm::Options() {
    // Keys are matched without regard to case: older files hold "LogTofile".
    static const std::vector<std::pair<QString, QString>> options = {
        {QStringLiteral("autologon"), QStringLiteral("Automatisk pålogging")},
        {QStringLiteral("LogToFile"), QStringLiteral("Logg til fil")},
        {QStringLiteral("VerboseLogging"), QStringLiteral("Detaljert logging")},
        {QStringLiteral("ClearLogFileOnStartup"), QStringLiteral("Slett loggfil ved oppstartt")},
        {QStringLiteral("DirectLogging"), QStringLiteral("Direkte logging til fil")},
        {kDeleteTemporary, QStringLiteral("Slett midlertidige filer")},
        {kDeleteSystemTemporary, QStringLiteral("Slett midlertidige systemfiler")},
    };
    return options;
}

StartupOptionsForm::StartupOptionsForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("StartupOptionsForm"), parent) {
    SetOnlyPos(true);
    setWindowTitle(QStringLiteral("Oppstart"));
    auto* layout = new QVBoxLayout(this);
    for (const auto& [key, caption] : Options()) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(key);
        layout->addWidget(box);
        boxes_.push_back(box);
    }
    // Connected only after the loop, because Box indexes boxes_ by the option's position and needs
    // every box to exist by then.
    connect(Box(kDeleteTemporary), &QCheckBox::toggled, this,
            &StartupOptionsForm::UpdateSystemFilesBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Sets the starting enabled state, since toggled fires only when a box changes.
    UpdateSystemFilesBox();
}

// A linear, case-insensitive search over the keys; a key that is not in the list gives nullptr.
QCheckBox* StartupOptionsForm::Box(const QString& key) const {
    const auto& options = Options();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].first.compare(key, Qt::CaseInsensitive) == 0) return boxes_[i];
    return nullptr;
}

void StartupOptionsForm::UpdateSystemFilesBox() {
    Box(kDeleteSystemTemporary)->setEnabled(Box(kDeleteTemporary)->isChecked());
}

void StartupOptionsForm::Load() {
    ConfigStore& config = Ctx().config();
    config.SelectSection(ConfigStore::StandardSection);
    const auto& options = Options();
    for (std::size_t i = 0; i < options.size(); ++i)
        boxes_[i]->setChecked(config.ReadIniBool(options[i].first));
    // Gives back whatever section was current before the read.
    config.RestoreSection();
    // Brings the enabled state in line with the boxes just read.
    UpdateSystemFilesBox();
    // Set only after every box holds its stored value, so a later hide writes back values that
    // began as the ini's.
    loaded_ = true;
}

void StartupOptionsForm::Store() {
    ConfigStore& config = Ctx().config();
    config.SelectSection(ConfigStore::StandardSection);
    const auto& options = Options();
    // Writes all keys, including the ones left untouched, each through WriteIniBool.
    for (std::size_t i = 0; i < options.size(); ++i)
        config.WriteIniBool(options[i].first, boxes_[i]->isChecked());
    config.RestoreSection();
}

void StartupOptionsForm::showEvent(QShowEvent* event) {
    Load();
    WindowBase<QDialog>::showEvent(event);
}

void StartupOptionsForm::hideEvent(QHideEvent* event) {
    // A hide without a Load before it, such as a second hide, writes nothing.
    if (loaded_) Store();  // closed in any way: the boxes as they stand
    // Cleared so that only the next show makes another store possible.
    loaded_ = false;
    WindowBase<QDialog>::hideEvent(event);
}

}  // namespace app_ui
