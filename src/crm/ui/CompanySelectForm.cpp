// The vendor chooser over CompanyMiniQuery.
#include "crm/ui/CompanySelectForm.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTableView>

#include "crm/CrmModule.h"
#include "crm/VendorChooser.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;

namespace crm_ui {

CompanySelectForm::CompanySelectForm(QWidget* parent)
    : ListWindowBase(QStringLiteral("CompanySelectForm"), Crm().CompanyMiniQuery(),
                     {{"companyname", "Firmanavn"}, {"COUNT(*)", "Antall"}}, parent),
      result_(kNoVendorChosen) {
    setWindowTitle(QStringLiteral("Velg firma"));
    resize(420, 320);
    // The list keeps the vendor order; a title click changes nothing.
    model()->SetSortHandler([](const QString&) {});
    grid()->horizontalHeader()->setStretchLastSection(false);
    HideSearchBox();
    SetRecordOpener([this] { ChooseRow(model()->CurrentRow()); });
}

int CompanySelectForm::Choose(QWidget* parent) {
    CompanySelectForm form(parent);
    form.exec();
    return form.Result();
}

void CompanySelectForm::ChooseRow(int row) {
    result_ = ChosenVendorId(row);
    if (result_ == kNoVendorChosen) return;  // no such row: the chooser stays
    accept();
}

void CompanySelectForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    result_ = kNoVendorChosen;
    OpenVendorChooser();
    // The name takes the width the count leaves.
    QHeaderView* header = grid()->horizontalHeader();
    if (header->count() == 2) {
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    }
}

}  // namespace crm_ui
