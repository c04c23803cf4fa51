#pragma once

#include <vector>

#include "ui/ListWindow.h"

class QLineEdit;

namespace projects_ui {

class CalendarListMenu;

// The time list "Timeregistrering": the calendar table's registrations of the period with the
// list state's buttons, and the calendar list's context menu (CalendarListMenu), whose "Ny"
// and "Rediger" show the time window.
class CalendarRegListForm : public ui::ListWindowBase {
    Q_OBJECT
  public:
    explicit CalendarRegListForm(QWidget* parent = nullptr);
    ~CalendarRegListForm() override;

    // "": the main window's "Timeregistrering" (this week, no restrictions); "new": a new
    // registration in the time window; "keep": shown as the state stands.
    void ShowList(const QString& argument);
    // A company's or subproject's registrations: time mode with `condition`.
    void ShowRelated(const QString& condition);
    // Sets the state buttons from the list state.
    void UpdateButtons();
    QLineEdit* periodFrom() const { return periodFrom_; }
    QLineEdit* periodTo() const { return periodTo_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* Toggle(const QString& text, std::function<void(bool)> pressed);
    void ApplyFilter();
    void ShowPeriod();

    QLineEdit* periodFrom_;
    QLineEdit* periodTo_;
    CalendarListMenu* menu_ = nullptr;
    // "Ikke utført", "Ferdig", "Alle", "Mine", "Ikke anført", "Anført".
    std::vector<QAction*> toggles_;
};

}  // namespace projects_ui
