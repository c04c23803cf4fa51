/*
 * Plans and books the stock moves of a purchase order's lines. PlannedLines reads every line that
 * has a product code, together with what it remembers having booked, and Plan works out what the
 * line should remember after a step. Only the lines that would move are kept. PurchaseStockPending
 * checks whether any moving line matches a product. BookPurchaseStock adds the differences to the
 * product relatively, then stores the new remembered values on the line.
 */
#include "sales/PurchaseStock.h"

#include <vector>

#include "data/DataModule.h"
#include "data/schema/Tables.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "products/ProductFilters.h"
#include "sales/LineAmounts.h"
#include "sales/PurchaseOrderStatus.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

// Quantities go into the stock statements with four decimals, as deliveries write them.
constexpr int kStockPlaces = 4;

// A line of the purchase order with what it asks for and what was booked for it.
struct Line {
    QString id, code;
    Decimal count, received, inOrder, inStock;
    // What the step books: the new remembered values.
    Decimal newInOrder, newInStock;
    bool Moves() const { return newInOrder != inOrder || newInStock != inStock; }
};

// Empty text, as NULL gives, counts as 0. Anything else is read at the input places and then
// rounded to four.
Decimal Quantity(const QueryResult& r, int row, int column) {
    const QString text = r.Text(row, column);
    return text.isEmpty() ? Decimal()
                          : Decimal::FromDoubleText(text, kLineInputPlaces).Round(kStockPlaces);
}

Decimal AtLeastZero(const Decimal& d) { return d.IsNegative() ? Decimal() : d; }

// What the line remembers after `step`.
void Plan(Line& l, PurchaseStockStep step) {
    l.newInOrder = l.inOrder;
    l.newInStock = l.inStock;
    switch (step) {
        case PurchaseStockStep::None:
            return;
        case PurchaseStockStep::Order:
            // Count 10 with 3 received gives inorder 7. Receiving more than the count gives 0,
            // never a negative.
            l.newInOrder = AtLeastZero(l.count - l.inStock);
            return;
        case PurchaseStockStep::Release:
            l.newInOrder = Decimal();
            return;
        case PurchaseStockStep::PartReceipt:
            // break, not return: both receipts go on to take what arrived out of inorder.
            l.newInStock = l.received;
            break;
        case PurchaseStockStep::FullReceipt:
            l.newInStock = l.count;
            break;
    }
    // With inorder 10 and instock 0, a partial receipt of 4 gives instock 4 and inorder 6. A full
    // receipt then brings in 6 more: instock 10, inorder 0. When the received quantity was
    // lowered, arrived is negative and inorder is left as it was.
    const Decimal arrived = l.newInStock - l.inStock;
    if (!arrived.IsNegative()) l.newInOrder = AtLeastZero(l.inOrder - arrived);
}

Result<std::vector<Line>> PlannedLines(Connection& c, qint64 poId, PurchaseStockStep step,
                                       bool lock) {
    const QueryResult r =
        c.Query(QStringLiteral("SELECT id, productcode, itemcount, itemdelivered, ") +
                schema::kPoInOrderColumn + QStringLiteral(", ") + schema::kPoInStockColumn +
                QStringLiteral(" FROM items WHERE poid=") + QString::number(poId) +
                QStringLiteral(" AND productcode<>'' ORDER BY id") +
                (lock ? QStringLiteral(" FOR UPDATE") : QString()));
    if (!r) return r.error();
    std::vector<Line> lines;
    for (int i = 0; i < r.RowCount(); ++i) {
        Line l{r.Text(i, 0),
               r.Text(i, 1),
               Quantity(r, i, 2),
               Quantity(r, i, 3),
               Quantity(r, i, 4),
               Quantity(r, i, 5),
               {},
               {}};
        Plan(l, step);
        if (l.Moves()) lines.push_back(l);
    }
    return lines;
}

QString ProductTable() { return products::ProductTableSqlName(DM().ProductTable().TableName()); }

QString Signed(const Decimal& d) {
    // The parentheses keep a negative difference a valid expression, as in inorder+(-3).
    return QStringLiteral("(") + d.ToString() + QStringLiteral(")");
}

}  // namespace

PurchaseStockStep StockStepOf(const QString& status) {
    if (status == kPoOrdered) return PurchaseStockStep::Order;
    if (status == kPoPartlyReceived) return PurchaseStockStep::PartReceipt;
    if (status == kPoAllReceived) return PurchaseStockStep::FullReceipt;
    if (status == kPoCancelled) return PurchaseStockStep::Release;
    return PurchaseStockStep::None;
}

Result<bool> PurchaseStockPending(Connection& c, qint64 poId, PurchaseStockStep step) {
    const Result<std::vector<Line>> lines = PlannedLines(c, poId, step, false);
    if (!lines) return lines.error();
    // With no moving line the products are not queried at all.
    if (lines->empty()) return false;
    QStringList codes;
    for (const Line& l : *lines) codes << c.Quote(l.code);
    const QueryResult found = c.Query(QStringLiteral("SELECT 1 FROM ") + ProductTable() +
                                      QStringLiteral(" WHERE productcode IN (") +
                                      codes.join(QLatin1Char(',')) + QStringLiteral(") LIMIT 1"));
    if (!found) return found.error();
    return !found.IsEmpty();
}

Status BookPurchaseStock(Connection& c, qint64 poId, PurchaseStockStep step, const QDate& date) {
    const Result<std::vector<Line>> lines = PlannedLines(c, poId, step, true);
    if (!lines) return lines.error();
    const QString day = c.Quote(date.toString(QStringLiteral("yyyy-MM-dd")));
    // Release leaves lastorder and firstsale alone.
    const bool dated = step != PurchaseStockStep::Release;
    for (const Line& l : *lines) {
        QString set = QStringLiteral("inorder=inorder+") + Signed(l.newInOrder - l.inOrder) +
                      QStringLiteral(", instock=instock+") + Signed(l.newInStock - l.inStock);
        if (dated)
            set += QStringLiteral(", lastorder=") + day +
                   QStringLiteral(", firstsale=IF(firstsale=0,") + day +
                   QStringLiteral(",firstsale)");
        if (Status s = c.Exec(QStringLiteral("UPDATE ") + ProductTable() + QStringLiteral(" SET ") +
                              set + QStringLiteral(" WHERE productcode=") + c.Quote(l.code));
            !s)
            return s;
        // The line keeps its old remembered values, so a later step still sees the whole
        // difference.
        if (c.LastMatchedRows() == 0) continue;  // no such product: nothing booked
        // Unlike the relative product update, the remembered values are stored as they are.
        if (Status s = c.Exec(QStringLiteral("UPDATE items SET ") + schema::kPoInOrderColumn +
                              QLatin1Char('=') + l.newInOrder.ToString() + QStringLiteral(", ") +
                              schema::kPoInStockColumn + QLatin1Char('=') +
                              l.newInStock.ToString() + QStringLiteral(" WHERE id=") + l.id);
            !s)
            return s;
    }
    return {};
}

Status MarkPurchaseLinesReceived(Connection& c, qint64 poId) {
    // Every line of the purchase order is set received, including lines without a product code,
    // and no stock table is touched.
    return c.Exec(
        QStringLiteral("UPDATE items SET itemdelivered=itemcount, itemremain=0 WHERE poid=") +
        QString::number(poId));
}

}  // namespace sales
