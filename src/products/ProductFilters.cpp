/*
 * Builds the product list's SQL conditions and sets them on the product Table. Typed values reach
 * the SQL only through Connection::Quote and QuoteLike. ParseProductCodeRange and
 * QuickSearchFilter turn a typed text into a condition, and ProductListFilterSql maps a fixed
 * filter to its condition. SetProductListFilter saves a pending edit, sets the condition and opens
 * the table when it is closed. ApplyProductListFilter, QuickSearchProducts and
 * QuickSearchProductsCommand all end in it.
 */
#include "products/ProductFilters.h"

#include <QRegularExpression>

#include "data/DataModule.h"
#include "db/Connection.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "products/ProductRules.h"

using namespace frame;
using namespace db;
using namespace data;

namespace products {

namespace {

// Only digits pass, and at least one of them must be nonzero. "007" passes, while "000", "" and
// "+1" do not.
bool WholeNumberAboveZero(const QString& text) {
    if (text.isEmpty()) return false;
    bool nonZero = false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return false;
        nonZero |= c != u'0';
    }
    return nonZero;
}

}  // namespace

std::optional<ProductCodeRange> ParseProductCodeRange(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char(' '));
    // Splitting on "-" means "1-2-3" gives three parts and is refused. "-5" gives an empty first
    // part and is refused too.
    const QStringList parts = t.split(QLatin1Char('-'));
    if (parts.size() != 2 || !WholeNumberAboveZero(parts[0]) || !WholeNumberAboveZero(parts[1]))
        return std::nullopt;
    // The parts are kept as typed, leading zeros included, and compared as text. With "100-200",
    // the code "1500" also falls inside, since "1500" sorts between "100" and "200".
    return ProductCodeRange{parts[0], parts[1]};
}

std::optional<QString> QuickSearchFilter(const QString& text, const Connection& connection) {
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    // A text of spaces only gives no filter.
    if (compact.isEmpty()) return std::nullopt;
    if (const auto range = ParseProductCodeRange(text)) {
        return QStringLiteral("productcode>=") + connection.Quote(range->from) +
               QStringLiteral(" and productcode<=") + connection.Quote(range->to);
    }
    // With its collation named, a text the column's character set cannot hold (an emoji in
    // a latin1 table) compares as unequal instead of failing the statement. The Danish-Norwegian
    // comparison keeps æ, ø and å apart from a and o, as a Norwegian user reads them.
    const QString collate = QStringLiteral(" COLLATE utf8mb4_danish_ci");
    // Code, name, internal text and group are searched with LIKE around the text. The two vendor
    // numbers and the EAN must equal it.
    const QString like = connection.QuoteLike(QLatin1Char('%') + text + QLatin1Char('%')) + collate;
    const QString exact = connection.Quote(text) + collate;
    return QStringLiteral("productcode like ") + like + QStringLiteral(" OR producttext like ") +
           like + QStringLiteral(" OR vendorid=") + exact + QStringLiteral(" OR vendorid2=") +
           exact + QStringLiteral(" OR ean =") + exact + QStringLiteral(" OR internaltext like ") +
           like + QStringLiteral(" OR productgroup like ") + like;
}

QString ProductListFilterSql(ProductListFilter filter, const Connection& connection,
                             long long vendor, const QString& group) {
    // The vendor number is used only by the filters that name a vendor.
    const QString v = QString::number(vendor);
    switch (filter) {
        case ProductListFilter::None:
            return QString();
        case ProductListFilter::Favourites:
            return QStringLiteral("user_favorite=1");
        case ProductListFilter::VendorFavourites:
            return QStringLiteral("vendor=") + v + QStringLiteral(" AND user_favorite=1");
        case ProductListFilter::ProductGroup:
            return QStringLiteral("productgroup=") + connection.Quote(group);
        case ProductListFilter::Vendor:
            return QStringLiteral("vendor=") + v;
        case ProductListFilter::StockArticles:
            return QStringLiteral("minstock>0");
        case ProductListFilter::InStock:
            return QStringLiteral("instock>0");
        case ProductListFilter::StockOrInStock:
            return QStringLiteral("instock>0 OR minstock>0");
        case ProductListFilter::BelowMinimum:
            return QStringLiteral("minstock>instock");
        case ProductListFilter::VendorBelowMinimum:
            return QStringLiteral("minstock>instock AND vendor=") + v;
        case ProductListFilter::OwnProduction:
            return QStringLiteral("ownproduction=1");
        case ProductListFilter::HardToSell:
            return QStringLiteral("value>0 AND value<100");
        case ProductListFilter::WebShop:
            return QStringLiteral("web=1");
        case ProductListFilter::Packages:
            return QStringLiteral("recalc_id=1");
        case ProductListFilter::Popular:
            return QStringLiteral("web=1 OR sale=1 OR rwx_all=5");
    }
    // This is reached only by a value outside the enum, which gives no condition.
    return QString();
}

QString ProductTableSqlName(const QString& tableName) {
    // Only letters, digits and "_" stay plain. "products_2" stays as it is, while "my-table" goes
    // into backquotes.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (plain.match(tableName).hasMatch()) return tableName;
    return Connection::QuoteIdentifier(tableName);
}

// ------------------------------------------------------------------ on the product table

bool SetProductListFilter(Table& products, const QString& condition) {
    BusyCursor busy;
    DataModule& dm = DM();
    Table& t = products;
    // When the pending edit cannot be saved, the filter is left as it was.
    if (t.IsEditing() && !SaveProduct(t)) return false;
    const bool wasOpen = t.IsActive();
    const Status filtered = t.SetFilterSql(condition);
    bool ok = filtered.ok();
    // The table is marked as filtered by the condition given, even when setting it failed.
    t.SetFiltered(!condition.isEmpty());
    // For a closed table, the result of opening it decides `ok`. The message below is shown only
    // for a table that was already open.
    if (!wasOpen) ok = dm.OpenTableWithRights(t, true, false);
    if (!ok && wasOpen) {
        const QString message =
            QStringLiteral("Varelisten kunne ikke leses: ") + filtered.error().text;
        Ctx().log().WriteLog(QStringLiteral("FEIL: ") + message);
        ShowError(message);
    }
    return ok;
}

bool ApplyProductListFilter(Table& products, ProductListFilter filter, long long vendor,
                            const QString& group) {
    return SetProductListFilter(products,
                                ProductListFilterSql(filter, DM().connection(), vendor, group));
}

bool QuickSearchProducts(Table& products, const QString& text) {
    const auto filter = QuickSearchFilter(text, DM().connection());
    // When there is no filter, the table is left untouched.
    if (!filter) return false;
    return SetProductListFilter(products, *filter);
}

bool QuickSearchProductsCommand(Table& products) {
    const QString text = AskInput(QStringLiteral("Søk etter:"));
    // An empty answer searches nothing and gives false.
    if (text.isEmpty()) return false;
    return QuickSearchProducts(products, text);
}

}  // namespace products
