#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "products/FixedFields.h"
#include "ui/WindowBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace products_ui {

// "Importer rabattliste": a vendor's discount list, fields at fixed positions, sets the
// discount of products ("G" in the type field: of a product group), then the prices are
// recalculated. Non-modal; shown by name: "ProductImportDiscountForm".
class ProductImportDiscountForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    enum Field { Code, Discount, Type, Group };

    explicit ProductImportDiscountForm(QWidget* parent = nullptr);

    QLineEdit* FileEdit() const { return file_; }
    QLineEdit* PositionEdit(Field f) const { return positions_[f]; }
    QLineEdit* LengthEdit(Field f) const { return lengths_[f]; }
    QCheckBox* IntervalBox() const { return interval_; }
    QLabel* Status() const { return status_; }
    // What "Oppdater med intervall" does between two lines (a wait of two seconds).
    void SetIntervalPause(std::function<void()> pause) { pause_ = std::move(pause); }

    // "...".
    void ChooseFile();
    // "Importer rabattliste".
    void Import();
    const products::ImportSummary& LastSummary() const { return summary_; }

  private:
    QLineEdit* file_ = nullptr;
    std::array<QLineEdit*, 4> positions_{};
    std::array<QLineEdit*, 4> lengths_{};
    QCheckBox* interval_ = nullptr;
    QLabel* status_ = nullptr;
    std::function<void()> pause_;
    products::ImportSummary summary_;
};

}  // namespace products_ui
