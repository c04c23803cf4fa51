/*
 * Builds the offer print dialog from a table of check-box texts and the OfferPrintChoices field
 * each one holds. Choices and SetChoices move the boxes' states to and from those fields through
 * pointers to members, finding each box by its text. ReadOptions refreshes the current offer and
 * its totals, then fills the boxes from the stored settings; StoreOptions writes them back.
 * PreparePrint hands Options, which adds the offer number and price lock, to the offer layout.
 */
#include "sales/ui/OfferPrintForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "crm/DocumentCompany.h"
#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "print/layouts/DocumentPrints.h"
#include "sales/DocumentTotals.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace sales;

namespace sales_ui {

namespace {

// Each check box and the choice it holds, in the dialog's order.
struct BoxChoice {
    const char* text;
    // A pointer to one bool field of OfferPrintChoices, so a single loop can read or write every
    // field.
    bool OfferPrintChoices::*choice;
};
// The order here is the order the boxes appear in the dialog; each text must be unique, since Box
// returns the first box whose text matches.
const BoxChoice kBoxes[] = {
    {"Vis enhetpriser", &OfferPrintChoices::showPrices},
    {"Kostpriser", &OfferPrintChoices::costPrices},
    {"Ikke skriv ut varer uten pris", &OfferPrintChoices::skipNoPrice},
    {"Bruk uker eller dager", &OfferPrintChoices::weeksOrDays},
    {"Skriv alltid overskrift i kapittel", &OfferPrintChoices::alwaysChapterHeading},
    {"Bruk valgt sortering", &OfferPrintChoices::ownSort},
    {"Bruk språkoversetting", &OfferPrintChoices::translate},
    {"Skriv ut varelinje 2", &OfferPrintChoices::printDetails},
    {"Bruk stor listefont", &OfferPrintChoices::largeFont},
};

Table& Offers() { return DM().OfferTable(); }
// True only when the offer table is open and has a row.
bool HasOffer() { return Offers().IsActive() && !Offers().IsEmpty(); }

}  // namespace

OfferPrintForm::OfferPrintForm(QWidget* parent)
    : PrintDialogBase(QStringLiteral("OfferPrintForm"), QStringLiteral("Utskrift av tilbud"),
                      parent) {
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(new QLabel(QStringLiteral("Tilbudoverskrift:"), this));
    heading_ = new QComboBox(this);
    heading_->setObjectName(QStringLiteral("heading"));
    heading_->setEditable(true);
    heading_->addItems(OfferHeadings());
    headingRow->addWidget(heading_, 1);
    body()->addLayout(headingRow);
    for (const BoxChoice& b : kBoxes) {
        auto* box = new QCheckBox(QString::fromUtf8(b.text), this);
        // This one box shares its row with a trailing label, which takes the stretch.
        if (b.choice == &OfferPrintChoices::weeksOrDays) {
            auto* row = new QHBoxLayout;
            row->addWidget(box);
            row->addWidget(new QLabel(QStringLiteral("som leveringstid"), this), 1);
            body()->addLayout(row);
        } else {
            body()->addWidget(box);
        }
    }
}

// Searches every descendant check box, in the order findChildren gives them.
QCheckBox* OfferPrintForm::Box(const QString& text) const {
    for (QCheckBox* b : findChildren<QCheckBox*>())
        if (b->text() == text) return b;
    return nullptr;
}

OfferPrintChoices OfferPrintForm::Choices() const {
    OfferPrintChoices c;
    c.heading = heading_->currentText().trimmed();
    // Each kBoxes text matches a box the constructor made, which is what lets Box find it here.
    for (const BoxChoice& b : kBoxes) c.*b.choice = Box(QString::fromUtf8(b.text))->isChecked();
    return c;
}

void OfferPrintForm::SetChoices(const OfferPrintChoices& c) {
    heading_->setCurrentText(c.heading);
    for (const BoxChoice& b : kBoxes) Box(QString::fromUtf8(b.text))->setChecked(c.*b.choice);
}

OrderPrintOptions OfferPrintForm::Options() const {
    // Without an offer, the number is empty and the price lock is false; the lock counts only when
    // pricelock is exactly 1.
    const bool current = HasOffer();
    return OfferPrintOptionsOf(
        Choices(), current ? Offers().AsString(QStringLiteral("ordernumber")) : QString(),
        current && Offers().AsInteger(QStringLiteral("pricelock")) == 1);
}

void OfferPrintForm::ReadOptions() {
    // The refresh and the totals update run only when there is an offer and it is not being
    // edited.
    if (HasOffer() && !Offers().IsEditing()) {
        OkOrReport(Offers().Refresh());
        OkOrReport(UpdateDocumentTotals(crm::DocumentKind::Offer));
    }
    // The choices start from the boxes' current states, so any field the settings leave untouched
    // keeps its last value when SetChoices puts them back.
    OfferPrintChoices c = Choices();
    ReadOfferPrintSettings(c);
    SetChoices(c);
}

void OfferPrintForm::StoreOptions() { WriteOfferPrintSettings(Choices()); }

bool OfferPrintForm::PreparePrint() {
    // Always reports success; the layout is prepared from the dialog's current options.
    layouts::PrepareOfferPrint(Options());
    return true;
}

}  // namespace sales_ui
