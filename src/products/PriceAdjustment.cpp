/*
 * Builds and runs bulk UPDATE statements on the product table in use. PriceAdjustmentSql turns the
 * ticked rows of a PriceAdjustment into a SET list, with an optional group and vendor condition.
 * RunPriceAdjustment runs that statement through the data module and then refreshes the table.
 * AdjustCostByWeight sets the cost from the weight for one group and then recalculates the prices.
 * Numbers from the user's boxes go through SqlNumberText, whose empty result means "not a number";
 * the group text goes through the connection's Quote.
 */
#include "products/PriceAdjustment.h"

#include "data/DataModule.h"
#include "db/Connection.h"
#include "db/Table.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "products/PriceNumbers.h"
#include "products/ProductBulk.h"
#include "products/ProductFilters.h"

using namespace frame;
using namespace db;
using namespace data;

namespace products {

namespace {

Error Failure(const QString& text) { return Error{text, 0, QString()}; }

QString NotANumber(const char* row, const QString& text) {
    return QStringLiteral("\"%1\" er ikke et tall (%2)").arg(text, QString::fromUtf8(row));
}

}  // namespace

QString NoChangesChosenText() { return QStringLiteral("Ingen endringer valgt"); }

Result<QString> PriceAdjustmentSql(const PriceAdjustment& a, const Connection& connection) {
    // Row holds a reference to the optional inside `a`, so the VAT row can be recognised below by
    // address; the array order is the order of the SET list.
    struct Row {
        const std::optional<QString>& value;
        const char* caption;
        const char* assignment;  // %1 is the number
    };
    const Row rows[] = {
        {a.costPercent, "Juster innpris (%)", "cost=cost+(cost*(%1/100))"},
        {a.discount, "Sett rabatt i %", "discount=%1"},
        {a.directCost, "Sett direktekostnad", "direct_cost=%1"},
        {a.freight, "Sett frakt i kroner", "freight=%1"},
        {a.addPercent, "Sett påslag i %", "addpercent=%1"},
        {a.addSum, "Sett påslag i kroner", "addsum=%1"},
        {a.vatCode, "Sett momskode", "vatcode=%1"},
    };
    QString sql;
    for (const Row& row : rows) {
        if (!row.value) continue;
        const QString number = SqlNumberText(*row.value);
        if (number.isEmpty()) return Failure(NotANumber(row.caption, *row.value));
        // Matched by the member's address, not by caption, so the whole-number check applies to
        // the VAT code only.
        if (&row.value == &a.vatCode) {
            bool whole = false;
            const int code = number.toInt(&whole);
            // Runs on the SQL text: "3" passes, while "2.5" fails toInt and "5" is out of range,
            // both with the same message.
            if (!whole || code < 0 || code > 4)
                return Failure(QStringLiteral("Momskoden må være et helt tall fra 0 til 4"));
        }
        // Example: if only freight and vatCode are ticked and read as 150 and 3, the text becomes
        // "set freight=150,vatcode=3".
        sql += (sql.isEmpty() ? QStringLiteral("set ") : QStringLiteral(",")) +
               QString::fromUtf8(row.assignment).arg(number);
    }
    if (sql.isEmpty()) return Failure(NoChangesChosenText());
    // The vendor joins with AND only under a group and opens the WHERE alone; with neither
    // condition the statement changes every row of the table.
    if (a.group) {
        sql += QStringLiteral(" WHERE productgroup=") + connection.Quote(*a.group);
        if (a.vendor) sql += QStringLiteral(" AND vendor=") + QString::number(*a.vendor);
    } else if (a.vendor) {
        sql += QStringLiteral(" WHERE vendor=") + QString::number(*a.vendor);
    }
    return sql;
}

Result<long long> RunPriceAdjustment(Table& products, const PriceAdjustment& adjustment) {
    BusyCursor busy;
    DataModule& dm = DM();
    const Result<QString> text = PriceAdjustmentSql(adjustment, dm.connection());
    // A placeholder that each branch below replaces; a single outcome lets the refresh run on
    // every path before returning.
    Result<long long> outcome = Failure(QString());
    if (!text) {
        outcome = text.error();
    } else if (!dm.ExecSql(QStringLiteral("UPDATE ") + ProductTableSqlName(products.TableName()) +
                           QLatin1Char(' ') + *text)) {
        outcome = Failure(dm.LastSqlError()).In(QStringLiteral("Prisjusteringen ble ikke utført"));
    } else {
        const long long changed = static_cast<long long>(dm.connection().AffectedRows());
        Ctx().log().WriteLog(QStringLiteral("PRISJUSTERING: ") + *text);
        outcome = changed;
    }
    // Refreshed after success and failure alike so the table shows what the server holds; the
    // refresh's own result is ignored.
    if (products.IsActive()) (void)products.Refresh();
    return outcome;
}

Result<long long> AdjustCostByWeight(Table& products, const QString& group,
                                     const QString& amountPerKilo) {
    const QString amount = SqlNumberText(amountPerKilo);
    if (amount.isEmpty())
        return Failure(QStringLiteral("\"%1\" er ikke et tall (Kr pr KG:)").arg(amountPerKilo));
    // Zero returns before any statement, so no cost is set to 0 and no recalculation runs.
    if (ReadAmount(amount).IsZero()) return 0LL;
    BusyCursor busy;
    DataModule& dm = DM();
    const QString sql = QStringLiteral("UPDATE ") + ProductTableSqlName(products.TableName()) +
                        QStringLiteral(" SET cost=weight*") + amount +
                        QStringLiteral(" WHERE productgroup=") + dm.connection().Quote(group) +
                        QStringLiteral(" AND weight>0");
    if (!dm.ExecSql(sql)) {
        // Refreshed before the server's message is returned; on success RecalculateProductPrices
        // comes next instead.
        if (products.IsActive()) (void)products.Refresh();
        return Failure(dm.LastSqlError()).In(QStringLiteral("Prisjusteringen ble ikke utført"));
    }
    const long long changed = static_cast<long long>(dm.connection().AffectedRows());
    // The costs stay changed: the user is told the prices still are the old ones.
    QString why;
    if (!RecalculateProductPrices(products, &why))
        return Failure(why).In(
            QStringLiteral("Kostprisen er endret for %1 varer, men prisene ble ikke "
                           "rekalkulert")
                .arg(changed));
    return changed;
}

}  // namespace products
