#pragma once

#include <QString>

#include "accounts/Entries.h"
#include "db/Decimal.h"
#include "frame/Result.h"

namespace sales {

// The payment of a purchase order's vendor invoice, on the current purchase order of
// DM().POTable().

// The entry the payment dialog starts from: dated today, the vendor, the purchase order's cost
// sum and its own VAT (orderVAT, kept as it is), its VAT code, the text "Betaling innkjøp " +
// ordernumber, from the account of the setting "PosteringKontoBank" to the one of
// "PosteringKontoInnkjøp". A missing setting is an error naming it.
frame::Result<accounts::EntryValues> PurchasePaymentEntry();

// "Inkl. MVA:" of the dialog: the sum with its VAT.
db::Decimal PaymentWithVat(const accounts::EntryValues& entry);

// "Godkjenn betaling": the entry is written and the purchase order becomes "Betalt" in one
// transaction; what the user typed in the purchase order is saved first. A purchase order
// already paid is refused, and so is a payment without accounts. On a failure nothing is
// written and the reason is shown. The entry written, for the caller to show.
frame::Result<accounts::WrittenEntry> PayPurchaseOrder(const accounts::EntryValues& entry);

}  // namespace sales
