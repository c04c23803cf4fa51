#pragma once

#include "ui/ListWindow.h"

namespace tools_ui {

// The banner list ("Reklame"): BannerTable with the search over the picture's caption,
// address and file, and the banner window. Shown by name: "BannerListForm".
class BannerListForm : public ui::ListWindowBase {
    Q_OBJECT
  public:
    explicit BannerListForm(QWidget* parent = nullptr);
    ~BannerListForm() override;

    bool Refresh();
    void EditBanner();

  protected:
    bool OpenForNew() override;
    void ShowNewRecord() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildCommands();
};

}  // namespace tools_ui
