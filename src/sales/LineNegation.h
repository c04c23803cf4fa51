#pragma once

#include <QString>

#include "frame/Result.h"

namespace db {
class Connection;
}

namespace sales {

// Turns the lines `condition` selects (an SQL condition on `items`) into credit lines: the
// quantity, sum and cost sum change sign and the remainder follows the new quantity. Doing it
// twice gives the lines back as they were. The caller holds the transaction and the totals.
frame::Status NegateLines(db::Connection& connection, const QString& condition);

}  // namespace sales
