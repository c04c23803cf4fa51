#include "sales/LineNegation.h"

#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace sales {

Status NegateLines(Connection& connection, const QString& condition) {
    // Assignments run left to right: the remainder is taken of the negated quantity.
    return connection.Exec(
        QStringLiteral("UPDATE items SET itemcount=-itemcount, `sum`=-`sum`, sumcost=-sumcost, "
                       "itemremain=itemcount-IFNULL(itemdelivered,0) WHERE ") +
        condition);
}

}  // namespace sales
