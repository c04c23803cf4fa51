#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
class Table;
}  // namespace db
namespace frame {
struct LogonValues;
}

namespace sales {

// The order list's filters: SQL conditions set on the order table. Every typed text and the
// user's initials reach the SQL through the connection's quoting.

enum class OrderListFilter {
    All,           // "Vis alle"
    NotStarted,    // "Ikke startet"
    InProgress,    // "Pågående"
    Postponed,     // "Utsatt"
    Finished,      // "Ferdig", the button "Ferdig"
    Invoiced,      // "Faktura"
    Cash,          // "Kontant"
    Open,          // "Ikke ferdig", the starting filter
    Customer,      // "Denne leverandøren", the button "Kunde"
    MineInvolved,  // "Mine involverte"
    MineOpen,      // the button "Mine "
};

// The open orders: every status but the closed ones ("Ferdig", "Faktura", "Balanse",
// "Kontant").
QString OpenOrdersCondition();

// The condition of a filter; `companyId` for Customer, the log-on's user id and initials for
// the two "Mine" filters.
QString OrderListFilterSql(OrderListFilter filter, const db::Connection& connection,
                           const frame::LogonValues& logon, qint64 companyId = 0);

// "Filtrer etter ...": order number or order text containing the text ("%" and "_" stay
// wildcards); nothing for an empty text.
std::optional<QString> OrderSearchFilter(const QString& text, const db::Connection& connection);

// Sets the condition on the order table, saving an order being edited first and opening the
// table with the user's rights when it is closed; "" shows every order. A statement the server
// refuses is shown ("FEIL"), so that the list is never silently empty.
bool SetOrderListFilter(db::Table& orders, const QString& condition);
// A filter of the list's commands on DM().OrderTable(). Customer takes the current order's
// company; "Mine involverte" also hands its condition to the SQL window.
bool ApplyOrderListFilter(OrderListFilter filter);
// "Filtrer etter ...": asks "Søk etter:" and filters with the answer.
bool SearchOrdersCommand();

// The caption of the "Denne leverandøren" item: the current order's company name.
QString CustomerFilterCaption();

}  // namespace sales
