/*
 * Builds one radio button per item; the button's id is the item's index, and values_ holds that
 * item's stored value at the same index. The link callback checks the button whose value equals
 * the field and enables every button by CanChange. A click writes the clicked id's value through
 * the link.
 */
#include "ui/DbRadioGroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

#include "db/Field.h"
#include "ui/DbFieldLink.h"

using namespace frame;
using namespace db;

namespace ui {

DbRadioGroup::DbRadioGroup(const QString& title,
                           const std::vector<std::pair<QString, QString>>& items, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
    auto* layout = new QHBoxLayout(this);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i].first, this);
        group_->addButton(button, static_cast<int>(i));
        layout->addWidget(button);
        // values_[i] belongs to the button with id i.
        values_.push_back(items[i].second);
    }
    layout->addStretch();
    link_ = new DbFieldLink(this, [this](Field* field) {
        // A NULL field becomes an empty string, so it checks an item whose value is empty, if
        // there is one.
        const QString value = field && !field->IsNull() ? field->AsString() : QString();
        int found = -1;
        for (std::size_t i = 0; i < values_.size(); ++i)
            if (values_[i] == value) found = static_cast<int>(i);
        // An exclusive group cannot uncheck its checked button, so exclusivity is lifted while a
        // value that matches no item unchecks all of them.
        group_->setExclusive(false);
        for (QAbstractButton* b : group_->buttons()) b->setChecked(group_->id(b) == found);
        group_->setExclusive(true);
        for (QAbstractButton* b : group_->buttons()) b->setEnabled(link_->CanChange());
    });
    connect(group_, &QButtonGroup::idClicked, this,
            [this](int id) { link_->Change(values_[static_cast<std::size_t>(id)]); });
}

void DbRadioGroup::SetDataSource(Dataset* dataset, const QString& fieldName) {
    link_->SetDataSource(dataset, fieldName);
}

QRadioButton* DbRadioGroup::Button(int item) const {
    // QButtonGroup returns null for an id it does not hold, so an out-of-range item gives null.
    return qobject_cast<QRadioButton*>(group_->button(item));
}

// checkedId is -1 when no button is checked.
int DbRadioGroup::CheckedItem() const { return group_->checkedId(); }

}  // namespace ui
