#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace sales {

// The statuses of an offer and the documents made of it, on the current offer of
// DM().OfferTable().

inline const QString kOfferSent = QStringLiteral("Utsendt");
inline const QString kOfferAccepted = QStringLiteral("Tilsagn");
inline const QString kOfferDeclined = QStringLiteral("Avslått");

// The drop-down list of "Status:", in its order: "Ikke utsendt", "Utsendt", "Tilsagn",
// "Avslått".
const QStringList& OfferStatuses();

// The user picked `newStatus` in "Status:". "Tilsagn" asks "Opprette ordre?" and on yes makes
// the order (CreateOrderFromOffer), so that it succeeds only when the order was made. On no,
// on closing the question, on declining to move lines that already belong to an order (a
// failure without a text), or when the order cannot be made, the offer keeps its previous
// status: `previousStatus`, or when not given the status the field holds if the window has not
// yet written the new one there, else the one stored. Any other status is set in the edit,
// saved with the next save.
frame::Status ChangeOfferStatus(const QString& newStatus);
frame::Status ChangeOfferStatus(const QString& newStatus, const QString& previousStatus);

// Makes an order of the current offer, all in one transaction: the offer's typed changes are
// saved first; a new order is inserted with the order's number and defaults and takes the
// offer's customer, contacts, text, department, project, subproject, asset, job, fixed price,
// payment and delivery terms, delivery date and address, transport, volume, weight, VAT code
// and currency; every line of the offer gets the order's id besides its offer id (a locked
// line, LockedLineCondition, stays with the invoiced document it belongs to); the offer's
// status becomes "Tilsagn". When lines of the offer already belong to an order, the user is
// asked first whether to move them to the new one (default no); no makes nothing and gives a
// failure without a text. On a failure nothing of it is kept and the reason is shown.
// Afterwards DM().OrderTable() stands on the new order and DM().OfferTable() on the offer.
frame::Status CreateOrderFromOffer();

// "Lag innkjøp": makes a purchase order of the current offer, all in one transaction: the
// offer's typed changes are saved first; a new purchase order is inserted with its number and
// defaults (status "Ikke bestilt", our own delivery address, no vendor) and takes the offer's
// contact person, text, department, project, subproject, asset, job, volume, weight, VAT code
// and currency; every line of the offer but a locked one gets its id besides the offer id.
// The offer's status
// stays. Lines that already belong to a purchase order are moved only after the user says yes
// (default no). Afterwards DM().POTable() stands on the new purchase order.
frame::Status CreatePurchaseOrderFromOffer();

}  // namespace sales
