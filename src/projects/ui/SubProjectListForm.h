#pragma once

#include "frame/Subscription.h"
#include "ui/ListWindow.h"

namespace projects_ui {

// The subproject list ("Prosjektsystemer", "Systemer for <number> <name>" of the current
// project): SubProjectTable, which follows the project list's current row, with its search,
// the subproject window and the related lists of the subproject. Shown by name:
// "SubProjectListForm".
class SubProjectListForm : public ui::ListWindowBase {
    Q_OBJECT
  public:
    explicit SubProjectListForm(QWidget* parent = nullptr);
    ~SubProjectListForm() override;

    bool NewSubProject();
    void EditSubProject();
    bool Refresh();

  protected:
    bool OpenForNew() override;
    void ShowNewRecord() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildCommands();
    void UpdateCaption();

    frame::Subscriptions subscriptions_;
};

}  // namespace projects_ui
