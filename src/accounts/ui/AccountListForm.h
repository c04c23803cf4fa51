#pragma once

#include <QString>

#include "ui/ListWindow.h"

namespace accounts_ui {

class PeriodFields;

// The account list ("Kontoplan"): a grid of the data module's AccountTable with the period,
// the account search, the recomputation of the sums ("Oppdater" with the write right), the
// transfer of the sums to last year and the account's entries. New and edited accounts are
// shown in the account window, modally. Shown by name: "AccountListForm" (argument "new":
// shown, then "Ny").
class AccountListForm : public ui::ListWindowBase {
    Q_OBJECT
  public:
    explicit AccountListForm(QWidget* parent = nullptr);

    void ShowList(const QString& argument = QString());

    // The commands.
    bool Refresh();
    void ChoosePeriod();
    void ShowAccountEntries();
    void PrepareBalanceList();
    PeriodFields* periodFields() const { return period_; }

  protected:
    bool OpenForNew() override;
    void ShowNewRecord() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildCommands();
    int CurrentAccount() const;

    PeriodFields* period_;
};

}  // namespace accounts_ui
