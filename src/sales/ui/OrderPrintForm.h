#pragma once

#include "sales/OrderPrintOptions.h"
#include "sales/ui/PrintDialogBase.h"

class QCheckBox;
class QComboBox;

namespace sales_ui {

// The order print dialog ("Ordreutskrift") over the current order of the order table:
// "Ordreoverskrift:" ("KREDITORDRE" for a credit order) and the check boxes of the order
// layout. "Vis priser", "Ikke skriv ut varer uten pris" and "Bruk stor listefont" are kept
// in the settings and read back when shown.
class OrderPrintForm : public PrintDialogBase {
    Q_OBJECT
  public:
    explicit OrderPrintForm(QWidget* parent = nullptr);

    sales::OrderPrintChoices Choices() const;
    void SetChoices(const sales::OrderPrintChoices& choices);
    // The order layout's options for the current order.
    sales::OrderPrintOptions Options() const;

    QComboBox* headingBox() const { return heading_; }

  protected:
    void ReadOptions() override;
    void StoreOptions() override;
    bool PreparePrint() override;

  private:
    QComboBox* heading_;
    QCheckBox* showPrices_;
    QCheckBox* costPrices_;
    QCheckBox* skipNoPrice_;
    QCheckBox* chapterHeading_;
    QCheckBox* ownSort_;
    QCheckBox* translate_;
    QCheckBox* details_;
    QCheckBox* largeFont_;
};

}  // namespace sales_ui
