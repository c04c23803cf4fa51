#pragma once

#include <QDialog>

#include "accounts/Entries.h"
#include "sales/InvoicePayment.h"
#include "ui/WindowBase.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace sales_ui {

// "Innbetaling faktura nr.: <number>": the payment of the current invoice as an entry to
// approve: "Dato:", "Firma:", "INN:" and "UT:" (accounts by number and name), "Sum:", "MVA:",
// "Inkl. MVA:" (for information), "MVA-kode:", "Tekst:", prefilled with what is left to pay
// (sales::ProposePayment); a changed sum takes its share of the invoice's VAT. "Godkjenn
// betaling" writes the entry and the invoice (sales::PayInvoice) and closes; a refusal keeps it
// open. "Avbryt" writes nothing. The focus starts in the date.
class InvoicePaymentForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit InvoicePaymentForm(QWidget* parent = nullptr);

    // Fills the dialog for the current invoice; false (the reason shown) when it cannot be paid.
    bool Prepare();
    // The entry the fields hold.
    accounts::EntryValues Values() const;
    // "Godkjenn betaling".
    bool Approve();

    QLineEdit* dateEdit() const { return date_; }
    QLineEdit* sumEdit() const { return sum_; }
    QLineEdit* vatEdit() const { return vat_; }
    QComboBox* toAccount() const { return to_; }
    QComboBox* fromAccount() const { return from_; }
    QLabel* inclVat() const { return inclVat_; }

  private:
    QComboBox* AccountCombo(const char* name);
    void SetAccount(QComboBox* combo, int account);
    void SumEdited();
    void ShowInclVat();

    sales::InvoiceDue due_;
    accounts::EntryValues proposed_;
    QLabel* number_;
    QLineEdit* date_;
    QLabel* company_;
    QComboBox* to_;
    QComboBox* from_;
    QLineEdit* sum_;
    QLineEdit* vat_;
    QLabel* inclVat_;
    QComboBox* vatCode_;
    QLineEdit* text_;
};

}  // namespace sales_ui
