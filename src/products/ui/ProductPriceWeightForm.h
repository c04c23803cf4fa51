#pragma once

#include <QDialog>

#include "ui/WindowBase.h"

class QLabel;
class QLineEdit;

namespace products_ui {

// "Prisjustering på vekt": the cost of every product of a group with a weight becomes the
// weight times "Kr pr KG:", and the prices are recalculated. Non-modal; shown by name:
// "ProductPriceWeightForm".
class ProductPriceWeightForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit ProductPriceWeightForm(QWidget* parent = nullptr);

    QLineEdit* GroupEdit() const { return group_; }
    QLineEdit* AmountEdit() const { return amount_; }
    QLabel* Status() const { return status_; }

    // "Oppdater priser".
    void UpdatePrices();

  private:
    QLineEdit* group_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace products_ui
