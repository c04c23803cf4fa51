#pragma once

#include "frame/Subscription.h"
#include "ui/RecordWindow.h"

namespace projects_ui {

// The subproject window ("Prosjektdel", "Systemer for <project name>" when shown): the
// current row of SubProjectTable in three detail levels. While shown, its subproject is the
// take-out subproject of new line items. Shown by name: "SubProjectDataForm".
class SubProjectDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit SubProjectDataForm(QWidget* parent = nullptr);
    ~SubProjectDataForm() override;

  protected:
    QString CaptionText() const override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QWidget* BuildStandardPanel();
    QWidget* BuildCompanyPanel();
    void FollowSubProject();

    frame::Subscriptions subscriptions_;
};

}  // namespace projects_ui
