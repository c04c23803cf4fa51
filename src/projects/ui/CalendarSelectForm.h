#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

#include "ui/WindowBase.h"

class QCalendarWidget;

namespace projects_ui {

// The month calendar with week numbers ("Kalender"). As the date picker it opens modally at
// a date, and a double-click (or Enter) on a day takes it and closes. Shown by name
// ("CalendarSelectForm") it is a plain view at today's date whose days are not used.
class CalendarSelectForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit CalendarSelectForm(QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return calendar_; }
    // Makes this window the one shown by name.
    void RegisterMonthView();
    // The plain view at today's date, brought forward.
    void ShowMonth();
    // Takes a day as a double-click on it does.
    void Take(const QDate& date);
    // The day taken; nothing until one was.
    const std::optional<QDate>& Taken() const { return taken_; }

    // The date picker: modal at `start`; the day taken, nothing when closed otherwise.
    static std::optional<QDate> Choose(const QDate& start, QWidget* parent = nullptr);

  private:
    QCalendarWidget* calendar_;
    bool picking_ = false;
    std::optional<QDate> taken_;
};

// PickDate with this window as the calendar: the typed text's date, the day taken in it or
// the starting date; nothing (after the message) when the text is no date.
std::optional<QDate> PickDateInDialog(const QString& text, QWidget* parent = nullptr);

}  // namespace projects_ui
