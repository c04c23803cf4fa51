#pragma once

#include "sales/ui/PrintDialogBase.h"

class QRadioButton;

namespace sales_ui {

// The order list print dialog ("Ordreliste"): "Utskrift av:" "Ordreliste", "Ordreliste med
// ordretotal" or "Produksjonsliste", remembered with the window's position.
class OrderListPrintForm : public PrintDialogBase {
    Q_OBJECT
  public:
    enum class Kind { OrderList = 0, OrderListWithTotals = 1, ProductionList = 2 };

    explicit OrderListPrintForm(QWidget* parent = nullptr);

    Kind Chosen() const;
    void Choose(Kind kind);
    QRadioButton* Choice(Kind kind) const { return choices_[static_cast<int>(kind)]; }

  protected:
    void ReadOptions() override;
    void StoreOptions() override;
    // The list layouts come with a later version.
    bool PreparePrint() override;

  private:
    QRadioButton* choices_[3] = {};
};

}  // namespace sales_ui
