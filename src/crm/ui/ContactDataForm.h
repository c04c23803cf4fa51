#pragma once

#include <QString>

#include "ui/RecordWindow.h"

namespace ui {
class DbLineEdit;
}
namespace ui {
class DbLookupCombo;
}

namespace crm_ui {

// The contact window ("Kontakt [id]") on the current row of the data module's
// ContactQuery: the name and telephones, then the address and the company, then the notes,
// opened step by step by the slider. Leaving the postal code fills in the place. Shown by
// name: "ContactDataForm".
class ContactDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit ContactDataForm(QWidget* parent = nullptr);
    ~ContactDataForm() override;

    // Shows the window on the contact list's current row.
    void ShowRecord();

    // What the buttons beside the fields do.
    void PostalCodeLeft();  // the postal code field was left
    void RemoveCompany();   // "X"
    void ShowPostalCode();  // "?"
    // Beside "Epost jobb:" (email) and "Epost privat:" (home_email): a new message to that
    // address through mail::SendMail.
    void MailTo(const QString& column);
    // Beside "Hjemmeside:": the address through tools::OpenWebAddress.
    void OpenHomepage();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    int CurrentContactId() const;

    ui::DbLookupCombo* company_;
};

}  // namespace crm_ui
