/*
 * Shows and edits the bookkeeping fields of one record: creation, change, owner, group, rights,
 * tag and mark. Each data-aware widget is made through Bound, which names it after its column and
 * stores a binder; SetDataset runs every binder and points the navigator at the dataset, so the
 * form can be moved to another dataset at any time. On show it opens the users lookup and the
 * groups table the combos need; on hide it posts a pending edit, or cancels it when posting fails.
 */
#include "data/ui/RecordInfoForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "data/Rights.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "ui/DbCheckBox.h"
#include "ui/DbLabel.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbNavigator.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;

namespace data_ui {

template <class Field>
Field* RecordInfoForm::Bound(Field* field, const char* column) {
    const QString name = QString::fromLatin1(column);
    field->setObjectName(name);
    binders_.push_back([field, name](Dataset* dataset) { field->SetDataSource(dataset, name); });
    return field;
}

RecordInfoForm::RecordInfoForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("RecordInfoForm"), parent) {
    setWindowTitle(QStringLiteral("Postinformasjon"));
    SetOnlyPos(true);
    // Shorthand for a line edit bound to the given column.
    auto edit = [this](const char* column) { return Bound(new DbLineEdit(this), column); };
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Opprettet:"), edit("created"));
    form->addRow(QStringLiteral("Endret:"), Bound(new DbLabel(this), "updated"));
    auto* owner = Bound(new DbLookupCombo(this), "user");
    // The owner column holds a user id that the combo shows as that user's initials.
    owner->SetLookup(&DM().LookupQuery(Lookup::Users), QStringLiteral("id"),
                     QStringLiteral("initials"));
    form->addRow(QStringLiteral("Eier:"), owner);
    auto* group = Bound(new DbLookupCombo(this), "usergroup");
    group->SetLookup(&DM().GroupsTable(), QStringLiteral("group_id"), QStringLiteral("group_name"));
    form->addRow(QStringLiteral("Gruppe:"), group);
    auto* rights = new QHBoxLayout;
    // The three rights columns share one row of narrow edits.
    for (const char* column : {"rwx_all", "rwx_group", "rwx_user"}) {
        DbLineEdit* e = edit(column);
        e->setMaximumWidth(50);
        rights->addWidget(e);
    }
    rights->addStretch();
    form->addRow(QStringLiteral("Alle:"), rights);
    form->addRow(QStringLiteral("Tag:"), edit("usertag"));
    form->addRow(QString(),
                 Bound(new DbCheckBox(QStringLiteral("Posten er merket"), this), "checked"));
    navigator_ = new DbNavigator(this);
    // Only moving, post and cancel are shown: this form does not insert or delete records.
    navigator_->SetVisibleButtons({DbNavigator::First, DbNavigator::Prior, DbNavigator::Next,
                                   DbNavigator::Last, DbNavigator::Post, DbNavigator::Cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(navigator_);
}

void RecordInfoForm::SetDataset(Dataset* dataset) {
    dataset_ = dataset;
    // All binders run in the order the widgets were made, each rebinding its widget to the new
    // dataset.
    for (const auto& bind : binders_) bind(dataset);
    navigator_->SetDataset(dataset);
}

void RecordInfoForm::showEvent(QShowEvent* event) {
    WindowBase<QDialog>::showEvent(event);
    if (event->spontaneous()) return;
    // The owner's initials come from the users lookup, the group's name from the groups.
    Query& users = DM().LookupQuery(Lookup::Users);
    // An error opening the users lookup is reported, and the form still shows.
    if (!users.IsActive()) OkOrReport(users.Open());
    Table& groups = DM().GroupsTable();
    // Without the read right on groups the table stays closed and the group combo has no names to
    // show.
    if (!groups.IsActive() && HasReadRight(QStringLiteral("groups")))
        DM().OpenTableWithRights(groups, true, false);
    // Only when no dataset was set before the show does the form fall back to the common dataset.
    if (!dataset_) SetDataset(DM().CommonDataset());
}

void RecordInfoForm::hideEvent(QHideEvent* event) {
    WindowBase<QDialog>::hideEvent(event);
    // Spontaneous hides and a form with no dataset skip the save.
    if (event->spontaneous() || !dataset_) return;
    if (!dataset_->IsEditing()) return;
    if (const Status saved = PostOrAsk(*dataset_); !saved) {
        // A failure without text is not reported, but the edit is cancelled all the same.
        if (!saved.error().text.isEmpty()) ReportError(saved.error());
        dataset_->Cancel();
    }
}

void ShowRecordInfo(QWidget* parent, Dataset* dataset) {
    RecordInfoForm form(parent);
    // The dataset is set before exec, so the fallback in showEvent does not apply here.
    form.SetDataset(dataset ? dataset : DM().CommonDataset());
    form.exec();
}

}  // namespace data_ui
