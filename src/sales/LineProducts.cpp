/*
 * Fills item lines from the product register. AddProductLine copies a product row into the line in
 * edit, or into a new line, and saves it. For a package product (recalc_id 1) it can instead call
 * ExpandPackage, which adds one line per component through AddProductLine with
 * LineState.expandingPackage set, so the components are not asked about again.
 * UpdateLineFromProduct writes cost, price and text to the saved line by SQL, then reloads the
 * line and posts it again. The work rates come from the configuration through SettingNumber.
 */
#include "sales/LineProducts.h"

#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "frame/AppContext.h"
#include "frame/ConfigStore.h"
#include "frame/Prompter.h"
#include "frame/TextHelpers.h"
#include "frame/WindowRegistry.h"
#include "sales/DocumentWork.h"
#include "sales/ItemsView.h"
#include "sales/LineAmounts.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace sales {

namespace {

const QString kCode = QStringLiteral("productcode");

// The quoted name of the product table, so the SQL here reads the same table as ProductTable.
QString ProductTableSql() { return Connection::QuoteIdentifier(DM().ProductTable().TableName()); }

QString CurrentLineCode() {
    const Query& items = DM().ItemsQuery();
    return items.IsActive() && !items.IsEmpty() ? items.AsString(kCode) : QString();
}

// Moves the product table to the product of `code`: as filtered, else with the filter removed.
bool LocateProduct(const QString& code) {
    if (code.isEmpty()) return false;
    Table& products = DM().ProductTable();
    // Tried first with the current filter, so a product that is already visible leaves the user's
    // filter as it is.
    if (products.IsActive() && products.Locate(kCode, code)) return true;
    // The result is not used: the filter is cleared and the search repeated either way.
    static_cast<void>(products.SetFilterSql(QString()));
    products.SetFiltered(false);
    if (!products.IsActive() && !products.Open()) return false;
    return products.Locate(kCode, code);
}

// The saved line, with the open document when there is one.
Status SaveCurrentLine() {
    // With an open document the line goes through SaveLine for its kind; without one, through
    // PostOrAsk on the query.
    if (const std::optional<DocumentKind> kind = FirstOpenDocument()) return SaveLine(*kind);
    return PostOrAsk(DM().ItemsQuery());
}

Decimal SettingNumber(const QString& key) {
    ConfigStore& config = Ctx().config();
    const QString text = config.ReadKey(ConfigStore::StandardSection, key).trimmed();
    Decimal value = Decimal::FromText(text, kLineInputPlaces);
    // A second try on the text that NumberText returns.
    if (!value.IsValid()) value = Decimal::FromText(NumberText(text), kLineInputPlaces);
    // A text that holds no number counts as 0 and is left for the user to mend.
    if (!value.IsValid()) return Decimal();
    // Kept with a decimal point, as the statements take it.
    const QString canonical = PlainNumberText(value);
    // A value stored as 450.50 is written back as 450.5; a text already in that form is not
    // written.
    if (text != canonical) config.WriteKey(ConfigStore::StandardSection, key, canonical);
    return value;
}

// The line's cost, price and text from its product, the built-in work added at `hourPrice`
// and `hourCost` per hour; then the line is read again and saved so its sums follow. A locked
// line is refused (unless the caller has passed over the locked lines already).
Status UpdateLineFromProduct(bool withWork, bool askLock = true) {
    Query& items = DM().ItemsQuery();
    // A line in edit is left alone, so its unsaved values are not overwritten.
    if (!items.IsActive() || items.IsEmpty() || items.IsEditing()) return {};
    const QString code = items.AsString(kCode);
    if (code.isEmpty()) return {};
    // askLock is false for the bulk commands, which skip locked lines themselves.
    if (askLock)
        if (Status open = RefuseLockedLine(FirstOpenDocument()); !open) return open;
    Connection& c = DM().connection();
    QString select = QStringLiteral("SELECT real_cost,price,producttext");
    QString set = QStringLiteral("items.cost=t.real_cost,items.price=t.price");
    if (withWork) {
        // With work, real_cost 100, internalwork 2, an hour cost of 300 and an hour price of 450
        // give a cost of 700 and the product's price plus 900.
        select += QStringLiteral(",internalwork");
        set = QStringLiteral("items.cost=t.real_cost+(t.internalwork*") +
              HourlyWorkCost().ToString() +
              QStringLiteral("),items.price=t.price+(t.internalwork*") +
              HourlyWorkPrice().ToString() + QStringLiteral(")");
    }
    // The inner join with the derived table t changes the line only when a product with its code
    // exists; otherwise nothing changes.
    const QString sql = QStringLiteral("UPDATE items INNER JOIN (") + select +
                        QStringLiteral(" FROM ") + ProductTableSql() +
                        QStringLiteral(" P where P.productcode=") + c.Quote(code) +
                        QStringLiteral(") t SET ") + set +
                        QStringLiteral(",items.producttext=t.producttext WHERE items.id=") +
                        QString::number(items.AsInteger(QStringLiteral("id")));
    return InTransaction([&]() -> Status {
        if (!DM().ExecSql(sql)) return c.LastFailure();
        // RefreshRecord comes before Edit, so the post carries the values the UPDATE wrote and not
        // the old buffer.
        if (Status s = items.RefreshRecord(); !s) return s;
        if (Status s = items.Edit(); !s) return s;
        return items.Post();
    });
}

}  // namespace

Decimal HourlyWorkPrice() { return SettingNumber(QStringLiteral("Arbeid_Timepris")); }
Decimal HourlyWorkCost() { return SettingNumber(QStringLiteral("Arbeid_Kostpris")); }

Status AddProductLine(const Decimal& quantity) {
    Table& products = DM().ProductTable();
    if (!products.IsActive() || products.IsEmpty()) return {};
    LineState& state = Sales().lines();
    // While a package is being expanded the question is skipped, so a component that is itself a
    // package becomes a plain line.
    if (products.AsInteger(QStringLiteral("recalc_id")) == 1 && !state.expandingPackage &&
        AskYesNo(QStringLiteral("Vil du splitte opp pakken i varelinjer"), true))
        return ExpandPackage(static_cast<int>(products.AsInteger(QStringLiteral("id"))), quantity);
    Query& items = DM().ItemsQuery();
    if (!items.IsActive() && !RequeryItems()) return items.LastFailure();
    // A line already in edit receives the product; otherwise a new line is appended.
    if (!items.IsEditing())
        if (Status s = items.Append(); !s) return s;
    items.SetString(kCode, products.AsString(kCode));
    items.SetString(QStringLiteral("producttext"),
                    products.AsString(QStringLiteral("producttext")));
    items.SetDecimal(QStringLiteral("price"),
                     products.AsDecimal(QStringLiteral("price"), kLineInputPlaces));
    // A quantity already on the line is kept; quantity only fills a zero.
    if (items.AsDecimal(QStringLiteral("itemcount"), kLineInputPlaces).IsZero())
        items.SetDecimal(QStringLiteral("itemcount"), quantity);
    items.SetString(QStringLiteral("piece"), products.AsString(QStringLiteral("piece")));
    items.SetDecimal(QStringLiteral("cost"),
                     products.AsDecimal(QStringLiteral("real_cost"), kLineInputPlaces));
    items.SetString(QStringLiteral("EAN"), products.AsString(QStringLiteral("EAN")));
    items.SetDecimal(QStringLiteral("weight"),
                     products.AsDecimal(QStringLiteral("weight"), kLineInputPlaces));
    // An empty mark takes state.lastMark.
    if (items.AsString(QStringLiteral("mark")).isEmpty())
        items.SetString(QStringLiteral("mark"), state.lastMark);
    return SaveCurrentLine();
}

Status ExpandPackage(int productId, const Decimal& quantity) {
    Table& products = DM().ProductTable();
    Table& package = DM().PackageTable();
    // The filter is removed so that every component code can be located.
    static_cast<void>(products.SetFilterSql(QString()));
    products.SetFiltered(false);
    if (!products.IsActive())
        if (Status s = products.Open(); !s) return s;
    LineState& state = Sales().lines();
    state.expandingPackage = true;
    Status result;
    // A failing filter or open leaves result failing, so the loop does not run.
    if (Status s = package.SetFilterSql(QStringLiteral("productid=") + QString::number(productId));
        !s)
        result = s;
    else if (!package.IsActive())
        result = package.Open();
    for (package.First(); result && !package.Eof(); package.Next()) {
        // A component whose code is not in the register is passed over.
        if (!products.Locate(kCode, package.AsString(kCode))) continue;
        // The component count times the package quantity: 2 per package and 3 packages give 6.
        const Decimal count =
            Decimal::Multiply(package.AsDecimal(QStringLiteral("itemcount"), kLineInputPlaces),
                              quantity, kLineInputPlaces);
        result = AddProductLine(count);
    }
    // Reset after the loop, whatever result holds.
    state.expandingPackage = false;
    return result;
}

bool CurrentLineIsPackage() {
    const QString code = CurrentLineCode();
    if (code.isEmpty()) return false;
    // When several products share the code, the row with recalc_id 1 comes first.
    const QueryResult r = DM().connection().Query(
        QStringLiteral("SELECT recalc_id FROM ") + ProductTableSql() +
        QStringLiteral(" WHERE productcode=") + DM().connection().Quote(code) +
        QStringLiteral(" ORDER BY recalc_id=1 DESC LIMIT 1"));
    return r && r.RowCount() > 0 && r.Text(0, 0) == QLatin1String("1");
}

Status ExpandCurrentLine() {
    if (!CurrentLineIsPackage()) return {};
    Query& items = DM().ItemsQuery();
    // The line's quantity is read before LocateProduct moves the product table; it multiplies
    // every component.
    const Decimal count = items.AsDecimal(QStringLiteral("itemcount"), kLineInputPlaces);
    if (!LocateProduct(CurrentLineCode())) return {};
    const int id = static_cast<int>(DM().ProductTable().AsInteger(QStringLiteral("id")));
    return ExpandPackage(id, count);
}

Status RefreshLineFromProduct() { return UpdateLineFromProduct(false); }
Status AddWorkToLine() { return UpdateLineFromProduct(true); }
Status RefreshUnlockedLineFromProduct() { return UpdateLineFromProduct(false, false); }
Status AddWorkToUnlockedLine() { return UpdateLineFromProduct(true, false); }

bool NewProductFromCurrentLine() {
    const Query& items = DM().ItemsQuery();
    Table& products = DM().ProductTable();
    if (!items.IsActive() || items.IsEmpty()) return false;
    if (!products.IsActive() && !products.Open()) return false;
    // A new product row, prefilled from the line, which the window then shows for completing.
    if (!products.Append()) return false;
    for (const char* column : {"productcode", "producttext", "piece"})
        products.SetString(QLatin1String(column), items.AsString(QLatin1String(column)));
    for (const char* column : {"discount", "cost"})
        products.SetDecimal(QLatin1String(column),
                            items.AsDecimal(QLatin1String(column), kLineInputPlaces));
    // The product column is vatcode and the line column is VATcode.
    products.SetInteger(QStringLiteral("vatcode"), items.AsInteger(QStringLiteral("VATcode")));
    if (ShowWindow(QStringLiteral("ProductDataForm"))) return true;
    // The window failed to show, so the new row is dropped.
    products.Cancel();
    return false;
}

bool ShowLineProduct() {
    // The product was not found even with the filter removed.
    if (!LocateProduct(CurrentLineCode())) {
        ShowMessage(QStringLiteral("VAREDATA"),
                    QStringLiteral("Finner ikke varen i vareregisteret"));
        return false;
    }
    return ShowWindow(QStringLiteral("ProductDataForm"));
}

}  // namespace sales
