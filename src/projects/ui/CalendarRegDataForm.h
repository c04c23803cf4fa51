#pragma once

#include <QLineEdit>
#include <utility>
#include <vector>

#include "ui/RecordWindow.h"

class QCheckBox;
class QComboBox;
class QToolButton;

namespace projects_ui {

// The time window "Timedata": one registration of the calendar table with its date and "Fra"
// and "Til" texts, which a save completes and turns into the row's times (while the
// appointment window is shown, which sets the times itself, a save just posts the row).
class CalendarRegDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit CalendarRegDataForm(QWidget* parent = nullptr);
    ~CalendarRegDataForm() override;

    QLineEdit* dateText() const { return date_; }
    QLineEdit* fromText() const { return from_; }
    QLineEdit* toText() const { return to_; }

    // Shows the window; "new" begins a new registration.
    void ShowRecord(const QString& argument);
    // The texts follow the current row (the date coloured by weekday).
    void ShowTimes();
    // The date picker at the typed date (the button beside the date, a double-click in it).
    void PickDay();
    // "Dupliser": the saved row copied into a new one, a day later while "Øk dato" is checked.
    bool Duplicate();
    // The "X" beside a chooser: the row edited with that id cleared.
    void ClearColumn(const QString& column);
    // The "S" beside the order: the row saved, the time list of its order shown.
    void ShowRowOrderHours();
    QCheckBox* increaseDate() const { return increaseDate_; }

  protected:
    bool SaveRecord() override;
    bool InsertRecord() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // "Anført/Fakturert" and the employee are changed only with the right "D" on "calendar".
    void ApplyRights();
    void ApplyAbsenceRule();
    void TimeGroupChosen();
    // The chooser of `column` with its "X" (and more buttons), shown while it has the focus.
    QWidget* Clearable(const QString& column, QWidget* chooser,
                       std::vector<QToolButton*> more = {});
    void FollowFocus(QWidget* now);

    QLineEdit* date_;
    QLineEdit* from_;
    QLineEdit* to_;
    QComboBox* timeGroup_ = nullptr;
    QWidget* absence_ = nullptr;
    QCheckBox* increaseDate_ = nullptr;
    // Each chooser with the buttons shown while it has the focus.
    std::vector<std::pair<QWidget*, std::vector<QToolButton*>>> focusButtons_;
    QMetaObject::Connection focusFollower_;
    frame::Subscriptions rowSubscriptions_;
};

}  // namespace projects_ui
