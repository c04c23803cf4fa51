#pragma once

#include <QDialog>

#include "ui/WindowBase.h"

class QLabel;

namespace sales {
struct OrderSummary;
}

namespace sales_ui {

// The order status summary ("Ordrestatus") over the orders the order list shows: "Sum <n>
// ordrer:", their total without VAT ("eks. mva") and with VAT ("inkl. mva"), the profit
// ("Forteneste:") and the profit as a percentage of the total without VAT. Computed each
// time it is shown.
class OrderStatusForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit OrderStatusForm(QWidget* parent = nullptr);

    // Computes the summary over the order table's current filter and shows it.
    void Recompute();
    void Show(const sales::OrderSummary& summary);

    // The texts shown: the count line, without VAT, with VAT, the profit, its percentage.
    QString CountText() const;
    QString TotalText() const;
    QString TotalWithVatText() const;
    QString ProfitText() const;
    QString ProfitPercentText() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* count_;
    QLabel* total_;
    QLabel* totalWithVat_;
    QLabel* profit_;
    QLabel* percent_;
};

}  // namespace sales_ui
