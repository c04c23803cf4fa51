#pragma once

#include <QColor>

#include "sales/ui/DocumentListBase.h"

class QAction;

namespace sales_ui {

// The purchase order list ("Innkjøp"): a grid of the data module's POTable with the purchase
// orders' filters, "Ny bestilling", "Sett status" ("Bestilt", "Ordrebekreftet": saved without
// any stock effect) and the status summary ("Innkjøpsstatus"). Rows of purchase orders all
// received are grey, ordered ones maroon. Shown by name: "POListForm" (argument "new": shown,
// then "Ny bestilling") and "POListForm.related" (argument: the condition, such as
// "companyid=7").
class POListForm : public DocumentListBase {
    Q_OBJECT
  public:
    explicit POListForm(QWidget* parent = nullptr);

    // "Sett status": the current purchase order gets the status, saved.
    bool SetStatus(const QString& status);

    QColor RowTextColour(int row) const override;

  protected:
    void UpdateMoreCommands() override;

  private:
    void BuildCommands();

    QAction* setOrdered_ = nullptr;
    QAction* setConfirmed_ = nullptr;
};

}  // namespace sales_ui
