/*
 * Builds the SQL condition that picks calendar rows inside a date period, with both dates quoted
 * by the connection.
 */
#include "projects/PeriodCondition.h"

#include "db/Connection.h"

namespace projects {

QString PeriodCondition(const db::Connection& connection, const QString& from, const QString& to) {
    // The last day runs to 23:59:59, so rows ending that evening still count.
    const QString end = connection.Quote(to + QStringLiteral(" 23:59:59"));
    return QStringLiteral("(time_from>=") + connection.Quote(from) +
           QStringLiteral(" AND time_to<=") + end + QStringLiteral(" AND time_from<=") + end +
           QLatin1Char(')');
}

}  // namespace projects
