#pragma once

#include "frame/Subscription.h"
#include "ui/RecordWindow.h"

namespace projects_ui {

// The project window ("Prosjektdata [<id>]"): the current row of ProjectTable in three
// detail levels (the standard fields; the status and dates; the addresses), the department
// chooser, the persons picker, and the project's related windows. While shown, its project
// is the take-out project of new line items. Shown by name: "ProjectDataForm".
class ProjectDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit ProjectDataForm(QWidget* parent = nullptr);
    ~ProjectDataForm() override;

    // "Personer:" (its button, a double-click in the field): the persons picker on the
    // project; true when `persons` was written.
    bool PickProjectPersons();
    int ProjectId() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildCommands();
    QWidget* BuildStandardPanel();
    QWidget* BuildAddressPanel();
    void FollowProject();

    frame::Subscriptions subscriptions_;
};

}  // namespace projects_ui
