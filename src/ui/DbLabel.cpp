/*
 * Shows a bound dataset field as read-only, mouse-selectable text, refreshed through the callback
 * handed to DbFieldLink. Date-time and date fields are written day first with four-digit years and
 * 24-hour time; every other type uses the field's string form.
 */
#include "ui/DbLabel.h"

#include "db/Field.h"
#include "ui/DbFieldLink.h"

using namespace frame;
using namespace db;

namespace ui {

DbLabel::DbLabel(QWidget* parent) : QLabel(parent) {
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFrameShape(QFrame::StyledPanel);
    // A missing or NULL field clears the text instead of showing a formatted empty value.
    link_ = new DbFieldLink(this, [this](Field* field) {
        if (!field || field->IsNull()) {
            setText(QString());
        } else if (field->Type() == FieldType::DateTime) {
            setText(field->AsDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        } else if (field->Type() == FieldType::Date) {
            setText(field->AsDate().toString(QStringLiteral("dd.MM.yyyy")));
        } else {
            setText(field->AsString());
        }
    });
}

// Delegating to the parent-only constructor first guarantees link_ exists before SetDataSource
// uses it.
DbLabel::DbLabel(Dataset* dataset, const QString& fieldName, QWidget* parent) : DbLabel(parent) {
    SetDataSource(dataset, fieldName);
}

void DbLabel::SetDataSource(Dataset* dataset, const QString& fieldName) {
    link_->SetDataSource(dataset, fieldName);
}

}  // namespace ui
