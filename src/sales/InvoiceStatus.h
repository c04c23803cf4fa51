#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "db/Decimal.h"
#include "frame/Result.h"
#include "sales/InvoiceDefaults.h"

namespace sales {

// The statuses of an invoice and what setting them does, on the current invoice of
// DM().InvoiceTable(). "Ikke fakturert" is kInvoiceNotInvoiced.

inline const QString kInvoiceInvoiced = QStringLiteral("Fakturert");
inline const QString kInvoicePaid = QStringLiteral("Betalt");
inline const QString kInvoiceOverdue = QStringLiteral("Forfalt");
inline const QString kInvoiceReminded = QStringLiteral("Purring");
inline const QString kInvoiceInError = QStringLiteral("Feil");
inline const QString kCreditNote = QStringLiteral("Kreditnota");
inline const QString kInvoiceCredited = QStringLiteral("Kreditert");

// The drop-down list of "Status:", in its order.
const QStringList& InvoiceStatuses();

// Whether an invoice with this status and paid flag has been posted to the accounts (or was
// settled otherwise): "Fakturert", "Betalt", "Purring", "Kreditert", and a credit note whose
// posting set `payd`. "Ikke fakturert", "Forfalt", "Feil" and a credit note not yet posted are
// not; such an invoice may be approved and deleted.
bool IsInvoicePosted(const QString& status, qint64 payd);

// The user picked `newStatus` in "Status:" of an invoice being edited, which showed
// `previousStatus` before. "Kreditnota" asks "Gjør fakturaen om til kreditnota?" and on yes
// negates the positive quantities at once (InvoiceRules::MakeCreditNote) and sets the status in
// the edit; on no, or when the negation fails, the previous status is put back. Any other status
// is set in the edit (saved with the next save); a credit note picked in the same edit is undone
// first.
frame::Status ChangeInvoiceStatus(const QString& newStatus, const QString& previousStatus);

// A reminder of the current invoice was printed: status "Purring", and the fee with `today` as
// the first reminder, or as the second when a first one is recorded (a third overwrites the
// second). Saved at once; a failure is shown and returned.
frame::Status RecordInvoiceReminder(const db::Decimal& fee, const QDate& today);

// "Merk som kreditert": asks "Vil du merke denne som kreditert?"; on yes the current invoice
// gets status "Kreditert" and `payd` 1 and is saved.
frame::Status MarkInvoiceCredited();

}  // namespace sales
