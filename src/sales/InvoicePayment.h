#pragma once

#include "accounts/Entries.h"
#include "db/Decimal.h"
#include "frame/Result.h"

namespace db {
class Dataset;
}

namespace sales {

// What an invoice has to be paid, all without VAT: `due` is its fixed price (`lockedprice`)
// when `pricelock` is 1, else `ordertotal`; `vat` its own VAT (`orderVAT`); `paid` what its
// payments came to so far (`sum_paid`).
struct InvoiceDue {
    db::Decimal due, vat, paid;

    db::Decimal Rest() const { return due - paid; }
    // The VAT of a payment of `sum`: the invoice's VAT in the share `sum` has of what is due,
    // two places; a payment of the whole rest takes what is left of the VAT, so that the
    // payments' VAT adds up to the invoice's.
    db::Decimal VatOf(const db::Decimal& sum) const;
};
InvoiceDue DueOf(const db::Dataset& invoice);

// The payment entry "Betal faktura" proposes for the current invoice of DM().InvoiceTable():
// today, its customer, number, VAT code, project, subproject and asset, the rest to pay and its
// VAT, the text "Betaling faktura <number>", from the account of "PosteringKontoFordring" to
// that of "PosteringKontoBank". A missing setting is an Error naming it.
frame::Result<accounts::EntryValues> ProposePayment();

// "Godkjenn betaling" for the current invoice: in one transaction that locks the invoice's row,
// the payment entry is written, then the invoice adds the payment's sum to `sum_paid`; when that
// reaches what is due it becomes "Betalt" with `payd` 1 and `paymentdate` the payment's date,
// otherwise it stays open as it was. Refused with a message: a sum of 0 or of the wrong sign
// (negative for an invoice, positive for a credit), a missing account, an invoice not yet
// approved or already paid. A sum above the rest asks first ("no" gives an Error without text
// and writes nothing). Failures are shown and leave nothing written.
frame::Status PayInvoice(const accounts::EntryValues& payment);

}  // namespace sales
