#pragma once

#include "ui/RecordWindow.h"

namespace ui {
class DbTextCombo;
}

namespace tools_ui {

// The banner window ("Reklame [<id>]"): the current row of BannerTable in three detail
// levels (the picture, its dates, company and place; then the browser and address strings;
// then the notes), 473 pixels wide, with "Hovedmeny" bringing the main window forward. Shown
// by name: "BannerDataForm".
class BannerDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit BannerDataForm(QWidget* parent = nullptr);
    ~BannerDataForm() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* BuildBasicPanel();
    QWidget* BuildStringsPanel();
    QWidget* BuildNotesPanel();
    void FillCompanyNames();

    ui::DbTextCombo* company_ = nullptr;
};

}  // namespace tools_ui
