#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace sales {

// The statuses of a purchase order and what setting them does, on the current purchase order
// of DM().POTable().

inline const QString kPoPriceRequest = QStringLiteral("Prisforespørsel");
inline const QString kPoOrdered = QStringLiteral("Bestilt");
inline const QString kPoConfirmed = QStringLiteral("Ordrebekreftet");
inline const QString kPoPartlyReceived = QStringLiteral("Delvis mottatt");
inline const QString kPoAllReceived = QStringLiteral("Alt mottatt");
inline const QString kPoInvoiceIn = QStringLiteral("Faktura inn");
inline const QString kPoPaid = QStringLiteral("Betalt");
inline const QString kPoCancelled = QStringLiteral("Kansellert");

// The drop-down list of "Status:", in its order.
const QStringList& PurchaseOrderStatuses();

// The user picked `newStatus` in the window's "Status:". "Bestilt", "Delvis mottatt" and "Alt
// mottatt" ask "Oppdatere varelager?" when they would move stock (PurchaseStock.h); on yes the
// stock is booked and the status saved in one transaction. "Alt mottatt" marks the lines
// received also on no, saved with the status. "Kansellert" gives back to inorder what the
// purchase order booked there, without asking. What the user typed in the header is saved
// first. A failure books nothing, keeps the previous status (`previousStatus`, or when not
// given the one stored) and is shown. Any other status, and a step that books nothing, is
// set in the edit, saved with the next save. "Betalt" keeps the previous status in the edit:
// the payment sets it with its entry (PurchasePayment.h); a purchase order already paid is
// refused with a message.
frame::Status ChangePurchaseOrderStatus(const QString& newStatus);
frame::Status ChangePurchaseOrderStatus(const QString& newStatus, const QString& previousStatus);

// The list's "Sett status": the current purchase order gets `status` and is saved, without
// any stock effect.
frame::Status SetPurchaseOrderStatus(const QString& status);

}  // namespace sales
