#pragma once

#include "ui/RecordWindow.h"

namespace projects_ui {

// The to-do window ("TODO") on the current row of CalendarTable: "Emne:", "Notat:" and
// "Ferdig", with "Timer" and "Kalender", which close it and show the time window or the
// appointment window on the same row. Shown by name: "CalendarTodoDataForm".
class CalendarTodoDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit CalendarTodoDataForm(QWidget* parent = nullptr);

    void ShowRecord();
    // "Timer" and "Kalender".
    void ShowAs(const QString& windowName);

  protected:
    QString CaptionText() const override;
};

}  // namespace projects_ui
