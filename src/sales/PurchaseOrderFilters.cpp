/*
 * Maps each purchase list filter to the SQL condition it adds, built from status conditions and
 * the logged-on user's id.
 */
#include "sales/PurchaseOrderFilters.h"

#include "sales/DocumentFilters.h"
#include "sales/DocumentRules.h"
#include "sales/PurchaseOrderStatus.h"

using namespace db;

namespace sales {

QString PurchaseListCondition(PurchaseListFilter filter, const Connection& connection, int userId) {
    const QString user = QStringLiteral("userid=") + QString::number(userId);
    const QString notReceived = StatusCondition(
        connection, {kPoOrdered, kPoConfirmed, kPoNotOrdered, kPoPriceRequest, kPoPartlyReceived});
    switch (filter) {
        case PurchaseListFilter::NotOrdered:
            return StatusCondition(connection, {kPoNotOrdered});
        case PurchaseListFilter::NotReceived:
            return notReceived;
        case PurchaseListFilter::MineNotReceived:
            // The status condition is put in parentheses before "and userid=", so the user test
            // applies to all of it, however StatusCondition builds it.
            return QLatin1Char('(') + notReceived + QStringLiteral(") and ") + user;
        case PurchaseListFilter::Received:
            return StatusCondition(connection, {kPoAllReceived});
        case PurchaseListFilter::AllMine:
            return user;
    }
    // Reached only by a value outside the enum, which adds no condition.
    return QString();
}

}  // namespace sales
