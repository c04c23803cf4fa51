#pragma once

#include <QString>

#include "ui/RecordWindow.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace projects_ui {

// The appointment window ("Kalenderdata [id]") on the current row of CalendarTable: the
// participants with the employee chooser, "Full dag", "Ute", "Ferdig", "Publisert", the entry
// type, place, text, employee, "Fra:" and "Til:" as a typed date with the date picker and a
// time hh:mm, the project panel (entry type 1028), the contact panel (2) and the note, which
// the slider shows. Shown by name: "CalendarDataForm".
class CalendarDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit CalendarDataForm(QWidget* parent = nullptr);
    ~CalendarDataForm() override;

    // Shows the window on the calendar's current row.
    void ShowRecord();

    // The "Oppføringstype:" chooser took the entry type at a position.
    void ChooseEntryType(int position);
    // "..." beside the participants: the employee chooser on the row.
    void PickParticipants();
    // A "Fra"/"Til" field was left: time_from/time_to from its date and time (the date alone
    // for a whole day). A text that is no date or time is reported and the row keeps its value.
    bool TimeLeft(const QString& column);
    // The date picker of "Fra" or "Til", at the typed date.
    void PickDay(const QString& column);

    QLineEdit* DateField(const QString& column) const;
    QLineEdit* TimeField(const QString& column) const;
    QComboBox* EntryTypeChooser() const { return entryType_; }
    QWidget* ProjectPanel() const { return projectPanel_; }
    QWidget* ContactPanel() const { return contactPanel_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* TimeRow(const QString& column, QWidget* parent);
    // The row changed: times shown (time_to raised to time_from), panels and chooser set.
    void RowChanged(bool moved);

    QComboBox* entryType_;
    QWidget* projectPanel_;
    QWidget* contactPanel_;
    frame::Subscriptions subscriptions_;
};

}  // namespace projects_ui
