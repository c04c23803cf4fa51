#pragma once

#include <QString>
#include <optional>

#include "frame/Result.h"

namespace db {
class Connection;
class Table;
}  // namespace db

namespace products {

// The price adjustment ("Prisoppdatering") and the adjustment by weight ("Prisjustering på
// vekt"): bulk changes of the price inputs of the product table in use.

// The ticked rows of the adjustment, each with the text of its number box (unset = not
// ticked), and the conditions.
struct PriceAdjustment {
    std::optional<QString> costPercent;  // "Juster innpris (%)"
    std::optional<QString> discount;     // "Sett rabatt i %"
    std::optional<QString> directCost;   // "Sett direktekostnad"
    std::optional<QString> freight;      // "Sett frakt i kroner"
    std::optional<QString> addPercent;   // "Sett påslag i %"
    std::optional<QString> addSum;       // "Sett påslag i kroner"
    std::optional<QString> vatCode;      // "Sett momskode"
    std::optional<QString> group;        // "Gjelder varegruppe"
    std::optional<long long> vendor;     // "Gjelder leverandør"
};

// The message when no value row is ticked.
QString NoChangesChosenText();

// The text after "UPDATE <table> ": "set cost=cost+(cost*(10/100)),discount=5 WHERE
// productgroup='AB' AND vendor=12". Fails with NoChangesChosenText() without any ticked
// value row, and with a message naming the row whose box does not read as a number (the
// VAT code must be a whole number 0 to 4).
frame::Result<QString> PriceAdjustmentSql(const PriceAdjustment& adjustment,
                                          const db::Connection& connection);

// "Oppdater priser": runs the statement (logged "PRISJUSTERING: <text>" once it succeeded)
// and re-reads the product table in every case. The products changed; a failure (nothing
// chosen, a bad number, the server's refusal) is the Error, which the caller shows.
frame::Result<long long> RunPriceAdjustment(db::Table& products, const PriceAdjustment& adjustment);

// "Prisjustering på vekt": the cost of every product of the group with a weight becomes
// weight times the amount per kilo; then RecalculateProductPrices. The amount is read
// leniently ("12,50"); 0 changes nothing and recalculates nothing (the result is 0). A text
// that is not a number fails. The products changed; a failed recalculation is an Error that
// says the costs changed while the prices did not.
frame::Result<long long> AdjustCostByWeight(db::Table& products, const QString& group,
                                            const QString& amountPerKilo);

}  // namespace products
