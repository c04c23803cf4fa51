#pragma once

#include <QLineEdit>

#include "ui/RecordWindow.h"

class QComboBox;

namespace projects_ui {

// The time window "Timedata": one registration of the calendar table with its date and "Fra"
// and "Til" texts, which a save completes and turns into the row's times.
class CalendarRegDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit CalendarRegDataForm(QWidget* parent = nullptr);

    QLineEdit* dateText() const { return date_; }
    QLineEdit* fromText() const { return from_; }
    QLineEdit* toText() const { return to_; }

    // Shows the window; "new" begins a new registration.
    void ShowRecord(const QString& argument);
    // The texts follow the current row (the date coloured by weekday).
    void ShowTimes();

  protected:
    bool SaveRecord() override;
    bool InsertRecord() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ApplyAbsenceRule();
    void TimeGroupChosen();

    QLineEdit* date_;
    QLineEdit* from_;
    QLineEdit* to_;
    QComboBox* timeGroup_ = nullptr;
    QWidget* absence_ = nullptr;
    frame::Subscriptions rowSubscriptions_;
};

}  // namespace projects_ui
