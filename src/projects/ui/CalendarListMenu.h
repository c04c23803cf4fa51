#pragma once

#include <QObject>
#include <functional>

class QAction;
class QEvent;
class QWidget;

namespace ui {
class ListWindowBase;
}

namespace projects_ui {

// The context menu the calendar list and the time list share: "Ny" (Ctrl+N, button "Ny
// oppføring"), "Rediger" (Ctrl+Enter), "Rediger som timeregistrering", "Slett" (Ctrl+Del),
// "Oppdater" (F5), the "Filter" submenu with the typed search (Ctrl+F, button "Filter") and
// the fixed filters ending with "Vis alle" (Ctrl+A), "Hent til ordre" (shown only while an
// order is open in the order window), "Timeoversikt", "Filtrer på ordrenummer", the hours per
// project and per order, and "Hovedmeny" (F10). Each list says what "Ny" and "Rediger" show.
class CalendarListMenu : public QObject {
    Q_OBJECT
  public:
    struct Hooks {
        std::function<void()> add;           // "Ny"
        std::function<void()> edit;          // "Rediger"
        std::function<void()> stateChanged;  // after a filter command: the list's buttons
    };
    // With `stateButtons`, "Ikke utført", "Utført" and "Alle mine" (button "Mine") are buttons
    // of the list too, checked by the list state; else they are menu entries only.
    CalendarListMenu(ui::ListWindowBase& list, Hooks hooks, bool stateButtons);

    QAction* open() const { return open_; }
    QAction* done() const { return done_; }
    QAction* mine() const { return mine_; }

    // "Hent til ordre <number>", shown only while an order is open in the order window.
    void UpdateTransfer();
    // "Hent til ordre": the open order's hours (and its project's) as work lines; the
    // number of lines made.
    int TransferToOrder();

  protected:
    // The list is activated or its menu is about to show: "Hent til ordre" follows the open
    // order.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;  // the list
    QWidget* grid_;    // its grid, whose context menu this is
    Hooks hooks_;
    QAction* open_ = nullptr;
    QAction* done_ = nullptr;
    QAction* mine_ = nullptr;
    QAction* transfer_ = nullptr;
};

}  // namespace projects_ui
