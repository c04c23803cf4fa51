// The employee chooser's dialog.
#include "crm/ui/PersonsSelectForm.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;

namespace crm_ui {

PersonsSelectForm::PersonsSelectForm(const std::vector<PersonChoice>& users,
                                     const std::vector<bool>& ticked, QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("PersonsSelectForm"), parent), commands_(this) {
    setWindowTitle(QStringLiteral("Velg ansatte ..."));
    resize(320, 380);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("persons"));
    // Ticks are matched to users by position; when `ticked` is shorter, the remaining rows start
    // unchecked.
    for (std::size_t i = 0; i < users.size(); ++i) {
        auto* item = new QListWidgetItem(PersonChoiceText(users[i]), list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(i < ticked.size() && ticked[i] ? Qt::Checked : Qt::Unchecked);
    }

    // The command and the button both go through this action, so Command("Hent") and a click run
    // the same Fetch.
    QAction* fetch = commands_.Add("Hent", [this] { Fetch(); });
    auto* button = new QPushButton(QStringLiteral("Hent"), this);
    button->setObjectName(QStringLiteral("Hent"));
    // As the default button, Enter in the dialog also triggers "Hent".
    button->setDefault(true);
    connect(button, &QPushButton::clicked, fetch, &QAction::trigger);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

// Result() is empty unless "Hent" ran; the optional is copied out before the local form is
// destroyed.
std::optional<std::vector<bool>> PersonsSelectForm::Choose(const std::vector<PersonChoice>& users,
                                                           const std::vector<bool>& ticked,
                                                           QWidget* parent) {
    PersonsSelectForm form(users, ticked, parent);
    form.exec();
    return form.Result();
}

// A row outside the list has no item and reads as unticked.
bool PersonsSelectForm::IsTicked(int row) const {
    const QListWidgetItem* item = list_->item(row);
    return item && item->checkState() == Qt::Checked;
}

// A row outside the list is ignored.
void PersonsSelectForm::SetTicked(int row, bool ticked) {
    if (QListWidgetItem* item = list_->item(row))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// One bool per row in list order, which is the order of the `users` the dialog was built from;
// accept() ends the modal exec in Choose.
void PersonsSelectForm::Fetch() {
    std::vector<bool> ticks;
    for (int row = 0; row < list_->count(); ++row) ticks.push_back(IsTicked(row));
    result_ = std::move(ticks);
    accept();
}

// Returns what PickPersons returns; the chooser it passes runs the modal dialog over the given
// parent.
bool PickPersonsInDialog(Dataset& record, QWidget* parent) {
    return PickPersons(
        record, [parent](const std::vector<PersonChoice>& users, const std::vector<bool>& ticked) {
            return PersonsSelectForm::Choose(users, ticked, parent);
        });
}

}  // namespace crm_ui
