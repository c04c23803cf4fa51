/*
 * Builds a SELECT statement from optional parts. A part that is blank after trimming is left out,
 * and the clauses are appended in SQL order: join, WHERE, AND or WHERE, then ORDER BY.
 */
#include "data/SelectBuilder.h"

namespace data {

namespace {
// Blank means empty after trimming, so a part of only spaces counts as not given.
bool Given(const QString& part) { return !part.trimmed().isEmpty(); }
}  // namespace

QString ComposeSelect(const QString& columns, const QString& table, const QString& joinTable,
                      const QString& joinCondition, const QString& filter,
                      const QString& extraFilter, const QString& order) {
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table;
    if (Given(joinTable))
        sql += QStringLiteral(" LEFT JOIN ") + joinTable + QStringLiteral(" ON ") + joinCondition;
    // A condition built from an empty value ("projectid=") selects nothing sensible: drop it.
    const bool withFilter = Given(filter) && !filter.trimmed().endsWith(QLatin1Char('='));
    if (withFilter) sql += QStringLiteral(" WHERE ") + filter;
    // When the main filter is dropped or blank, the extra filter opens the WHERE itself; e.g.
    // filter "projectid=" with extra "activ=1" gives " WHERE activ=1".
    if (Given(extraFilter))
        sql += (withFilter ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + extraFilter;
    if (Given(order)) sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

}  // namespace data
