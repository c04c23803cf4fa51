/*
 * Fixed caption-and-value choices, with the value kept as item data. The link callback selects the
 * choice whose value equals the field, or none for NULL and unknown values, and enables the combo
 * by CanChange. A user's choice or PickCaption writes the chosen value through the link.
 */
#include "ui/DbValueCombo.h"

#include "db/Field.h"
#include "ui/DbFieldLink.h"

using namespace db;

namespace ui {

DbValueCombo::DbValueCombo(const std::vector<std::pair<QString, QString>>& choices,
                           Dataset* dataset, const QString& fieldName, QWidget* parent)
    : QComboBox(parent) {
    for (const auto& [caption, value] : choices) addItem(caption, value);
    link_ = new DbFieldLink(this, [this](Field* field) {
        const QString value = field && !field->IsNull() ? field->AsString() : QString();
        // A NULL field gives a null QString and therefore no selection; an unmatched value also
        // gives -1 from findData.
        setCurrentIndex(value.isNull() ? -1 : findData(value));
        setEnabled(link_->CanChange());
    });
    connect(this, &QComboBox::activated, this,
            [this](int index) { link_->Change(itemData(index).toString()); });
    link_->SetDataSource(dataset, fieldName);
}

bool DbValueCombo::PickCaption(const QString& caption) {
    const int index = findText(caption);
    // findText takes the first choice with this caption; a disabled combo refuses like the user
    // would be refused.
    if (index < 0 || !isEnabled()) return false;
    setCurrentIndex(index);
    return link_->Change(itemData(index).toString());
}

}  // namespace ui
