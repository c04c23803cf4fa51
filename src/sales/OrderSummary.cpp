/*
 * Works out the order summary's figures. SummarizeOrders has the server count and sum the rows
 * picked by the orders table's own FROM and WHERE, and CountText and ProfitPercent are derived
 * from the fields it fills.
 */
#include "sales/OrderSummary.h"

#include "db/Connection.h"
#include "db/Table.h"

using namespace frame;
using namespace db;

namespace sales {

QString OrderSummary::CountText() const {
    return QStringLiteral("Sum ") + QString::number(count) + QStringLiteral(" ordrer:");
}

Decimal OrderSummary::ProfitPercent() const { return sales::ProfitPercent(profit, total, 2); }

Decimal ProfitPercent(const Decimal& profit, const Decimal& total, int places) {
    // A total of 0 or below gives 0 at the requested places, so there is never a division by zero.
    if (!(total > Decimal())) return Decimal().Round(places);
    // The product keeps two extra places, so the result is rounded only once, at the end: profit
    // 25 and total 200 give 2500 / 200 = 12.50 at two places.
    return Decimal::Divide(Decimal::Multiply(profit, Decimal::FromInteger(100), places + 2), total,
                           places);
}

Result<OrderSummary> SummarizeOrders(Table& orders) {
    const QueryResult r = orders.connection().Query(
        QStringLiteral("SELECT COUNT(*), IFNULL(SUM(ordertotal),0), "
                       "IFNULL(SUM(IFNULL(ordertotal,0)+IFNULL(orderVAT,0)),0), "
                       "IFNULL(SUM(profit),0)") +
        orders.FromWhere(QString()));
    if (!r) return r.error().In(QStringLiteral("Kan ikke summere ordrene:"));
    OrderSummary s;
    // An aggregate without GROUP BY returns exactly one row, so row 0 is always there when the
    // query succeeds.
    s.count = r.Text(0, 0).toInt();
    s.total = Decimal::FromText(r.Text(0, 1), 2);
    s.totalWithVat = Decimal::FromText(r.Text(0, 2), 2);
    s.profit = Decimal::FromText(r.Text(0, 3), 2);
    return s;
}

}  // namespace sales
