/*
 * Stock and favourite commands on the product list's current row, plus the purchase proposal over
 * the listed rows. Each command that changes a row first saves any pending edit through
 * SaveProduct, so the product save rules run before SQL touches the row. The SQL then runs through
 * the data module, and the table is re-read afterwards. Failures are written to the log with a
 * "FEIL: " prefix and shown to the user.
 */
#include "products/ProductStock.h"

#include <QDate>

#include "data/DataModule.h"
#include "data/Rights.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "products/PriceRules.h"
#include "products/ProductFilters.h"
#include "products/ProductRules.h"

using namespace frame;
using namespace db;
using namespace data;

namespace products {

namespace {

// A stock column's server text (a double) as a decimal of six places; NULL ("") is 0.
Decimal StockInput(const QString& text) {
    // For example, "12.5" becomes 12.500000, while an empty text (NULL) becomes 0.
    return text.isEmpty() ? Decimal() : Decimal::FromDoubleText(text, 6);
}

QString TableName(const Table& products) { return ProductTableSqlName(products.TableName()); }

void Fail(const QString& message) {
    Ctx().log().WriteLog(QStringLiteral("FEIL: ") + message);
    ShowError(message);
}

// The change text is appended verbatim: with "-1" and "lastsale" on id 42 the statement sets
// instock=COALESCE(instock,0)-1 and lastsale=NOW() where id is 42, so a NULL stock counts as 0 and
// becomes -1.
bool MoveStock(Table& t, const char* change, const char* dateColumn) {
    BusyCursor busy;
    DataModule& dm = DM();
    if (!t.IsActive() || t.IsEmpty()) return false;
    if (t.IsEditing() && !SaveProduct(t)) return false;
    const qint64 id = t.AsInteger(QStringLiteral("id"));
    const QString sql = QStringLiteral("UPDATE ") + TableName(t) +
                        QStringLiteral(" SET instock=COALESCE(instock,0)") + QLatin1String(change) +
                        QStringLiteral(", ") + QLatin1String(dateColumn) +
                        QStringLiteral("=NOW() WHERE id=") + QString::number(id);
    const bool ran = dm.ExecSql(sql);
    // Zero matched rows means no row has that id any more.
    const bool found = ran && dm.connection().LastMatchedRows() != 0;
    // The list is re-read before the outcome checks, so it is refreshed whether or not the update
    // succeeded.
    const Status refreshed = t.Refresh();
    if (!ran) {
        Fail(QStringLiteral("Lageret kunne ikke endres: ") + dm.LastSqlError());
        return false;
    }
    if (!found) {
        Fail(
            QStringLiteral("Varen finnes ikke lenger i databasen; den kan være slettet fra en "
                           "annen arbeidsstasjon"));
        return false;
    }
    OkOrReport(refreshed);  // the stock moved even when the list cannot show it
    return true;
}

}  // namespace

bool TakeOneFromStock(Table& products) { return MoveStock(products, "-1", "lastsale"); }
bool AddOneToStock(Table& products) { return MoveStock(products, "+1", "lastorder"); }

bool CanResetStock(const Table& products) {
    // Falls back to the key "product" when the data module has no key for this table; right 'A' is
    // required.
    QString key = DM().KeyOf(products);
    if (key.isEmpty()) key = QStringLiteral("product");
    return HasRight(key, u'A');
}

QString StockResetQuestion(StockReset which) {
    switch (which) {
        case StockReset::BackToCounted:
            return QStringLiteral("Vil du sette varelageret tilbake til opptelt verdi?");
        case StockReset::ToZero:
            return QStringLiteral("Vil du sette varelageret til 0?");
        case StockReset::AsCounted:
            return QStringLiteral("Vil du sette varelageret som opptelt verdi?");
    }
    // Reached only for a value outside the enum, which gives an empty question.
    return QString();
}

QString StockResetSql(const Table& products, StockReset which) {
    const QString update = QStringLiteral("UPDATE ") + TableName(products);
    switch (which) {
        case StockReset::BackToCounted:
            return update + QStringLiteral(" SET instock=inrecentstock");
        case StockReset::ToZero:
            return update + QStringLiteral(" SET instock=0");
        case StockReset::AsCounted:
            // None of these statements has a WHERE, so each applies to every row of the table;
            // AsCounted also stamps today's date as quoted yyyy.MM.dd text.
            return update + QStringLiteral(" SET inrecentstock=instock, inrecentstockdate=") +
                   DM().connection().Quote(
                       QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
    }
    return QString();
}

bool ResetStock(Table& products, StockReset which) {
    if (!CanResetStock(products)) {
        Fail(QStringLiteral("Du har ikke rettighet til å sette varelageret."));
        return false;
    }
    DataModule& dm = DM();
    Table& t = products;
    // A pending edit is saved before asking, and a failed save stops here with nothing run.
    if (t.IsEditing() && !SaveProduct(t)) return false;
    bool ran = false;
    if (AskYesNo(StockResetQuestion(which), false)) {
        BusyCursor busy;
        ran = dm.ExecSql(StockResetSql(products, which));
    }
    // The refresh also runs after a "no"; a failed refresh returns false even when the statement
    // ran.
    if (t.IsActive() && !OkOrReport(t.Refresh())) return false;
    return ran;
}

bool ToggleFavourite(Table& products) {
    Table& t = products;
    if (!t.IsActive() || t.IsEmpty()) return false;
    if (!t.Edit()) return false;
    // Only 1 turns into 0; any other value, NULL or 2 included, becomes 1.
    t.SetInteger(QStringLiteral("user_favorite"),
                 t.AsInteger(QStringLiteral("user_favorite")) == 1 ? 0 : 1);
    return SaveProduct(t);
}

std::vector<PurchaseProposalLine> PurchaseProposal(const Table& products) {
    BusyCursor busy;
    DataModule& dm = DM();
    const Table& t = products;
    QString sql =
        QStringLiteral("SELECT id, productcode, maxstock, instock FROM ") + TableName(products);
    // The list's filter and order are reused, so the proposal covers the rows the list shows, in
    // its order.
    if (!t.FilterSql().trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + t.FilterSql();
    if (!t.Order().trimmed().isEmpty()) sql += QStringLiteral(" ORDER BY ") + t.Order();
    std::vector<PurchaseProposalLine> lines;
    const QueryResult r = dm.connection().Query(sql);
    if (!r.ok()) {
        Fail(QStringLiteral("Varelisten kunne ikke leses: ") + dm.connection().LastError());
        return lines;
    }
    for (int i = 0; i < r.RowCount(); ++i) {
        // Columns 2 and 3 are maxstock and instock: maxstock 10 and instock 3.5 give 6.5, and a
        // NULL maxstock counts as 0.
        const double quantity = (StockInput(r.Text(i, 2)) - StockInput(r.Text(i, 3))).ToDouble();
        // Written as !(quantity > 0) so that zero, negative and NaN quantities are all dropped.
        if (!(quantity > 0)) continue;
        lines.push_back(PurchaseProposalLine{r.Text(i, 0).toLongLong(), r.Text(i, 1), quantity});
    }
    return lines;
}

}  // namespace products
