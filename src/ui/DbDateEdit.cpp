/*
 * Binds a date edit to a field through a DbFieldLink: the link's callback fills the date and the
 * read-only state, and a changed date is written back as ISO text, or as empty text for the blank
 * date.
 */
#include "ui/DbDateEdit.h"

#include "db/Field.h"
#include "ui/DbFieldLink.h"

using namespace frame;
using namespace db;

namespace ui {

namespace {

// The date an empty field shows: the minimum date, whose special text is blank.
const QDate kNoDate(1900, 1, 1);

}  // namespace

DbDateEdit::DbDateEdit(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(kNoDate);
    setSpecialValueText(QStringLiteral(" "));
    link_ = new DbFieldLink(this, [this](Field* field) {
        const QDate date = field && !field->IsNull() ? field->AsDate() : kNoDate;
        // setDate runs only on a real difference, and an invalid field date is shown blank.
        if (this->date() != date) setDate(date.isValid() ? date : kNoDate);
        setReadOnly(!link_->CanChange());
    });
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        // The callback's own setDate fires dateChanged; Filling() keeps that from writing back.
        if (link_->Filling()) return;
        link_->Change(date == kNoDate ? QString() : date.toString(Qt::ISODate));
    });
}

DbDateEdit::DbDateEdit(Dataset* dataset, const QString& fieldName, QWidget* parent)
    : DbDateEdit(parent) {
    SetDataSource(dataset, fieldName);
}

void DbDateEdit::SetDataSource(Dataset* dataset, const QString& fieldName) {
    link_->SetDataSource(dataset, fieldName);
}

bool DbDateEdit::SetUserDate(const QDate& date) {
    if (isReadOnly() || !link_->CanChange()) return false;
    // setDate may already write through dateChanged. The explicit Change gives the result, and it
    // still writes when the date did not change.
    setDate(date);
    return link_->Change(date.toString(Qt::ISODate));
}

}  // namespace ui
