/*
 * Links one widget to one field. Dataset events call Show, which runs the widget's callback with
 * the current field, and Change turns user input into an edit of the record. The filling_ flag
 * guards both directions, so a fill never writes back and a write is not overwritten by a refill.
 */
#include "ui/DbFieldLink.h"

#include <QWidget>

#include "db/Dataset.h"

using namespace frame;
using namespace db;

namespace ui {

DbFieldLink::DbFieldLink(QWidget* widget, std::function<void(Field*)> show)
    : QObject(widget), widget_(widget), show_(std::move(show)) {}

DbFieldLink::~DbFieldLink() { Detach(); }

void DbFieldLink::SetDataSource(Dataset* dataset, const QString& fieldName) {
    Detach();
    dataset_ = dataset;
    fieldName_ = fieldName;
    Attach();
    Show();
}

void DbFieldLink::Attach() {
    if (!dataset_) return;
    auto show = [this](Dataset&) { Show(); };
    subscriptions_.Keep(dataset_->AfterOpen().Add(show), dataset_->AfterClose().Add(show),
                        dataset_->AfterScroll().Add(show), dataset_->OnStateChange().Add(show),
                        dataset_->OnNewRecord().Add(show));
}

void DbFieldLink::Detach() { subscriptions_.Clear(); }

Field* DbFieldLink::CurrentField() const {
    if (!dataset_ || !dataset_->IsActive()) return nullptr;
    // RecNo 0 outside an insert means the cursor is on no record.
    if (dataset_->RecNo() == 0 && dataset_->State() != DatasetState::Insert) return nullptr;
    return dataset_->FieldByName(fieldName_);
}

bool DbFieldLink::CanChange() const {
    if (locked_ || !dataset_ || !dataset_->CanModify()) return false;
    Field* f = dataset_->FieldByName(fieldName_);
    // A change needs a record under the cursor or an edit in progress.
    return f && f->IsWritable() && (dataset_->RecNo() > 0 || dataset_->IsEditing());
}

void DbFieldLink::SetLocked(bool locked) {
    if (locked == locked_) return;
    locked_ = locked;
    Show();
}

bool DbFieldLink::Change(const QString& text) {
    if (filling_) return false;
    // The widget already shows what the user gave: the edit mode must not fill it again.
    filling_ = true;
    bool ok = CanChange() && (dataset_->IsEditing() || dataset_->Edit());
    Field* f = ok ? dataset_->FieldByName(fieldName_) : nullptr;
    ok = f && f->SetString(text);
    filling_ = false;
    // On failure the widget is filled again, so it drops the refused input.
    if (!ok) Show();
    return ok;
}

void DbFieldLink::Show() {
    if (filling_) return;
    filling_ = true;
    show_(CurrentField());
    filling_ = false;
}

void DbFieldLink::ShowAll(QObject* root) {
    // findChildren searches recursively, so the links of nested widgets are reached too.
    for (DbFieldLink* link : root->findChildren<DbFieldLink*>()) link->Show();
}

}  // namespace ui
