#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace sales {

// The purchase order list's own filters (the search, the vendor and "Vis alle" are every
// document list's, DocumentFilters.h).
enum class PurchaseListFilter {
    NotOrdered,       // "Ikke bestilt"
    NotReceived,      // "Ikke mottatt": ordered or about to be, not all received
    MineNotReceived,  // "Mine ikke mottatt", the button "Mine "
    Received,         // "Levert"
    AllMine,          // "Alle mine"
};

// The condition of a filter; `userId` the logged-on user's for the "mine" filters.
QString PurchaseListCondition(PurchaseListFilter filter, const db::Connection& connection,
                              int userId);

}  // namespace sales
