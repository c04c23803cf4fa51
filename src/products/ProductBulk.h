#pragma once

#include <QString>
#include <functional>

#include "frame/Result.h"

namespace db {
class Table;
}

namespace products {

// Operations over the whole product register or every product of the current list
// (the rows of `products` under its SQL filter).

// The bulk recalculation without rounding: the two logged statements, then the product
// table is re-read. A failing statement is logged by ExecSql; false when one failed, with the
// first failure's reason in `error` (a later statement that runs does not hide it).
bool RecalculateProductPrices(db::Table& products, QString* error = nullptr);
// The two statements RecalculateProductPrices runs, for the current user and table.
QString RecalculateNoMarkupSql(const db::Table& products);
QString RecalculateMarkupSql(const db::Table& products);

// Progress of a long operation: rows done, rows in all, and the status text to show
// ("<productcode> <producttext>" of the product reached; empty at the end).
using ProductProgress = std::function<void(long long done, long long total, const QString& text)>;

// "Rekalkuler alle varer med kroneavrunding": every product of the current list gets what
// the save rules would give it, rounding included, set by set in SQL. Then the table is
// re-read. A failure is logged and shown ("FEIL"); false then.
bool RecalculateListWithRounding(db::Table& products, const ProductProgress& progress = {});
// The statement that applies the save rules to the rows meeting `condition` ("" for all).
QString SaveRulesSql(const db::Table& products, const QString& condition);

// "Generer EAN-nummer": every product of the current list with an empty EAN or "0" gets
// the EAN-128 text of its product code, saved with the save rules. The number filled; when a
// save fails, its message is shown, the walk stops and the Error is that message.
frame::Result<int> GenerateMissingEanNumbers(db::Table& products);

// "Fiks stor ÆØÅ": every product of the current list whose name the repair changes is saved
// with the repaired name. The number changed ("<n> varer endret"); a failed save as above.
frame::Result<int> FixCapitalLettersInList(db::Table& products);
// The status text after the repair.
QString ChangedProductsText(int changed);

}  // namespace products
