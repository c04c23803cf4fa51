#pragma once

#include <QDialog>

#include "accounts/Entries.h"
#include "ui/WindowBase.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sales_ui {

// The payment of a purchase order's vendor invoice ("Betaling inngående faktura / innkjøp nr.:
// <ordernumber>"): the entry prefilled from the current purchase order (PurchasePayment.h),
// with "Fakturanr.:" for the vendor's invoice number and "Inkl. MVA:" following the sum and
// its VAT. "Godkjenn betaling" writes the entry and the status "Betalt" together and closes;
// "Avbryt" writes nothing, so the purchase order keeps its status. Made when it is shown by
// name ("POPaymentForm") and gone after use.
class POPaymentForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit POPaymentForm(const accounts::EntryValues& entry, QWidget* parent = nullptr);

    // The entry as typed; false with a message when a field does not hold what it must.
    bool TypedEntry(accounts::EntryValues& entry) const;
    // "Godkjenn betaling".
    bool Approve();

    QLineEdit* Field(const QString& name) const;
    QString WithVatText() const;
    QPushButton* approveButton() const { return approve_; }

    // Shows the dialog on the current purchase order (modal); a missing posting setting is
    // shown instead.
    static void PayCurrent(QWidget* parent);

  private:
    void UpdateWithVat();

    accounts::EntryValues entry_;
    QDateEdit* date_;
    QLabel* withVat_;
    QPushButton* approve_;
};

}  // namespace sales_ui
