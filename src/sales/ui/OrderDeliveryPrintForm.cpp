/*
 * Builds the delivery print dialog from two radio-button groups and two check boxes, converts
 * between those widgets and an OrderDeliveryChoices value, and passes the options for the order
 * table's current order to the delivery print layout. Run checks the print kind before it shows
 * the dialog modally. ReadOptions starts from the widgets, overlays the stored settings and writes
 * the result back into the widgets. StoreOptions saves the current choices. PreparePrint reads the
 * widgets again at print time.
 */
#include "sales/ui/OrderDeliveryPrintForm.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "print/layouts/DocumentPrints.h"

using namespace db;
using namespace data;
using namespace sales;

namespace sales_ui {

OrderDeliveryPrintForm::OrderDeliveryPrintForm(QWidget* parent)
    : PrintDialogBase(QStringLiteral("OrderDeliveryPrintForm"), QStringLiteral("Ordrelevering"),
                      parent) {
    // AddChoiceGroup fills this array in the order of the texts, so index 0 is the packing list
    // button and index 1 is the pick list button.
    QRadioButton* kinds[2] = {};
    AddChoiceGroup(QStringLiteral("Utskrift av:"),
                   {QStringLiteral("PAKKSEDDEL"), QStringLiteral("PLUKKLISTE")}, kinds);
    packingList_ = kinds[0];
    pickList_ = kinds[1];
    largeFont_ = new QCheckBox(QStringLiteral("Bruk stor listefont"), this);
    skipNoPrice_ = new QCheckBox(QStringLiteral("Ikke skriv ut varer uten pris"), this);
    body()->addWidget(largeFont_);
    body()->addWidget(skipNoPrice_);
    AddChoiceGroup(QStringLiteral("Varelinjer"),
                   {QStringLiteral("Alle varelinjer"), QStringLiteral("Varelinjer i avsnitt"),
                    QStringLiteral("Valgt varelinje")},
                   lines_);
}

int OrderDeliveryPrintForm::Run(bool pickList) {
    (pickList ? pickList_ : packingList_)->setChecked(true);
    return exec();
}

QRadioButton* OrderDeliveryPrintForm::Choice(const QString& text) const {
    for (QRadioButton* b : findChildren<QRadioButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

QCheckBox* OrderDeliveryPrintForm::Box(const QString& text) const {
    return text == largeFont_->text()     ? largeFont_
           : text == skipNoPrice_->text() ? skipNoPrice_
                                          : nullptr;
}

OrderDeliveryChoices OrderDeliveryPrintForm::Choices() const {
    OrderDeliveryChoices c;
    c.pickList = pickList_->isChecked();
    c.largeFont = largeFont_->isChecked();
    c.skipNoPrice = skipNoPrice_->isChecked();
    // The lines_ buttons follow the order of the DeliveryLines values, so the checked button's
    // index is cast straight to the enum; "Varelinjer i avsnitt" gives 1. If no button is checked,
    // c.lines keeps its default.
    for (int i = 0; i < 3; ++i)
        if (lines_[i]->isChecked()) c.lines = static_cast<DeliveryLines>(i);
    return c;
}

void OrderDeliveryPrintForm::SetChoices(const OrderDeliveryChoices& c) {
    (c.pickList ? pickList_ : packingList_)->setChecked(true);
    largeFont_->setChecked(c.largeFont);
    skipNoPrice_->setChecked(c.skipNoPrice);
    // The cast requires c.lines to be 0, 1 or 2; any other value would index past the end of
    // lines_.
    lines_[static_cast<int>(c.lines)]->setChecked(true);
}

OrderDeliveryOptions OrderDeliveryPrintForm::Options() const {
    Table& orders = DM().OrderTable();
    // If the order table is not open or has no rows, the options get an empty order number.
    const bool current = orders.IsActive() && !orders.IsEmpty();
    return OrderDeliveryOptionsOf(
        Choices(), current ? orders.AsString(QStringLiteral("ordernumber")) : QString());
}

// The kind of print stays as chosen by the command that opened the dialog.
void OrderDeliveryPrintForm::ReadOptions() {
    OrderDeliveryChoices c = Choices();
    ReadOrderDeliverySettings(c);
    SetChoices(c);
}

void OrderDeliveryPrintForm::StoreOptions() { WriteOrderDeliverySettings(Choices()); }

bool OrderDeliveryPrintForm::PreparePrint() {
    layouts::PrepareDeliveryPrint(Options());
    return true;
}

}  // namespace sales_ui
