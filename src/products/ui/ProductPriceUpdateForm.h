#pragma once

#include <QDialog>
#include <array>

#include "ui/WindowBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace products_ui {

// "Prisoppdatering": sets or adjusts cost, discount, direct cost, freight, mark-up and VAT
// code of every product, one product group and/or the vendor (the company table's current
// row) in one statement; "Rekalkuler alle varer" gives the new prices. Non-modal; shown by
// name: "ProductPriceUpdateForm".
class ProductPriceUpdateForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit ProductPriceUpdateForm(QWidget* parent = nullptr);

    // The seven value rows in their order, and the conditions (for tests).
    QCheckBox* RowBox(int row) const { return ticks_[static_cast<std::size_t>(row)]; }
    QLineEdit* RowEdit(int row) const { return edits_[static_cast<std::size_t>(row)]; }
    QCheckBox* GroupBox() const { return groupTick_; }
    QLineEdit* GroupEdit() const { return groupEdit_; }
    QCheckBox* VendorBox() const { return vendorTick_; }
    QLabel* Status() const { return status_; }

    // "Oppdater priser" and "Rekalkuler alle varer".
    void UpdatePrices();
    void RecalculateAll();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ShowVendor();

    std::array<QCheckBox*, 7> ticks_{};
    std::array<QLineEdit*, 7> edits_{};
    QCheckBox* groupTick_ = nullptr;
    QLineEdit* groupEdit_ = nullptr;
    QCheckBox* vendorTick_ = nullptr;
    QLabel* vendorName_ = nullptr;
    QLabel* status_ = nullptr;
    long long vendorId_ = 0;
};

}  // namespace products_ui
