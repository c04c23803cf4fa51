/*
 * Binds a one-line edit to a field in both directions. The link callback mirrors the field into
 * the text and sets read-only from CanChange. Each user edit goes through Apply. On a numeric
 * field, Apply first normalises the text with ServerNumberText and refuses a non-number by asking
 * the link to Show the field again. Other fields get the text unchanged.
 */
#include "ui/DbLineEdit.h"

#include <QRegularExpression>

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "db/Field.h"
#include "ui/DbFieldLink.h"

using namespace frame;
using namespace db;

namespace ui {

DbLineEdit::DbLineEdit(QWidget* parent) : QLineEdit(parent) {
    link_ = new DbFieldLink(this, [this](Field* field) {
        const QString text = field ? field->AsString() : QString();
        // The text is only replaced when it differs, so a refresh that repeats what is already
        // shown leaves the cursor where it is.
        if (this->text() != text) setText(text);
        setReadOnly(!link_->CanChange());
    });
    // textEdited fires for user edits but not for setText, so filling the edit from the field
    // never writes back into it.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { Apply(text); });
}

DbLineEdit::DbLineEdit(Dataset* dataset, const QString& fieldName, QWidget* parent)
    : DbLineEdit(parent) {
    SetDataSource(dataset, fieldName);
}

void DbLineEdit::SetDataSource(Dataset* dataset, const QString& fieldName) {
    link_->SetDataSource(dataset, fieldName);
}

bool DbLineEdit::SetUserText(const QString& text) {
    if (isReadOnly()) return false;
    // setText does not emit textEdited, so the write has to go through Apply explicitly.
    setText(text);
    return Apply(text);
}

bool DbLineEdit::Apply(const QString& text) {
    Dataset* dataset = link_->dataset();
    Field* field = dataset ? dataset->FieldByName(link_->fieldName()) : nullptr;
    // No dataset, an unknown field name or a non-numeric field: the text is handed to the link as
    // typed.
    if (!field || !field->IsNumeric()) return link_->Change(text);
    const std::optional<QString> number =
        ServerNumberText(text, field->Type() != FieldType::Integer);
    if (!number) {
        // The typed text is refused and the link is asked to show the field's value again.
        link_->Show();
        return false;
    }
    return link_->Change(*number);
}

std::optional<QString> DbLineEdit::ServerNumberText(const QString& typed, bool decimals) {
    QString bare = typed;
    // Plain, no-break, narrow no-break and thin spaces are all dropped, so "1 234,50" becomes
    // "1234,50" before parsing.
    bare.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F)).remove(QChar(0x2009));
    // No number yet: an empty text, a lone sign, a lone decimal sign.
    static const QRegularExpression unfinished(QStringLiteral(R"(^[-+]?[.,]?$)"));
    // An empty result stands for "no number yet". For example, "-", "+," or "" each give "".
    if (unfinished.match(bare).hasMatch()) return QString();
    // On an integer field, "12,5" or "3." is refused before Decimal sees it.
    if (!decimals && (bare.contains(u'.') || bare.contains(u','))) return std::nullopt;
    const Decimal number = Decimal::FromText(bare);
    if (!number.IsValid()) return std::nullopt;
    return number.ToString();
}

}  // namespace ui
