#pragma once

#include <vector>

#include "ui/RecordWindow.h"

class QLabel;

namespace products_ui {

// The technical data window ("Teknisk produktinformasjon") on the product table's current
// row: picture, drawing and folder with their choosers, dimensions, volume, weight, standard
// and system requirements; the picture is shown when "DOC_URL_USEIMAGES" is on and its file
// exists. Registered as "ProductTecDataForm".
class ProductTecDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit ProductTecDataForm(QWidget* parent = nullptr);
    ~ProductTecDataForm() override;

    QLabel* picture() const { return picture_; }

    // The "..." buttons and the folder button; false when nothing was chosen.
    bool ChoosePicture();
    bool ChooseDrawing();
    bool ChooseProductFolder();
    void UpdatePicture();

  protected:
    // Through the product's save rules, as in the product window.
    bool SaveRecord() override;
    void showEvent(QShowEvent* event) override;

  private:
    bool ChooseFile(const QString& column, const QString& title, const QString& filter);

    QLabel* picture_ = nullptr;
    frame::Subscriptions subscriptions_;
};

}  // namespace products_ui
