// The month calendar and the date picker.
#include "projects/ui/CalendarSelectForm.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

#include "projects/CalendarDates.h"

namespace projects_ui {

CalendarSelectForm::CalendarSelectForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("CalendarSelectForm"), parent) {
    setWindowTitle(QStringLiteral("Kalender"));
    SetOnlyPos(true);
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    calendar_->setGridVisible(true);
    // `activated` fires on a double-click or Enter on a day, not on a simple selection change.
    connect(calendar_, &QCalendarWidget::activated, this, &CalendarSelectForm::Take);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(calendar_);
    // Fixes the dialog at the calendar's natural size.
    setFixedSize(sizeHint());
}

void CalendarSelectForm::RegisterMonthView() {
    // Opened by name, the form shows the plain month view and ignores the argument.
    RegisterByName([this](const QString&) { ShowMonth(); });
}

void CalendarSelectForm::ShowMonth() {
    // Clears picking_, so activating a day here closes nothing.
    picking_ = false;
    calendar_->setSelectedDate(QDate::currentDate());
    show();
    raise();
    activateWindow();
}

void CalendarSelectForm::Take(const QDate& date) {
    if (!picking_) return;  // the plain view uses no day
    taken_ = date;
    accept();
}

// Runs a modal local form in picking mode, starting at `start`, and returns whatever Taken() holds
// once exec returns.
std::optional<QDate> CalendarSelectForm::Choose(const QDate& start, QWidget* parent) {
    CalendarSelectForm form(parent);
    form.picking_ = true;
    form.calendar_->setSelectedDate(start);
    form.exec();
    return form.Taken();
}

std::optional<QDate> PickDateInDialog(const QString& text, QWidget* parent) {
    // Leaves the handling of the typed text to projects::PickDate and gives it this dialog as the
    // way to choose a day.
    return projects::PickDate(
        text, [parent](const QDate& start) { return CalendarSelectForm::Choose(start, parent); });
}

}  // namespace projects_ui
