#pragma once

#include "ui/ListWindow.h"

namespace crm_ui {

// The vendor chooser ("Velg firma"): the vendors of the products with their number of
// products (CompanyMiniQuery). A double-click, Enter or Space on a row gives that row's vendor
// id and closes; closing otherwise gives -1 (kNoVendorChosen). Typing looks a vendor up.
class CompanySelectForm : public ui::ListWindowBase {
    Q_OBJECT
  public:
    explicit CompanySelectForm(QWidget* parent = nullptr);

    // Runs the chooser modally: the chosen vendor id, or -1.
    static int Choose(QWidget* parent = nullptr);

    // Takes a row (0-based) as the choice and closes.
    void ChooseRow(int row);
    // The choice: the vendor id, -1 until a row was chosen.
    int Result() const { return result_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    int result_;
};

}  // namespace crm_ui
