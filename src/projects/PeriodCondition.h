#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace projects {

// The calendar rows of the period `from` to `to` (texts yyyy.mm.dd, quoted here): those that
// start on or after its first day and end by the end of its last. The start is bounded on both
// sides as well, so the server reads only the period through the index on time_from.
QString PeriodCondition(const db::Connection& connection, const QString& from, const QString& to);

}  // namespace projects
