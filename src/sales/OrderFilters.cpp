#include "sales/OrderFilters.h"

#include "data/DataModule.h"
#include "db/Connection.h"
#include "db/SaveConflict.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

// With its collation named, a text the column's character set cannot hold compares as unequal
// instead of failing the statement; æ, ø and å stay apart from a and o.
const QString kCollate = QStringLiteral(" COLLATE utf8mb4_danish_ci");

QString StatusIs(const char* status) {
    return QStringLiteral("status='") + QString::fromUtf8(status) + QLatin1Char('\'');
}

// The user's own orders: ours, or with the user's initials among the persons involved.
QString MineCondition(const Connection& connection, const LogonValues& logon) {
    return QStringLiteral("(userid=") + QString::number(logon.CurrentUserId) +
           QStringLiteral(") OR (persons like ") +
           connection.QuoteLike(QLatin1Char('%') + logon.CurrentInitials + QLatin1Char('%')) +
           kCollate + QLatin1Char(')');
}

}  // namespace

QString OpenOrdersCondition() {
    return QStringLiteral(
        "status<>'Ferdig' AND status<>'Faktura' AND status<>'Balanse' AND status<>'Kontant'");
}

QString OrderListFilterSql(OrderListFilter filter, const Connection& connection,
                           const LogonValues& logon, qint64 companyId) {
    switch (filter) {
        case OrderListFilter::All:
            return QString();
        case OrderListFilter::NotStarted:
            return StatusIs("Ikke startet");
        case OrderListFilter::InProgress:
            return StatusIs("Pågående");
        case OrderListFilter::Postponed:
            return StatusIs("Utsatt");
        case OrderListFilter::Finished:
            return StatusIs("Ferdig");
        case OrderListFilter::Invoiced:
            return StatusIs("Faktura");
        case OrderListFilter::Cash:
            return StatusIs("Kontant");
        case OrderListFilter::Open:
            return OpenOrdersCondition();
        case OrderListFilter::Customer:
            return QStringLiteral("companyid=") + QString::number(companyId);
        case OrderListFilter::MineInvolved:
            return MineCondition(connection, logon);
        case OrderListFilter::MineOpen:
            return QLatin1Char('(') + OpenOrdersCondition() + QStringLiteral(") and (") +
                   MineCondition(connection, logon) + QLatin1Char(')');
    }
    return QString();
}

std::optional<QString> OrderSearchFilter(const QString& text, const Connection& connection) {
    if (text.isEmpty()) return std::nullopt;
    const QString like =
        connection.QuoteLike(QLatin1Char('%') + text + QLatin1Char('%')) + kCollate;
    return QStringLiteral("ordernumber like ") + like + QStringLiteral(" OR subject like ") + like;
}

bool SetOrderListFilter(Table& orders, const QString& condition) {
    BusyCursor busy;
    if (orders.IsEditing()) {
        if (Status saved = PostOrAsk(orders); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error());
            return false;
        }
    }
    const bool wasOpen = orders.IsActive();
    const Status filtered = orders.SetFilterSql(condition);
    orders.SetFiltered(!condition.isEmpty());
    if (!wasOpen) return DM().OpenTableWithRights(orders, true, false);
    if (!filtered)
        ReportError(filtered.error().In(QStringLiteral("Ordrelisten kunne ikke leses:")));
    return filtered.ok();
}

bool ApplyOrderListFilter(OrderListFilter filter) {
    DataModule& dm = DM();
    Table& orders = dm.OrderTable();
    const qint64 companyId =
        orders.IsActive() && !orders.IsEmpty() ? orders.AsInteger(QStringLiteral("companyid")) : 0;
    const QString condition = OrderListFilterSql(filter, dm.connection(), Ctx().logon(), companyId);
    if (filter == OrderListFilter::MineInvolved) dm.OfferToSqlWindow(condition);
    return SetOrderListFilter(orders, condition);
}

bool SearchOrdersCommand() {
    const QString text = AskInput(QStringLiteral("Søk etter:"));
    const auto condition = OrderSearchFilter(text, DM().connection());
    if (!condition) return false;
    return SetOrderListFilter(DM().OrderTable(), *condition);
}

QString CustomerFilterCaption() {
    Table& orders = DM().OrderTable();
    if (!orders.IsActive() || orders.IsEmpty()) return QString();
    return orders.AsString(QStringLiteral("companyname"));
}

}  // namespace sales
