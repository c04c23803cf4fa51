/*
 * Binds a multi-line plain-text editor to a field. The link callback mirrors the field into the
 * editor and sets read-only from CanChange. Every text change is written back through the link.
 */
#include "ui/DbMemo.h"

#include "db/Field.h"
#include "ui/DbFieldLink.h"

using namespace frame;
using namespace db;

namespace ui {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent) {
    link_ = new DbFieldLink(this, [this](Field* field) {
        const QString text = field ? field->AsString() : QString();
        // Replacing only on difference avoids a textChanged and cursor reset when nothing changed.
        if (toPlainText() != text) setPlainText(text);
        setReadOnly(!link_->CanChange());
    });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for setPlainText, so writes are skipped while the link reports
        // Filling and while read-only.
        if (!link_->Filling() && !isReadOnly()) link_->Change(toPlainText());
    });
}

DbMemo::DbMemo(Dataset* dataset, const QString& fieldName, QWidget* parent) : DbMemo(parent) {
    SetDataSource(dataset, fieldName);
}

void DbMemo::SetDataSource(Dataset* dataset, const QString& fieldName) {
    link_->SetDataSource(dataset, fieldName);
}

bool DbMemo::SetUserText(const QString& text) {
    if (isReadOnly()) return false;
    setPlainText(text);  // textChanged writes it
    // Success requires both the editor and the current field to hold the text afterwards; a change
    // the link refused leaves the field different.
    return toPlainText() == text && link_->CurrentField() &&
           link_->CurrentField()->AsString() == text;
}

}  // namespace ui
