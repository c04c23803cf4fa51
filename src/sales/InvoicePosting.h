#pragma once

#include <vector>

#include "accounts/Entries.h"
#include "frame/Result.h"

namespace sales {

// Approves the current invoice of DM().InvoiceTable() and posts it to the accounts, for an
// invoice not yet posted (IsInvoicePosted). What the user typed is saved first. Then, in one
// transaction: the invoice's row is locked and its stored status checked again (so two
// workstations never post it twice), its totals are brought up to date from its lines, the
// entries are written from the account of "PosteringKontoFaktura" to that of
// "PosteringKontoFordring" — one per VAT rate of its lines, with the invoice's own VAT of that
// rate; for a fixed price one entry of `lockedprice` (a credit note's negated) with its VAT on
// the invoice's VAT code; for nothing to book one entry of 0 — and last the status becomes
// "Fakturert" (a credit note keeps "Kreditnota" and gets `payd` 1). The entries are dated today
// and carry the invoice's customer, subject, number, department, project, subproject and asset.
// A missing posting setting refuses before anything is written, naming the setting. Every
// refusal and failure is shown; on a failure nothing is kept and the invoice is read again.
// The entries written, in order.
frame::Result<std::vector<accounts::WrittenEntry>> PostInvoice();

}  // namespace sales
