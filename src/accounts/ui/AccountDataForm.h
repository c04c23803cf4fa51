#pragma once

#include <QString>

#include "ui/RecordWindow.h"

namespace accounts_ui {

// The account window ("Konto [id]") on the current row of the data module's AccountTable:
// number, name, sums, VAT code and treatment, "Bankkonto" with the bank panel it shows, and
// the note panel the slider opens. Shown by name: "AccountDataForm" (argument "modal": shown
// modally, as the account list's "Ny" and "Rediger" do).
class AccountDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit AccountDataForm(QWidget* parent = nullptr);

    void ShowRecord(bool modal);
    QWidget* bankPanel() const { return bank_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* bank_;
};

// The VAT codes 0 to 4 as choices of a drop-down list (caption and stored value alike).
std::vector<std::pair<QString, QString>> VatCodeChoices();

}  // namespace accounts_ui
