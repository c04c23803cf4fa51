#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace sales {

// The statuses of an order and what setting them does, on the current order of
// DM().OrderTable().

inline const QString kOrderFinished = QStringLiteral("Ferdig");
inline const QString kOrderInvoiced = QStringLiteral("Faktura");
inline const QString kCreditOrder = QStringLiteral("Kreditordre");

// The drop-down list of "Status:", in its order.
const QStringList& OrderStatuses();

// The user picked `newStatus` in "Status:". "Faktura" asks "Opprette faktura?" and on yes
// creates the invoice (CreateInvoiceFromOrder); "Kreditordre" asks "Gjør ordren om til
// kreditordre?" and on yes negates the quantities (MakeCreditOrder) and sets the status in the
// edit. On no, on closing the question, or when the conversion fails, the order keeps its
// previous status: `previousStatus`, or when not given the status the field holds if the
// window has not yet written the new one there, else the one stored. Any other status is set in
// the edit, saved with the next save.
frame::Status ChangeOrderStatus(const QString& newStatus);
frame::Status ChangeOrderStatus(const QString& newStatus, const QString& previousStatus);

// Makes an invoice of the current order, all in one transaction: the order's typed changes are
// saved first, then the order's status becomes "Faktura", a new invoice is inserted with the
// invoice defaults and the next invoice number, takes the order's customer, contacts, texts,
// project, subproject, asset, job, fixed price, payment terms (with their due date from the
// invoice's date; an order without terms leaves those of "FakturaDager"), delivery, transport,
// weight, volume, VAT code, currency and totals, and every line of the order gets the invoice's
// id besides its order id. On failure nothing of it is
// kept, the order shows its previous status again and the reason is shown. Afterwards
// DM().InvoiceTable() stands on the new invoice and DM().OrderTable() still on the order (a
// list condition that leaves out invoiced orders takes it in as well).
frame::Status CreateInvoiceFromOrder();

// "Kreditordre" (CreditLines): every line of the current order with a quantity above 0 gets the
// negated quantity, sum and cost sum, and its remainder follows; lines at 0 or below stay as
// they are, so a second conversion changes nothing. The order is put into editing first; its
// totals follow when that edit is saved, and "Avbryt" (the edit cancelled) gives the lines back
// as they were, as another status picked in the same edit does.
frame::Status MakeCreditOrder();

// "Sett status som Ferdig": the current order's status becomes "Ferdig"; saved, then the list is
// read again.
frame::Status SetOrderFinished();

}  // namespace sales
