#pragma once

#include <QDialog>

#include "ui/WindowBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace sales_ui {

// "Hent vare": adds products to the open document's lines. Shown by name as "ItemsAddForm"
// with the argument "picked" (the product list's current product: only the quantity and the
// section are typed, Enter adds it and closes) or "code" (product codes typed one after the
// other; Enter in "Antall:" or "Merk:" adds the product of the code and the dialog stays
// open). With "Hopp over antall (bruk strekkodeleser)" ticked, Enter in "Varenummer:" adds
// one of the product of that EAN at once, as a barcode reader sends it. "00" closes the
// dialog. A code or EAN that names no product shows the red marker; every lookup beeps.
class ItemsAddForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    enum class Mode { Picked, Code };

    explicit ItemsAddForm(QWidget* parent = nullptr);
    ~ItemsAddForm() override;

    // Sets the mode and shows the dialog (what ShowWindow does).
    void Open(Mode mode);
    Mode mode() const { return mode_; }

    QLineEdit* codeField() const { return code_; }
    QLineEdit* countField() const { return count_; }
    QComboBox* markBox() const { return mark_; }
    QCheckBox* skipCountBox() const { return skipCount_; }
    // The red marker: shown while the last code or EAN named no product.
    QLabel* marker() const { return marker_; }

    // The path of the section list "VARLOKKEN.TXV" beside the ini files.
    static QString MarkListPath();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QWidget* BuildNumberPad();
    void PadKey(const QString& key);
    // Enter in "Antall:" or "Merk:".
    void AddFromCode();
    // Enter in "Varenummer:".
    void CodeEntered();
    bool AddProduct(const QString& column, const QString& value, const QString& quantityText);
    void SetMarker(bool notFound);

    Mode mode_ = Mode::Code;
    QLineEdit* code_;
    QLineEdit* count_;
    QComboBox* mark_;
    QCheckBox* skipCount_;
    QLabel* marker_;
    QLineEdit* lastField_ = nullptr;  // where the number pad types
};

}  // namespace sales_ui
