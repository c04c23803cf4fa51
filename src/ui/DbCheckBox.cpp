/*
 * Binds a check box to a field through a DbFieldLink, which fills it from the field and turns the
 * user's clicks into writes.
 */
#include "ui/DbCheckBox.h"

#include "db/Field.h"
#include "ui/DbFieldLink.h"

using namespace frame;
using namespace db;

namespace ui {

DbCheckBox::DbCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    link_ = new DbFieldLink(this, [this](Field* field) {
        // Numbers compare as numbers ("05" is 5); other values as text.
        bool on = false;
        if (field && !field->IsNull()) {
            bool a = false, b = false;
            const double value = field->AsString().toDouble(&a);
            const double wanted = checkedValue_.toDouble(&b);
            // When both texts parse as numbers they compare numerically, so "1.0" checks a box
            // whose value is "1".
            on = (a && b) ? value == wanted : field->AsString() == checkedValue_;
        }
        setChecked(on);
        setEnabled(link_->CanChange());
    });
    // clicked fires for user clicks but not for setChecked in the show callback, so showing never
    // writes back.
    connect(this, &QCheckBox::clicked, this,
            [this](bool checked) { link_->Change(checked ? checkedValue_ : uncheckedValue_); });
}

DbCheckBox::DbCheckBox(const QString& text, Dataset* dataset, const QString& fieldName,
                       QWidget* parent)
    : DbCheckBox(text, parent) {
    SetDataSource(dataset, fieldName);
}

void DbCheckBox::SetDataSource(Dataset* dataset, const QString& fieldName) {
    link_->SetDataSource(dataset, fieldName);
}

void DbCheckBox::SetValues(const QString& checkedValue, const QString& uncheckedValue) {
    checkedValue_ = checkedValue;
    uncheckedValue_ = uncheckedValue;
    // Shown again so the box reflects the new values at once.
    link_->Show();
}

}  // namespace ui
