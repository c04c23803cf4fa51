#pragma once

#include <QString>

#include "frame/Result.h"

namespace sales {

// The commands on every line of the open document. Each works on that document's own lines
// (ItemsQuery is restricted to them first), asks its question itself, runs in one
// transaction with the document's totals, and does nothing without an open document. Locked
// lines (LockedLineCondition) are left as they are, and how many were is said afterwards.

// "Sett samme rabatt på alle varelinje": the current line's discount on every line.
frame::Status SetSameDiscount();
// "Rund av utpriser på alle varelinjer": every price up to a whole number (RoundPriceUp).
frame::Status RoundPricesUp();
// "0,-": every price 0.
frame::Status ZeroPrices();
// "Vareliste" > "Slett": deletes every line without asking.
frame::Status DeleteAllLines();
// "Oppdater alle varer": "Oppdater vare" on every line.
frame::Status UpdateAllLinesFromProducts();
// "Legg til arbeid i alle varelinjer": "Legg til arbeid i pris" on every line.
frame::Status AddWorkToAllLines();

// The "i" button's text for a quick-checkout till: per line the product code, a blank and
// the quantity as a whole number (halves to even), lines joined by CR LF.
QString TillText();

}  // namespace sales
