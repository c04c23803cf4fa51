#pragma once

#include <QString>

#include "db/Decimal.h"
#include "frame/Result.h"

namespace sales {

// Lines from the product register.

// A line for the product on which the product table stands: a package asks "Vil du splitte
// opp pakken i varelinjer" and on yes adds its components instead. Otherwise the line being
// edited (or a new one) takes the product's code, text, price, unit, real cost, EAN and
// weight, the quantity when it has none, and LastMark when it has no mark; it is saved with
// the open document (SaveLine), or posted alone when no document is open.
frame::Status AddProductLine(const db::Decimal& quantity);
// The component lines of a package: the product table loses its filter, the package table is
// filtered "productid=<id>" (and keeps that filter), and each row whose product is found adds
// a line of row quantity x `quantity`; rows whose product is missing are skipped.
frame::Status ExpandPackage(int productId, const db::Decimal& quantity);
// "Ekspandér pakke til varelinjer": ExpandPackage of the current line's product.
frame::Status ExpandCurrentLine();
// Whether the current line's product is a package (enables "Ekspandér pakke til varelinjer").
bool CurrentLineIsPackage();

// "Oppdater vare": the current line takes cost (real cost), price and text from its product;
// its sums follow. A line whose code matches no product stays as it was; a locked line
// (LockedLineCondition, seen from the first open document) is refused with LockedLineError.
frame::Status RefreshLineFromProduct();
// "Legg til arbeid i pris": as "Oppdater vare", with the product's built-in work (hours) at
// the settings "Arbeid_Timepris" (price) and "Arbeid_Kostpris" (cost) added.
frame::Status AddWorkToLine();
// The same for a line the caller knows is not locked (a walk that passed over the locked ones).
frame::Status RefreshUnlockedLineFromProduct();
frame::Status AddWorkToUnlockedLine();

// The settings "Arbeid_Timepris" / "Arbeid_Kostpris" read leniently ("650", "650,50",
// "kr 650,-") straight into the decimal type; a setting that is not canonical is written back
// with a decimal point, one that holds no number reads 0 and is left as it was typed.
db::Decimal HourlyWorkPrice();
db::Decimal HourlyWorkCost();

// "Legg inn varelinje i vareregisteret": a new product prefilled from the current line
// (code, text, unit, discount, cost, VAT code) in the product window, where the user saves
// it; false (and no new product) when there is no line or no product window.
bool NewProductFromCurrentLine();

// "Varedata": moves the product table to the line's product (as filtered, else with its
// filter removed) and shows the product window; false after "Finner ikke varen i
// vareregisteret" ("VAREDATA").
bool ShowLineProduct();

}  // namespace sales
