/*
 * Supplies a Query's SQL to the dataset: its text as written for a whole read and, when the text
 * can be split at its own ORDER BY, the statements that read pages, counts and keys over the text
 * as a derived table. Every paging statement goes through Split, so a text that cannot be split
 * gives empty strings from each of them.
 */
#include "db/Query.h"

#include "db/PageOrder.h"

using namespace frame;

namespace db {

namespace {

// The derived table's name in the statements that read runs.
const QString kRowsAlias = QStringLiteral(" AS `query_rows`");

}  // namespace

Query::Query(Connection& connection, const QString& sql) : Dataset(connection), sql_(sql) {}

void Query::SetSql(const QString& sql) {
    // Closing first keeps an open result from standing for the old text.
    Close();
    sql_ = sql;
    ForgetPagingFailure();
}

QString Query::UpdateTable() const {
    // An explicit table wins. Otherwise the table of the first bound data field whose origin
    // column is "id", in any case, is used; "" means the rows cannot be written.
    if (!updateTable_.isEmpty()) return updateTable_;
    for (int i = 0; i < FieldCount(); ++i) {
        const Field* f = FieldAt(i);
        if (f->Kind() == FieldKind::Data && f->IsBound() &&
            f->OriginName().compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            return f->OriginTable();
    }
    return QString();
}

bool Query::Split(QString& head, QString& order) const {
    // The text is split only when the dataset wants rows around the cursor.
    return WantsRowsAround() && SplitOrderBy(sql_, head, order);
}

QString Query::PageOrder() const {
    QString head, order;
    return Split(head, order) ? order : QString();
}

// The text itself without rows: its columns' own tables (a derived table's are its own).
QString Query::OriginSql() const {
    QString head, order;
    // LIMIT 0 reads the column declarations without any rows.
    return Split(head, order) ? head + QStringLiteral(" LIMIT 0") : QString();
}

QString Query::PageSql(const QString& condition, const QString& orderBy, std::size_t limit,
                       std::size_t offset) const {
    return KeySql(QStringLiteral("*"), condition, orderBy, limit, offset);
}

// With no condition, no order and kAllRows from row 0, LimitClause adds nothing.
QString Query::CountSql() const { return KeySql(QStringLiteral("COUNT(*)"), {}, {}, kAllRows, 0); }

QString Query::KeySql(const QString& columns, const QString& condition, const QString& orderBy,
                      std::size_t limit, std::size_t offset) const {
    QString head, order;
    if (!Split(head, order)) return QString();
    // "SELECT a.* FROM a JOIN b ON ... ORDER BY a.name" becomes "SELECT <columns> FROM (SELECT a.*
    // FROM a JOIN b ON ...) AS `query_rows`" followed by the condition, order and limit.
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM (") + head +
                  QLatin1Char(')') + kRowsAlias;
    if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
    if (!orderBy.isEmpty()) {
        // Outside the derived table only the result's column names exist, so the order drops its
        // table names; an order that is not plain columns gives "".
        const QString outer = UnqualifiedOrder(orderBy);
        if (outer.isEmpty()) return QString();
        sql += QStringLiteral(" ORDER BY ") + outer;
    }
    return sql + LimitClause(limit, offset, kAllRows);
}

}  // namespace db
