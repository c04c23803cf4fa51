/*
 * Builds the order print dialog from an editable heading combo box and eight check boxes, converts
 * between them and OrderPrintChoices, and builds the order layout's options for the order table's
 * current order. ReadOptions starts from the widgets, overlays the stored settings and then picks
 * the heading from the current order's status. StoreOptions writes the choices back. PreparePrint
 * passes the options to the order layout.
 */
#include "sales/ui/OrderPrintForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "print/layouts/DocumentPrints.h"

using namespace db;
using namespace data;
using namespace sales;

namespace sales_ui {

OrderPrintForm::OrderPrintForm(QWidget* parent)
    : PrintDialogBase(QStringLiteral("OrderPrintForm"), QStringLiteral("Ordreutskrift"), parent) {
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(new QLabel(QStringLiteral("Ordreoverskrift:"), this));
    heading_ = new QComboBox(this);
    heading_->setObjectName(QStringLiteral("heading"));
    // The combo box is editable, so the user can type a heading other than the three offered.
    heading_->setEditable(true);
    heading_->addItems({QStringLiteral("ORDRE"), QStringLiteral("ORDREBEKREFTELSE"),
                        QStringLiteral("ORDREBESKRIVELSE")});
    headingRow->addWidget(heading_, 1);
    body()->addLayout(headingRow);
    // Each box is added to the body in call order, so the calls below set the dialog's order. The
    // note label that follows "Bruk valgt sortering" sits directly under that box.
    auto box = [this](const char* text) {
        auto* b = new QCheckBox(QString::fromUtf8(text), this);
        body()->addWidget(b);
        return b;
    };
    showPrices_ = box("Vis priser");
    costPrices_ = box("Kostpriser");
    skipNoPrice_ = box("Ikke skriv ut varer uten pris");
    chapterHeading_ = box("Skriv alltid overskrift i kapittel");
    ownSort_ = box("Bruk valgt sortering");
    body()->addWidget(new QLabel(QStringLiteral("(summering av avsnitt blir slått av)"), this));
    translate_ = box("Bruk språkoversetting");
    details_ = box("Skriv detaljer");
    largeFont_ = box("Bruk stor listefont");
}

OrderPrintChoices OrderPrintForm::Choices() const {
    OrderPrintChoices c;
    // The heading is trimmed, so " ORDRE " typed with spaces is passed on as "ORDRE".
    c.heading = heading_->currentText().trimmed();
    c.showPrices = showPrices_->isChecked();
    c.costPrices = costPrices_->isChecked();
    c.skipNoPrice = skipNoPrice_->isChecked();
    c.alwaysChapterHeading = chapterHeading_->isChecked();
    c.ownSort = ownSort_->isChecked();
    c.translate = translate_->isChecked();
    c.printDetails = details_->isChecked();
    c.largeFont = largeFont_->isChecked();
    return c;
}

void OrderPrintForm::SetChoices(const OrderPrintChoices& c) {
    heading_->setCurrentText(c.heading);
    showPrices_->setChecked(c.showPrices);
    costPrices_->setChecked(c.costPrices);
    skipNoPrice_->setChecked(c.skipNoPrice);
    chapterHeading_->setChecked(c.alwaysChapterHeading);
    ownSort_->setChecked(c.ownSort);
    translate_->setChecked(c.translate);
    details_->setChecked(c.printDetails);
    largeFont_->setChecked(c.largeFont);
}

OrderPrintOptions OrderPrintForm::Options() const {
    Table& orders = DM().OrderTable();
    const bool current = orders.IsActive() && !orders.IsEmpty();
    return OrderPrintOptionsOf(Choices(),
                               current ? orders.AsString(QStringLiteral("ordernumber")) : QString(),
                               current && orders.AsInteger(QStringLiteral("pricelock")) == 1);
}

void OrderPrintForm::ReadOptions() {
    // Starting from the widgets keeps any choice that the settings reader leaves unchanged.
    OrderPrintChoices c = Choices();
    ReadOrderPrintSettings(c);
    Table& orders = DM().OrderTable();
    const QString status = orders.IsActive() && !orders.IsEmpty()
                               ? orders.AsString(QStringLiteral("status"))
                               : QString();
    // The heading is picked after the settings are read, so DefaultOrderHeading sees both the
    // stored heading and the order's status. With no current order the status passed is empty.
    c.heading = DefaultOrderHeading(status, c.heading);
    SetChoices(c);
}

void OrderPrintForm::StoreOptions() { WriteOrderPrintSettings(Choices()); }

bool OrderPrintForm::PreparePrint() {
    layouts::PrepareOrderPrint(Options());
    return true;
}

}  // namespace sales_ui
