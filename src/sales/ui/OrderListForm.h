#pragma once

#include <QColor>
#include <QString>

#include "sales/ui/DocumentListBase.h"

class QAction;

namespace sales_ui {

class OrderListPrintForm;

// The order list ("Ordre"; "Ordrer (skrivebeskyttet)" without the write right): a grid of
// the data module's OrderTable with the orders' filters, "Ny ordre", the status summary and
// the list print. Rows of finished orders ("Ferdig") are grey. A click on a title sorts by
// that column; "Navn", "Vår kontakt" and "Deres kontakt" sort by the ids they show.
// Shown by name: "OrderListForm" (argument "new": shown, then "Ny ordre") and
// "OrderListForm.related" (argument: the condition, such as "companyid=7").
class OrderListForm : public DocumentListBase {
    Q_OBJECT
  public:
    explicit OrderListForm(QWidget* parent = nullptr);

    // The commands of the order list.
    bool NewOrder() { return NewDocument(); }
    void EditOrder() { EditDocument(); }
    bool DeleteOrder() { return DeleteDocument(); }
    void PrintList();
    bool SetFinished();

    // The text colour of a row: grey for a finished order (invalid: the grid's own).
    QColor RowTextColour(int row) const override;

    OrderListPrintForm* listPrintForm();

  protected:
    void UpdateMoreCommands() override;

  private:
    void BuildCommands();

    QAction* setFinished_ = nullptr;
    OrderListPrintForm* listPrint_ = nullptr;
};

}  // namespace sales_ui
