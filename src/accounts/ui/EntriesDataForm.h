#pragma once

#include <QString>
#include <memory>

#include "ui/RecordWindow.h"

class QLabel;
namespace db {
class Query;
}

namespace accounts_ui {

// The entry window ("Postering [id]") on the current row of the data module's EntriesTable:
// date, company, the accounts the amount leaves ("UT:") and enters ("INN:"), chosen by
// number and name, VAT code, text, VAT, sum, the amount with VAT and the number; then the
// project, asset, department, invoice and document; then the note. "Ny postering" begins a
// new entry with the focus in the date. Shown by name: "EntriesDataForm" (argument: an
// entry's id, shown modally on that entry, as after an invoice's approval).
class EntriesDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit EntriesDataForm(QWidget* parent = nullptr);
    ~EntriesDataForm() override;

    void ShowRecord();
    // Moves to the entry of `id` (the list's filter removed when it does not show it) and
    // shows it modally; false when there is no such entry.
    bool ShowEntryModally(qint64 id);
    // "Ny postering".
    bool NewEntry();

    // The accounts the "UT:" and "INN:" lists offer.
    db::Query& accountChoices() const { return *accounts_; }
    // Shows the amount with VAT again.
    void UpdateInclVat();

  protected:
    // A new entry moves the focus to its date.
    bool InsertRecord() override;
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* BuildBasicPanel();
    QWidget* BuildExtendedPanel();

    std::unique_ptr<db::Query> accounts_;
    QLabel* inclVat_ = nullptr;
    frame::Subscriptions subscriptions_;
};

}  // namespace accounts_ui
