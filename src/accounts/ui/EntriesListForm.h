#pragma once

#include <QString>

#include "ui/ListWindow.h"

namespace accounts_ui {

class PeriodFields;

// The entry list ("Posteringsliste"): a grid of the data module's EntriesTable whose cells are
// edited in place, with the period, the entry search, the balance list and the entry window.
// A click on a title sorts by that column ("Firma" by the company's id, "inkl. mva." by the
// sum). Shown by name: "EntriesListForm" (argument "new": shown, then "Ny"; the filter another
// window set stays) and "EntriesListForm.related" (argument: a condition
// such as "companyid=7", kept until one of the list's own filters replaces it).
class EntriesListForm : public ui::ListWindowBase {
    Q_OBJECT
  public:
    explicit EntriesListForm(QWidget* parent = nullptr);
    ~EntriesListForm() override;

    void ShowList(const QString& argument = QString());
    void ShowRelated(const QString& condition);

    // The commands.
    bool NewEntry();
    bool Refresh();
    void ChoosePeriod();
    void BalanceList();
    PeriodFields* periodFields() const { return period_; }
    // The text of "inkl. mva." in a row.
    QString InclVatText(int row) const;

  protected:
    bool OpenForNew() override;
    void ShowNewRecord() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildCommands();

    PeriodFields* period_;
};

}  // namespace accounts_ui
