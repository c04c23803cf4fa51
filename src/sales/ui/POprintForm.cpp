/*
 * Purchase order print dialog built on PrintDialogBase: it adds a heading choice, four check boxes
 * and a confirmation address to the base's option column. Choices and SetChoices move all six
 * values between the widgets and a PurchasePrintChoices. The base calls ReadOptions when the
 * dialog is shown, and StoreOptions and then PreparePrint on "Utskrift". PreparePrint combines the
 * choices with the current row of the data module's purchase order table to make the layout's
 * options.
 */
#include "sales/ui/POprintForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "print/layouts/DocumentPrints.h"

using namespace db;
using namespace data;
using namespace sales;

namespace sales_ui {

POprintForm::POprintForm(QWidget* parent)
    : PrintDialogBase(QStringLiteral("POprintForm"), QStringLiteral("Utskrift innkjøp"), parent) {
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(new QLabel(QStringLiteral("Innkjøpoverskrift:"), this));
    heading_ = new QComboBox(this);
    heading_->setObjectName(QStringLiteral("heading"));
    heading_->addItems({kPoHeadingOrder, kPoHeadingPriceRequest});
    headingRow->addWidget(heading_, 1);
    body()->addLayout(headingRow);
    auto box = [this](const char* text) {
        auto* b = new QCheckBox(QString::fromUtf8(text), this);
        body()->addWidget(b);
        return b;
    };
    showPrices_ = box("Vis priser");
    removePrefix_ = box("Fjern prefiks i varenummer");
    largeFont_ = box("Bruk stor listefont");
    confirmMail_ = box("Ta med på bestilling");
    body()->addWidget(new QLabel(QStringLiteral("Epost for ordrebekreftelse:"), this));
    confirmAddress_ = new QLineEdit(this);
    confirmAddress_->setObjectName(QStringLiteral("confirmAddress"));
    body()->addWidget(confirmAddress_);
}

PurchasePrintChoices POprintForm::Choices() const {
    PurchasePrintChoices c;
    c.heading = heading_->currentText();
    c.showPrices = showPrices_->isChecked();
    c.removePrefix = removePrefix_->isChecked();
    c.largeFont = largeFont_->isChecked();
    c.confirmMail = confirmMail_->isChecked();
    c.confirmAddress = confirmAddress_->text();
    return c;
}

void POprintForm::SetChoices(const PurchasePrintChoices& c) {
    // On this non-editable box, a heading that matches no item leaves the current choice as it
    // was.
    heading_->setCurrentText(c.heading);
    showPrices_->setChecked(c.showPrices);
    removePrefix_->setChecked(c.removePrefix);
    largeFont_->setChecked(c.largeFont);
    confirmMail_->setChecked(c.confirmMail);
    confirmAddress_->setText(c.confirmAddress);
}

PurchasePrintOptions POprintForm::Options() const {
    Table& po = DM().POTable();
    // With no open table or no row, the order number is empty and the price lock counts as off;
    // only a pricelock of exactly 1 counts as locked.
    const bool current = po.IsActive() && !po.IsEmpty();
    return PurchasePrintOptionsOf(Choices(),
                                  current ? po.AsString(QStringLiteral("ordernumber")) : QString(),
                                  current && po.AsInteger(QStringLiteral("pricelock")) == 1);
}

void POprintForm::ReadOptions() {
    // The widgets' current choices are read into the stored settings and then shown again.
    PurchasePrintChoices c = Choices();
    ReadPurchasePrintSettings(c);
    SetChoices(c);
}

void POprintForm::StoreOptions() { WritePurchasePrintSettings(Choices()); }

// Always true, so the base always goes on to PrintDocument.
bool POprintForm::PreparePrint() {
    layouts::PreparePurchaseOrderPrint(Options());
    return true;
}

}  // namespace sales_ui
