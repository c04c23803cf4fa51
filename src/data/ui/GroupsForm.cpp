/*
 * Shows the shared groups table of the data module as an editable two-column grid with a
 * navigator. The table is opened each time the window really shows, and a record still in edit
 * when it really hides is posted, or cancelled when posting fails.
 */
#include "data/ui/GroupsForm.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "ui/DatasetTableModel.h"
#include "ui/DbNavigator.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;

namespace data_ui {

GroupsForm::GroupsForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("GroupsForm"), parent) {
    setWindowTitle(QStringLiteral("Grupper"));
    resize(360, 320);
    Table& groups = DM().GroupsTable();
    // Both columns, group number and name, carry the same flag.
    model_ = new DatasetTableModel(
        groups, {{"group_id", "Gruppe", "", true}, {"group_name", "Navn", "", true}}, this);
    grid_ = new QTableView(this);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->horizontalHeader()->setStretchLastSection(true);
    model_->AttachView(grid_);
    navigator_ = new DbNavigator(this);
    navigator_->SetDataset(&groups);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(navigator_);
    layout->addWidget(grid_, 1);
}

void GroupsForm::showEvent(QShowEvent* event) {
    WindowBase<QDialog>::showEvent(event);
    if (event->spontaneous()) return;
    // The table is opened on every real show, not in the constructor.
    DM().OpenTableWithRights(DM().GroupsTable(), true, false);
    navigator_->UpdateButtons();
}

void GroupsForm::hideEvent(QHideEvent* event) {
    WindowBase<QDialog>::hideEvent(event);
    if (event->spontaneous()) return;
    Table& groups = DM().GroupsTable();
    // Nothing to save when no record is being edited.
    if (!groups.IsEditing()) return;
    if (const Status saved = PostOrAsk(groups); !saved) {
        // A failure without text is not reported, but the edit is cancelled all the same, so the
        // shared table never stays in edit mode after the window closes.
        if (!saved.error().text.isEmpty()) ReportError(saved.error());
        groups.Cancel();
    }
}

void ShowGroups(QWidget* parent) {
    GroupsForm form(parent);
    form.exec();
}

}  // namespace data_ui
