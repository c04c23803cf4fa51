/*
 * Builds the calendar windows and moves their ownership into the caller's WindowSet. The month
 * calendar becomes the by-name month view. Each push button labelled "K&alender" among the main
 * window's children gets a filter that opens the month view on a right-button press. Each filter
 * is a child of the month window, so it is destroyed with that window.
 */
#include "projects/ui/CalendarWindows.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "projects/ui/CalendarDataForm.h"
#include "projects/ui/CalendarListForm.h"
#include "projects/ui/CalendarSelectForm.h"
#include "projects/ui/CalendarTodoDataForm.h"

namespace projects_ui {

namespace {

// A right-button press on the main window's calendar button shows the month calendar.
class MonthOnRightButton : public QObject {
  public:
    MonthOnRightButton(CalendarSelectForm* month) : QObject(month), month_(month) {}

  protected:
    // A right press is consumed, so the button never sees it and does not react. Other events go
    // on to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            month_->ShowMonth();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    CalendarSelectForm* month_;
};

}  // namespace

void MakeCalendarWindows(QWidget* mainWindow, WindowSet& windows) {
    auto month = std::make_unique<CalendarSelectForm>();
    month->RegisterMonthView();
    // With no main window, no button is hooked. The match is on the exact text, mnemonic ampersand
    // included.
    if (mainWindow)
        for (QPushButton* button : mainWindow->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("K&alender"))
                button->installEventFilter(new MonthOnRightButton(month.get()));
    // The filters keep the raw pointer; moving the unique_ptr into the set does not move the
    // window, so that pointer stays valid.
    windows.push_back(std::move(month));
    windows.push_back(std::make_unique<CalendarListForm>());
    windows.push_back(std::make_unique<CalendarDataForm>());
    windows.push_back(std::make_unique<CalendarTodoDataForm>());
}

}  // namespace projects_ui
