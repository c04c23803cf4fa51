#pragma once

#include <QString>

#include "ui/ListWindow.h"

class QAction;

namespace projects_ui {

class CalendarListMenu;

// The calendar list ("Kalender", in to-do mode "TODO" without the "Fra" column): a grid of
// the data module's CalendarTable as SetCalendarFilter leaves it, with the filter commands,
// "Mine"/"Alle" and "Ikke utført"/"Utført" showing the list state. On show it applies the
// filter with no extra condition and opens the table by the user's rights. Its context menu
// is the one the time list shares (CalendarListMenu). Shown by name:
// "CalendarListForm" ("todo": the to-do list; else the calendar with open entries, as the
// main window's buttons give them).
class CalendarListForm : public ui::ListWindowBase {
    Q_OBJECT
  public:
    explicit CalendarListForm(QWidget* parent = nullptr);
    ~CalendarListForm() override;

    // Sets the modes of the main window's "K&alender" ("") or "TODO" ("todo") and shows the
    // list (filtered anew when it is already shown).
    void ShowList(const QString& argument = QString());
    // Shows the list with an extra condition (a contact's entries).
    void ShowWithCondition(const QString& condition);

    // "Ny": a new row in the to-do window (to-do mode) or the appointment window.
    bool NewEntry();
    // "Rediger" and a double-click.
    void EditEntry();
    // The buttons "Mine", "Alle", "Utført" and "Ikke utført" set by the list state.
    void UpdateStateButtons();
    // "Hent til ordre <number>", shown only while an order is open in the order window.
    void UpdateTransfer();
    // "Hent til ordre": the open order's hours (and its project's) as work lines; the
    // number of lines made.
    int TransferToOrder();

  protected:
    bool OpenForNew() override;
    void ShowNewRecord() override;
    void showEvent(QShowEvent* event) override;

  private:
    void Apply();

    CalendarListMenu* menu_ = nullptr;
    QAction* all_ = nullptr;
};

}  // namespace projects_ui
