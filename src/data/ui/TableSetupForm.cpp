/*
 * Implements the table setup dialog. It holds one checkable list item per catalogue entry, in
 * catalogue order, so a list row index is also a catalogue index. A non-spontaneous show loads
 * every box from the data module's switched-off state. A non-spontaneous hide writes every box
 * back, whichever way the dialog was closed.
 */
#include "data/ui/TableSetupForm.h"

#include <QHideEvent>
#include <QListWidget>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/Catalogue.h"
#include "data/DataModule.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;

namespace data_ui {

TableSetupForm::TableSetupForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("TableSetupForm"), parent) {
    setWindowTitle(QStringLiteral("Tabelloppsett"));
    resize(260, 520);
    list_ = new QListWidget(this);
    for (int i = 0; i < kCatalogueSize; ++i) {
        auto* item = new QListWidgetItem(CatalogueName(i), list_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
}

bool TableSetupForm::Checked(int catalogueIndex) const {
    // An index outside the list gives a null item, which reads as unchecked.
    const QListWidgetItem* item = list_->item(catalogueIndex);
    return item && item->checkState() == Qt::Checked;
}

void TableSetupForm::SetChecked(int catalogueIndex, bool checked) {
    if (QListWidgetItem* item = list_->item(catalogueIndex))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TableSetupForm::showEvent(QShowEvent* event) {
    WindowBase<QDialog>::showEvent(event);
    // Spontaneous show and hide events come from the window system, for example on minimize and
    // restore. Skipping them keeps unsaved box changes from being reloaded or stored halfway.
    if (event->spontaneous()) return;
    for (int i = 0; i < kCatalogueSize; ++i)
        SetChecked(i, DM().TableSwitchedOff(CatalogueAt(i).key));
}

void TableSetupForm::hideEvent(QHideEvent* event) {
    WindowBase<QDialog>::hideEvent(event);
    if (event->spontaneous()) return;
    for (int i = 0; i < kCatalogueSize; ++i)
        DM().SetTableSwitchedOff(CatalogueAt(i).key, Checked(i));
}

void ShowTableSetup(QWidget* parent) {
    // exec blocks until the dialog closes. The hide event fired on closing stores the switches
    // before the stack object is destroyed.
    TableSetupForm form(parent);
    form.exec();
}

}  // namespace data_ui
