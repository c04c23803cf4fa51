/*
 * Runs the price rules over the product table as SQL, so that a whole list is priced by the
 * server. The expression builders write RealCost, CalculatedPrice and RoundPrice in DECIMAL so
 * they match the Decimal code. RecalculateProductPrices runs two fixed statements.
 * RecalculateListWithRounding applies the full save rules to the filtered list in id chunks,
 * reporting progress. Both re-read the open Table afterwards, and Owner() stamps every updated row
 * with the current user and group. WalkAndSave steps through the listed rows and saves each
 * changed one with SaveProduct, and the EAN and letter-repair commands are built on it.
 */
#include "products/ProductBulk.h"

#include <algorithm>

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "products/Barcode.h"
#include "products/PriceRules.h"
#include "products/ProductFilters.h"
#include "products/ProductRules.h"

using namespace frame;
using namespace db;
using namespace data;

namespace products {

namespace {

QString TableName(const Table& products) { return ProductTableSqlName(products.TableName()); }

// This is a SET fragment of the form "user=<id>, usergroup=<id>", taken from the current logon.
QString Owner() {
    const LogonValues& logon = Ctx().logon();
    return QStringLiteral("user=") + QString::number(logon.CurrentUserId) +
           QStringLiteral(", usergroup=") + QString::number(logon.CurrentGroupId);
}

// The price rules (PriceRules.h) in SQL, in DECIMAL as the rules compute, so that both give
// the same price to the last digit. A product column as the rules read it: six decimals,
// NULL as 0 (a row written by another program).
QString AmountSql(const char* column) {
    return QStringLiteral("CAST(COALESCE(") + QLatin1String(column) +
           QStringLiteral(",0) AS DECIMAL(30,6))");
}

// base * percent / 100 rounded to six places (Decimal::Percent).
QString PercentSql(const QString& base, const QString& percent) {
    return QStringLiteral("ROUND((") + base + QStringLiteral(")*") + percent +
           QStringLiteral("/100,6)");
}

// RealCost.
QString RealCostSql() {
    const QString cost = AmountSql("cost");
    return QStringLiteral("(") + cost + QLatin1Char('-') + PercentSql(cost, AmountSql("discount")) +
           QLatin1Char('+') + AmountSql("freight") + QLatin1Char('+') + AmountSql("direct_cost") +
           QLatin1Char(')');
}

// CalculatedPrice.
QString CalculatedPriceSql() {
    const QString realCost = RealCostSql();
    const QString addSum = AmountSql("addsum");
    const QString addPercent = AmountSql("addpercent");
    // The IF keeps the plain cost when both mark-ups are 0, as CalculatedPrice does.
    return QStringLiteral("IF(") + addSum + QStringLiteral("<>0 OR ") + addPercent +
           QStringLiteral("<>0,") + realCost + QLatin1Char('+') + addSum + QLatin1Char('+') +
           PercentSql(realCost, addPercent) + QLatin1Char(',') + AmountSql("cost") +
           QLatin1Char(')');
}

// RoundPrice on the price expression `p` (six decimals already).
QString RoundedSql(const QString& p, bool krone, bool toFour) {
    if (!krone) return p;
    // A remainder mod 4 keeps the price only when it is a multiple of 4; otherwise the truncated
    // quarter plus one, times 4, is used. For 50.5: 50, then 12, then 52.
    if (toFour)
        return QStringLiteral("IF(MOD(") + p + QStringLiteral(",4)=0,") + p +
               QStringLiteral(",(TRUNCATE(TRUNCATE(") + p + QStringLiteral(",0)/4,0)+1)*4)");
    return QStringLiteral("CEILING(") + p + QLatin1Char(')');
}

// This is the width of the id range each statement of RecalculateListWithRounding covers.
const int kChunkIds = 20000;

}  // namespace

QString RecalculateNoMarkupSql(const Table& products) {
    // Rows without any mark-up, and whose usertag is not 1, get the real cost recalculated and the
    // price set to the cost.
    return QStringLiteral("UPDATE ") + TableName(products) + QStringLiteral(" SET ") + Owner() +
           QStringLiteral(", real_cost=") + RealCostSql() + QStringLiteral(", price=") +
           AmountSql("cost") +
           QStringLiteral(
               " WHERE "
               "(addsum=0 OR addsum IS NULL) AND (addpercent=0 OR addpercent IS NULL) AND "
               "usertag<>1");
}

QString RecalculateMarkupSql(const Table& products) {
    // Only positive mark-ups match here. A row whose only mark-up is negative is changed by
    // neither statement.
    return QStringLiteral("UPDATE ") + TableName(products) + QStringLiteral(" SET ") + Owner() +
           QStringLiteral(", real_cost=") + RealCostSql() + QStringLiteral(", price=") +
           CalculatedPriceSql() +
           QStringLiteral(
               " WHERE "
               "(addsum>0 OR addpercent>0) AND usertag<>1");
}

bool RecalculateProductPrices(Table& products, QString* error) {
    BusyCursor busy;
    DataModule& dm = DM();
    QString failure;
    // Both statements run even when the first fails. Only the first failure's message is kept.
    for (const QString& sql : {RecalculateNoMarkupSql(products), RecalculateMarkupSql(products)})
        if (!dm.ExecSql(sql) && failure.isEmpty()) failure = dm.LastSqlError();
    // A closed table is not refreshed. A refresh failure is reported, and it is kept only when no
    // statement failed.
    if (products.IsActive()) {
        const Status refreshed = products.Refresh();
        if (!OkOrReport(refreshed) && failure.isEmpty()) failure = refreshed.error().Message();
    }
    // `error` is written on success too, with an empty text.
    if (error) *error = failure;
    return failure.isEmpty();
}

QString SaveRulesSql(const Table& products, const QString& condition) {
    const FrameSettings& s = Ctx().settings();
    const QString realCost = RealCostSql();
    // Besides the prices, the statement sets value to 100 when it is 0 or NULL and raises maxstock
    // to minstock when it is lower. It also maps recalc_id and usertag to 1 or 0, where NULL and
    // any value but 1 give 0.
    const QString calculated = CalculatedPriceSql();
    // A row with a nonzero usertag keeps its stored price. Otherwise the calculated price is
    // rounded as the krone settings say.
    const QString price = QStringLiteral("IF(COALESCE(usertag,0)<>0,COALESCE(price,0),") +
                          RoundedSql(calculated, s.KroneAvrunding, s.Krone4Avrunding) +
                          QLatin1Char(')');
    // Every expression reads the row as it was: the date first, which compares with the old
    // real cost and price, and no later one reads a column set before it.
    QString sql =
        QStringLiteral("UPDATE ") + TableName(products) +
        QStringLiteral(" SET lastpriceupdate=IF(") + realCost +
        QStringLiteral("<>COALESCE(real_cost,0) OR ") + price +
        QStringLiteral(
            "<>COALESCE(price,0),CURDATE(),lastpriceupdate), "
            "value=IF(COALESCE(value,0)=0,100,value)"
            ", real_cost=") +
        realCost + QStringLiteral(", price=") + price + QStringLiteral(", ") + Owner() +
        QStringLiteral(
            ", maxstock=IF(COALESCE(maxstock,0)<COALESCE(minstock,0),COALESCE(minstock,0),maxstock)"
            ", recalc_id=IF(recalc_id=1,1,0), usertag=IF(usertag=1,1,0)");
    // An empty condition makes the statement update every row of the table.
    if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
    return sql;
}

bool RecalculateListWithRounding(Table& products, const ProductProgress& progress) {
    BusyCursor busy;
    DataModule& dm = DM();
    Table& t = products;
    // An unsaved edit is saved first, so the statements see it. If that save fails, nothing runs.
    if (t.IsEditing() && !SaveProduct(t)) return false;
    const QString filter = t.FilterSql().trimmed();
    // The filter is put in parentheses so that an OR inside it cannot bind with the id range added
    // by AND.
    const QString listed =
        filter.isEmpty() ? QString() : QStringLiteral("(") + filter + QStringLiteral(")");
    // On failure it logs, shows the message, resets progress with (0, 0, "") and re-reads an open
    // table.
    auto fail = [&](const QString& error) {
        const QString message = QStringLiteral("Rekalkuleringen av varene stoppet: ") + error;
        Ctx().log().WriteLog(QStringLiteral("FEIL: ") + message);
        ShowError(message);
        if (progress) progress(0, 0, QString());
        if (t.IsActive()) OkOrReport(t.Refresh());
        return false;
    };
    const QueryResult span = dm.connection().Query(
        QStringLiteral("SELECT MIN(id), MAX(id), COUNT(*) FROM ") + TableName(t) +
        (listed.isEmpty() ? QString() : QStringLiteral(" WHERE ") + listed));
    if (!span.ok()) return fail(dm.connection().LastError());
    const long long lo = span.Text(0, 0).toLongLong();
    // With no matching row, MIN and MAX are NULL. hi then becomes -1 and lo reads as 0, so the
    // loop does not run.
    const long long hi = span.IsEmpty() || span.IsNull(0, 1) ? -1 : span.Text(0, 1).toLongLong();
    const long long total = span.Text(0, 2).toLongLong();
    long long done = 0;
    // Chunks follow the id span, not the row count. For ids 1 to 45000 there are three chunks: 1
    // to 20000, 20001 to 40000 and 40001 to 45000. Gaps in the ids make chunks hold fewer rows.
    for (long long from = lo; from <= hi; from += kChunkIds) {
        const long long to = std::min(hi, from + kChunkIds - 1);
        QString range = QStringLiteral("id BETWEEN ") + QString::number(from) +
                        QStringLiteral(" AND ") + QString::number(to);
        const QString condition =
            listed.isEmpty() ? range : listed + QStringLiteral(" AND ") + range;
        if (!dm.ExecSql(SaveRulesSql(t, condition))) return fail(dm.LastSqlError());
        // Matched rows are counted even when the statement left them unchanged. A negative count
        // adds nothing, and the total shown is capped at the COUNT read before.
        const long long matched = dm.connection().LastMatchedRows();
        done += matched > 0 ? matched : 0;
        if (progress) {
            // This extra query runs only when there is a callback. It reads the highest-id product
            // of the chunk for the status text.
            const QueryResult last =
                dm.connection().Query(QStringLiteral("SELECT productcode, producttext FROM ") +
                                      TableName(t) + QStringLiteral(" WHERE ") + condition +
                                      QStringLiteral(" ORDER BY id DESC LIMIT 1"));
            const QString text =
                last.IsEmpty() ? QString() : last.Text(0, 0) + QLatin1Char(' ') + last.Text(0, 1);
            progress(std::min(done, total), total, text);
        }
    }
    if (progress) progress(total, total, QString());
    // The result is true when the table is closed or its re-read succeeds.
    return !t.IsActive() || OkOrReport(t.Refresh());
}

namespace {

// The failure SaveProduct has just shown for the current row.
Error SaveFailure(const Table& t) {
    // The errno and the message are read from the connection right after the failed save, and
    // formatted as SaveProduct showed them.
    const unsigned number = t.connection().LastErrno();
    return Error{
        ProductSaveErrorMessage(t.AsString(QStringLiteral("productcode")), number, t.LastError()),
        number, QString()};
}

// Walks every listed product; `change` edits the row and says whether it changed it. The
// number saved.
Result<int> WalkAndSave(Table& t, const std::function<bool(Table&)>& change) {
    BusyCursor busy;
    if (!t.IsActive()) return 0;
    // A pending edit is saved before the walk moves the cursor.
    if (t.IsEditing() && !SaveProduct(t)) return SaveFailure(t);
    int saved = 0;
    // The walk stops at the first failed save. The rows saved before it stay saved, but their
    // count is not returned.
    for (bool more = t.First(); more && !t.Eof(); more = t.Next()) {
        // Rows the change leaves alone are neither edited nor saved.
        if (!change(t)) continue;
        if (!SaveProduct(t)) return SaveFailure(t);
        ++saved;
    }
    return saved;
}

}  // namespace

Result<int> GenerateMissingEanNumbers(Table& products) {
    return WalkAndSave(products, [](Table& t) {
        const QString ean = t.AsString(QStringLiteral("EAN")).trimmed();
        // "0" counts as an empty EAN. A code for which Ean128Text gives "" is skipped.
        if (!ean.isEmpty() && ean != QLatin1String("0")) return false;
        const QString text = Ean128Text(t.AsString(QStringLiteral("productcode")));
        if (text.isEmpty()) return false;
        return t.Edit() && t.SetString(QStringLiteral("EAN"), text);
    });
}

Result<int> FixCapitalLettersInList(Table& products) {
    return WalkAndSave(products, [](Table& t) {
        const QString name = t.AsString(QStringLiteral("producttext"));
        const QString fixed = FixCapitalNordicLetters(name);
        // An unchanged name does not put the row into edit.
        if (fixed == name) return false;
        return t.Edit() && t.SetString(QStringLiteral("producttext"), fixed);
    });
}

QString ChangedProductsText(int changed) {
    return QString::number(changed) + QStringLiteral(" varer endret");
}

}  // namespace products
