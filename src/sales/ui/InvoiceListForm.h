#pragma once

#include <QColor>
#include <QDate>

#include "sales/ui/DocumentListBase.h"

class QAction;

namespace sales_ui {

class InvoicePaymentForm;

// The invoice list ("Fakturaer"): a grid of the data module's InvoiceTable with the invoices'
// filters ("Utestående fordringer", by status, "Forfalt", the customer), "Ny faktura", the
// payment dialog ("Betal faktura"), "Merk som kreditert" and the summary "Fakturastatus". Rows
// of paid invoices are grey, of overdue ones red (red wins). Deleting follows the invoices'
// rule (a posted invoice is refused with a message). Shown by name: "InvoiceListForm" (argument
// "new": shown, then "Ny faktura") and "InvoiceListForm.related" (argument: a condition).
class InvoiceListForm : public DocumentListBase {
    Q_OBJECT
  public:
    explicit InvoiceListForm(QWidget* parent = nullptr);

    // "Betal faktura": the payment dialog, modal, for an invoice not yet paid.
    bool PayInvoice();
    // "Merk som kreditert".
    bool MarkCredited();
    // "Utskrift av listen": the list layout comes with a later version.
    void PrintList();

    // Grey for a paid invoice, red for an overdue one (invalid: the grid's own).
    QColor RowTextColour(int row) const override;

    // The day the overdue rules count from (today unless a test sets it).
    void SetToday(const QDate& today) { today_ = today; }
    QDate Today() const { return today_.isValid() ? today_ : QDate::currentDate(); }

    InvoicePaymentForm* paymentForm();

  protected:
    void UpdateMoreCommands() override;

  private:
    void BuildCommands();

    QAction* payMenu_ = nullptr;
    QAction* payButton_ = nullptr;
    QAction* markCredited_ = nullptr;
    InvoicePaymentForm* payment_ = nullptr;
    QDate today_;
};

}  // namespace sales_ui
