/*
 * A drop-down whose item text is the stored value itself. The link callback shows the field's
 * value through ShowValue and enables the combo by CanChange. Entries the user chooses and, when
 * editable, text the user types are written through Apply. picked is emitted only after a chosen
 * entry was accepted. ShowValue and SetEntries block signals, so showing a value never writes it
 * back.
 */
#include "ui/DbTextCombo.h"

#include <QLineEdit>

#include "db/Field.h"
#include "ui/DbFieldLink.h"

using namespace db;

namespace ui {

DbTextCombo::DbTextCombo(Dataset* dataset, const QString& fieldName, bool editable, QWidget* parent)
    : QComboBox(parent) {
    setEditable(editable);
    // Typed text never becomes an entry; the list changes only through SetEntries and ShowValue.
    setInsertPolicy(QComboBox::NoInsert);
    link_ = new DbFieldLink(this, [this](Field* field) {
        ShowValue(field ? field->AsString() : QString());
        setEnabled(link_->CanChange());
    });
    if (editable)
        connect(lineEdit(), &QLineEdit::textEdited, this,
                [this](const QString& text) { Apply(text); });
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString text = itemText(index);
        if (Apply(text)) emit picked(text);
    });
    link_->SetDataSource(dataset, fieldName);
}

void DbTextCombo::SetEntries(const QStringList& entries) {
    // The field's value is read before the list is cleared and shown again afterwards.
    const QString value = link_->CurrentField() ? link_->CurrentField()->AsString() : QString();
    blockSignals(true);
    clear();
    addItems(entries);
    blockSignals(false);
    ShowValue(value);
}

QStringList DbTextCombo::Entries() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

bool DbTextCombo::SetUserText(const QString& text) {
    if (!isEnabled()) return false;
    // An exact entry is selected, written and announced as picked. Otherwise, typed text is taken
    // only by an editable combo.
    const int index = findText(text);
    if (index >= 0) {
        setCurrentIndex(index);
        if (!Apply(text)) return false;
        emit picked(text);
        return true;
    }
    if (!isEditable()) return false;
    setEditText(text);
    return Apply(text);
}

bool DbTextCombo::Apply(const QString& text) { return link_->Change(text); }

void DbTextCombo::ShowValue(const QString& text) {
    blockSignals(true);
    const int index = findText(text);
    if (isEditable()) {
        // When editable, an unlisted value gives index -1 and is put into the edit field. For
        // example, "abc" shows as typed text with no entry selected.
        setCurrentIndex(index);
        if (currentText() != text) setEditText(text);
    } else if (index >= 0) {
        setCurrentIndex(index);
    } else if (text.isEmpty()) {
        // An empty value that is no entry leaves the combo showing nothing.
        setCurrentIndex(-1);
    } else {
        // A value the list does not hold is shown as it is.
        addItem(text);
        // The appended entry stays in the list until SetEntries rebuilds it.
        setCurrentIndex(count() - 1);
    }
    blockSignals(false);
}

}  // namespace ui
