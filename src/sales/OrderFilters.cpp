/*
 * Turns the order list's filter choices into SQL conditions on status, company or the logged-on
 * user, and sets them on the order table through the shared document filter helpers.
 * ApplyOrderListFilter reads the current order's company before it builds the condition, so
 * Customer filters by the order being shown. Search and caption commands forward to the document
 * versions with the order kind.
 */
#include "sales/OrderFilters.h"

#include "data/DataModule.h"
#include "db/Connection.h"
#include "frame/AppContext.h"
#include "sales/DocumentFilters.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

// Only the fixed status literals of this file are passed here; StatusIs("Utsatt") gives
// status='Utsatt'.
QString StatusIs(const char* status) {
    return QStringLiteral("status='") + QString::fromUtf8(status) + QLatin1Char('\'');
}

// The user's own orders: ours, or with the user's initials among the persons involved.
QString MineCondition(const Connection& connection, const LogonValues& logon) {
    // The user id goes in as a number, while the initials are wrapped in % and passed through
    // QuoteLike, followed by kTextCollate. Initials "AB" therefore match any persons text that
    // contains "AB".
    return QStringLiteral("(userid=") + QString::number(logon.CurrentUserId) +
           QStringLiteral(") OR (persons like ") +
           connection.QuoteLike(QLatin1Char('%') + logon.CurrentInitials + QLatin1Char('%')) +
           kTextCollate + QLatin1Char(')');
}

}  // namespace

// Any status other than these four, such as "Utsatt" or "Kreditordre", counts as open.
QString OpenOrdersCondition() {
    return QStringLiteral(
        "status<>'Ferdig' AND status<>'Faktura' AND status<>'Balanse' AND status<>'Kontant'");
}

QString OrderListFilterSql(OrderListFilter filter, const Connection& connection,
                           const LogonValues& logon, qint64 companyId) {
    switch (filter) {
        case OrderListFilter::All:
            // The empty condition removes the filter, so every order shows.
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
            // With no current order, companyId is 0 and the condition becomes companyid=0.
            return QStringLiteral("companyid=") + QString::number(companyId);
        case OrderListFilter::MineInvolved:
            return MineCondition(connection, logon);
        case OrderListFilter::MineOpen:
            // Both parts are parenthesised because MineCondition holds an OR that would otherwise
            // bind across the AND.
            return QLatin1Char('(') + OpenOrdersCondition() + QStringLiteral(") and (") +
                   MineCondition(connection, logon) + QLatin1Char(')');
    }
    // Reached only for a value outside the enum, which gets the no-filter condition.
    return QString();
}

std::optional<QString> OrderSearchFilter(const QString& text, const Connection& connection) {
    return DocumentSearchFilter(text, connection);
}

bool SetOrderListFilter(Table& orders, const QString& condition) {
    return SetDocumentListFilter(orders, condition);
}

bool ApplyOrderListFilter(OrderListFilter filter) {
    DataModule& dm = DM();
    Table& orders = dm.OrderTable();
    const qint64 companyId =
        orders.IsActive() && !orders.IsEmpty() ? orders.AsInteger(QStringLiteral("companyid")) : 0;
    const QString condition = OrderListFilterSql(filter, dm.connection(), Ctx().logon(), companyId);
    // Only this filter hands its condition to the SQL window.
    if (filter == OrderListFilter::MineInvolved) dm.OfferToSqlWindow(condition);
    return SetOrderListFilter(orders, condition);
}

bool SearchOrdersCommand() { return SearchDocumentsCommand(crm::DocumentKind::Order); }

QString CustomerFilterCaption() { return CompanyFilterCaption(crm::DocumentKind::Order); }

}  // namespace sales
