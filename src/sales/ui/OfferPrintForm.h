#pragma once

#include "sales/OfferPrintOptions.h"
#include "sales/ui/PrintDialogBase.h"

class QCheckBox;
class QComboBox;

namespace sales_ui {

// The offer print dialog ("Utskrift av tilbud") over the current offer of the offer table:
// "Tilbudoverskrift:" and the check boxes of the offer layout. Shown, it reads the offer
// table again and updates the offer's totals, then reads back the options: "Vis enhetpriser",
// "Ikke skriv ut varer uten pris", "Bruk uker eller dager" and "Bruk stor listefont" from the
// settings, the others as they were last chosen.
class OfferPrintForm : public PrintDialogBase {
    Q_OBJECT
  public:
    explicit OfferPrintForm(QWidget* parent = nullptr);

    sales::OfferPrintChoices Choices() const;
    void SetChoices(const sales::OfferPrintChoices& choices);
    // The offer layout's options for the current offer.
    sales::OrderPrintOptions Options() const;

    QComboBox* headingBox() const { return heading_; }
    // A check box by its text.
    QCheckBox* Box(const QString& text) const;

  protected:
    void ReadOptions() override;
    void StoreOptions() override;
    bool PreparePrint() override;

  private:
    QComboBox* heading_;
};

}  // namespace sales_ui
