#pragma once

#include <QDialog>

#include "ui/WindowBase.h"

class QCheckBox;
class QLineEdit;

namespace tools_ui {

// "Nettleserinstillinger": the user's home page, the company's web portal and whether
// addresses open in the program's own browser window. Read from the per-user ini when
// shown, written back when it closes.
class BrowserSettingsForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit BrowserSettingsForm(QWidget* parent = nullptr);

    QLineEdit* HomePageEdit() const { return homePage_; }
    QLineEdit* WebPortalEdit() const { return webPortal_; }
    QCheckBox* StandardBox() const { return standard_; }

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLineEdit* homePage_;
    QLineEdit* webPortal_;
    QCheckBox* standard_;
};

}  // namespace tools_ui
