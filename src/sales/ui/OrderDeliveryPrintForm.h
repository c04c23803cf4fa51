#pragma once

#include "sales/OrderPrintOptions.h"
#include "sales/ui/PrintDialogBase.h"

class QCheckBox;
class QRadioButton;

namespace sales_ui {

// The delivery print dialog ("Ordrelevering") over the current order: "Utskrift av:"
// "PAKKSEDDEL" or "PLUKKLISTE", "Bruk stor listefont", "Ikke skriv ut varer uten pris" and
// which lines ("Alle varelinjer", "Varelinjer i avsnitt", "Valgt varelinje"); the last three
// are kept in the settings and read back when shown.
class OrderDeliveryPrintForm : public PrintDialogBase {
    Q_OBJECT
  public:
    explicit OrderDeliveryPrintForm(QWidget* parent = nullptr);

    // Shown modally with "PAKKSEDDEL" or "PLUKKLISTE" chosen.
    int Run(bool pickList);

    sales::OrderDeliveryChoices Choices() const;
    void SetChoices(const sales::OrderDeliveryChoices& choices);
    sales::OrderDeliveryOptions Options() const;

    QRadioButton* Choice(const QString& text) const;
    QCheckBox* Box(const QString& text) const;

  protected:
    void ReadOptions() override;
    void StoreOptions() override;
    bool PreparePrint() override;

  private:
    QRadioButton* packingList_;
    QRadioButton* pickList_;
    QCheckBox* largeFont_;
    QCheckBox* skipNoPrice_;
    QRadioButton* lines_[3] = {};
};

}  // namespace sales_ui
