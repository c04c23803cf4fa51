/*
 * Builds the SQL a Dataset needs for one table from its name, chosen columns, SQL filter, master
 * link and order. FromWhere is the shared tail of the full select, page, key and count statements,
 * so the filter and link apply alike to all of them. Changing the order or filter reopens the
 * table, while changing the table or columns closes it. UniqueColumns reads the indexes once and
 * caches the result until the table name changes.
 */
#include "db/Table.h"

#include "db/PageOrder.h"

using namespace frame;

namespace db {

Table::Table(Connection& connection, const QString& tableName)
    : Dataset(connection), tableName_(tableName) {}

void Table::SetTableName(const QString& name) {
    // The cached unique columns and any earlier paging failure belong to the old table, so both
    // are dropped.
    Close();
    tableName_ = name;
    uniqueKnown_ = false;
    ForgetPagingFailure();
}

Status Table::SetOrder(const QString& order) {
    order_ = order;
    return Reopen();
}

Status Table::SetFilterSql(const QString& filter) {
    filterSql_ = filter;
    return Reopen();
}

void Table::SetMasterLink(Dataset* master, const QString& masterColumn,
                          const QString& detailColumn) {
    LinkToMaster(master, masterColumn, detailColumn);
}

// FROM table [WHERE filter AND link AND condition]
QString Table::FromWhere(const QString& condition) const {
    QString sql = QStringLiteral(" FROM ") + Connection::QuoteIdentifier(tableName_);
    QStringList conditions;
    // The filter is wrapped in parentheses so an OR inside it cannot escape the AND. For example,
    // filter "a=1 OR b=2" with link "c=3" gives WHERE (a=1 OR b=2) AND c=3.
    if (!filterSql_.trimmed().isEmpty())
        conditions << QLatin1Char('(') + filterSql_ + QLatin1Char(')');
    const QString link = MasterCondition();
    if (!link.isEmpty()) conditions << link;
    if (!condition.isEmpty()) conditions << condition;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql;
}

QString Table::SelectList() const {
    if (columns_.isEmpty()) return QStringLiteral("SELECT *");
    QStringList quoted;
    for (const QString& c : columns_) quoted << Connection::QuoteIdentifier(c);
    return QStringLiteral("SELECT ") + quoted.join(QLatin1Char(','));
}

void Table::SetColumns(const QStringList& columns) {
    // Setting the same list leaves an open table open.
    if (columns == columns_) return;
    Close();
    columns_ = columns;
}

QString Table::SelectSql() const {
    QString sql = SelectList() + FromWhere(QString());
    // order_ goes in as raw SQL text, unquoted.
    if (!order_.trimmed().isEmpty()) sql += QStringLiteral(" ORDER BY ") + order_;
    return sql;
}

QString Table::PageSql(const QString& condition, const QString& orderBy, std::size_t limit,
                       std::size_t offset) const {
    QString sql = SelectList() + FromWhere(condition);
    if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql + LimitClause(limit, offset, kAllRows);
}

QString Table::KeySql(const QString& columns, const QString& condition, const QString& orderBy,
                      std::size_t limit, std::size_t offset) const {
    QString sql = QStringLiteral("SELECT ") + columns + FromWhere(condition);
    if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql + LimitClause(limit, offset, kAllRows);
}

// Counts the same filtered, linked rows, with no ordering or paging.
QString Table::CountSql() const { return QStringLiteral("SELECT COUNT(*)") + FromWhere(QString()); }

// Columns with a unique index of their own (not a prefix), NOT NULL.
QStringList Table::UniqueColumns() const {
    // The result is cached even when the query fails, so a failure gives an empty list until
    // SetTableName resets the flag.
    if (uniqueKnown_) return uniqueColumns_;
    uniqueKnown_ = true;
    uniqueColumns_.clear();
    const QueryResult r = connection().Query(QStringLiteral("SHOW INDEX FROM ") +
                                             Connection::QuoteIdentifier(tableName_));
    if (!r.ok()) return uniqueColumns_;
    const int keyName = r.ColumnIndex(QStringLiteral("Key_name"));
    const int nonUnique = r.ColumnIndex(QStringLiteral("Non_unique"));
    const int column = r.ColumnIndex(QStringLiteral("Column_name"));
    const int subPart = r.ColumnIndex(QStringLiteral("Sub_part"));
    const int null = r.ColumnIndex(QStringLiteral("Null"));
    QHash<QString, int> columnsOfKey;
    // The first pass counts the rows of each key name, which is the number of columns that key
    // spans.
    for (int i = 0; i < r.RowCount(); ++i) ++columnsOfKey[r.Text(i, keyName)];
    for (int i = 0; i < r.RowCount(); ++i) {
        // A column qualifies when all of these hold: its index is unique (Non_unique "0"), the
        // index covers only this column, it indexes the whole column (Sub_part NULL), and the
        // column is NOT NULL (empty Null). A primary key on id qualifies; a unique key on (a, b)
        // does not.
        if (r.Text(i, nonUnique) == QLatin1String("0") &&
            columnsOfKey.value(r.Text(i, keyName)) == 1 && r.IsNull(i, subPart) &&
            r.Text(i, null).isEmpty())
            uniqueColumns_ << r.Text(i, column);
    }
    return uniqueColumns_;
}

}  // namespace db
