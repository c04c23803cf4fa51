#pragma once

#include "sales/PurchasePrintOptions.h"
#include "sales/ui/PrintDialogBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace sales_ui {

// The purchase order print dialog ("Utskrift innkjøp") over the current purchase order:
// "Innkjøpoverskrift:" ("BESTILLING" or "PRISFORESPØRSEL"), the check boxes of the purchase
// order layout and the address for the vendor's order confirmation. The options are kept in
// the settings and read back when shown; the heading stays while the program runs.
class POprintForm : public PrintDialogBase {
    Q_OBJECT
  public:
    explicit POprintForm(QWidget* parent = nullptr);

    sales::PurchasePrintChoices Choices() const;
    void SetChoices(const sales::PurchasePrintChoices& choices);
    // The layout's options for the current purchase order.
    sales::PurchasePrintOptions Options() const;

    QComboBox* headingBox() const { return heading_; }
    QLineEdit* confirmAddress() const { return confirmAddress_; }

  protected:
    void ReadOptions() override;
    void StoreOptions() override;
    bool PreparePrint() override;

  private:
    QComboBox* heading_;
    QCheckBox* showPrices_;
    QCheckBox* removePrefix_;
    QCheckBox* largeFont_;
    QCheckBox* confirmMail_;
    QLineEdit* confirmAddress_;
};

}  // namespace sales_ui
