#pragma once

#include <QDialog>
#include <array>

#include "frame/Result.h"
#include "products/FixedFields.h"
#include "products/PriceListImport.h"
#include "ui/WindowBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace products_ui {

// "Importer prisliste": a vendor's price list, fields at fixed positions, into the product
// register, with a preview of the first line's fields, the three modes of "Importvalg:",
// "Test" (everything but the writing) and "Rekalkuler alle varer". New products get the
// vendor of the company table's current row. Non-modal; shown by name: "ProductImportForm".
class ProductImportForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    // The fields in the order of the boxes: product number, text, price, unit, group.
    enum Field { Code, Text, Price, Unit, Group };

    explicit ProductImportForm(QWidget* parent = nullptr);
    ~ProductImportForm() override;

    QLineEdit* FileEdit() const { return file_; }
    QLineEdit* PositionEdit(Field f) const { return positions_[f]; }
    QLineEdit* LengthEdit(Field f) const { return lengths_[f]; }
    QLineEdit* PreviewEdit(Field f) const { return previews_[f]; }
    QRadioButton* ModeButton(products::PriceImportMode mode) const {
        return modes_[static_cast<std::size_t>(mode)];
    }
    QCheckBox* UpdateTextBox() const { return updateText_; }
    QCheckBox* ConvertBox() const { return convert_; }
    QLabel* Status() const { return status_; }

    // "...": the file dialog, then the preview.
    void ChooseFile();
    // The file name box's file into the preview.
    void RefreshPreview();
    // "Test" and "Importer"; the summary is shown and kept (nothing when the file is missing
    // or a position does not read).
    void Import(bool test);
    const products::ImportSummary& LastSummary() const { return summary_; }
    // "Rekalkuler alle varer".
    void RecalculateAll();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    frame::Result<products::PriceListLayout> Layout() const;
    void ClearPreview();
    void ShowVendor();

    QLineEdit* file_ = nullptr;
    std::array<QLineEdit*, 5> positions_{};
    std::array<QLineEdit*, 5> lengths_{};
    std::array<QLineEdit*, 5> previews_{};
    std::array<QRadioButton*, 3> modes_{};
    QCheckBox* updateText_ = nullptr;
    QCheckBox* convert_ = nullptr;
    QLabel* vendorName_ = nullptr;
    QLabel* status_ = nullptr;
    long long vendorId_ = 0;
    products::ImportSummary summary_;
};

}  // namespace products_ui
