#pragma once

#include <QColor>
#include <QString>

#include "ui/ListWindow.h"

class QAction;

namespace sales_ui {

class OrderListPrintForm;
class OrderStatusForm;

// The order list ("Ordre"; "Ordrer (skrivebeskyttet)" without the write right): a grid of
// the data module's OrderTable with the orders' filters, "Ny ordre", the status summary and
// the list print. Rows of finished orders ("Ferdig") are grey. A click on a title sorts by
// that column; "Navn", "Vår kontakt" and "Deres kontakt" sort by the ids they show.
// Shown by name: "OrderListForm" (argument "new": shown, then "Ny ordre") and
// "OrderListForm.related" (argument: the condition, such as "companyid=7").
class OrderListForm : public ui::ListWindowBase {
    Q_OBJECT
  public:
    explicit OrderListForm(QWidget* parent = nullptr);
    ~OrderListForm() override;

    // Shows the list; "new" then runs "Ny ordre".
    void ShowList(const QString& argument = QString());
    // Shows the list with the orders of a condition.
    void ShowRelated(const QString& condition);

    // The commands.
    bool NewOrder();
    void EditOrder();
    bool DeleteOrder();
    bool Refresh();
    void PrintList();
    void ShowStatus();
    bool SetFinished();

    // The text colour of a row: grey for a finished order (invalid: the grid's own).
    QColor RowTextColour(int row) const;
    // The sort column of a grid column's field.
    static QString SortColumnOf(const QString& field);

    // The caption, and the commands enabled by the write right and the current row.
    void UpdateCommands();

    OrderListPrintForm* listPrintForm();
    OrderStatusForm* statusForm();

  protected:
    bool OpenForNew() override { return EnsureOpen(); }
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildCommands();
    void Sort(const QString& field);
    bool EnsureOpen();
    bool CanWrite() const;
    int CurrentCompanyId() const;

    QAction* new_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* customer_ = nullptr;
    QAction* setFinished_ = nullptr;
    OrderListPrintForm* listPrint_ = nullptr;
    OrderStatusForm* status_ = nullptr;
    frame::Subscriptions subscriptions_;
};

}  // namespace sales_ui
