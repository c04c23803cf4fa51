#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "db/RowStore.h"

namespace db {

class Connection;

// One column of an ORDER BY text.
struct OrderTerm {
    QString table;   // "" when not named
    QString column;  // without backquotes
    bool descending = false;
};

// Splits an ORDER BY text into its columns when every term is a plain column name with an
// optional direction ("startdate, projectnumber", "`ordernumber` DESC", "t.name ASC"); false
// for anything else (expressions, positions, functions). "" gives no terms.
bool ParseOrder(const QString& text, std::vector<OrderTerm>& terms);

// Splits a statement that ends with an ORDER BY of its own (outside parentheses, quotes and
// comments) into the text before it and the order's terms; false when it has none, or when
// anything but the terms follows (LIMIT, a lock clause).
bool SplitOrderBy(const QString& sql, QString& head, QString& order);

// The order's terms without their table names ("c.name DESC, `id`" -> "`name` DESC, `id`"):
// the same order over a derived table of the statement's columns. "" when not plain columns.
QString UnqualifiedOrder(const QString& order);

// " LIMIT n [OFFSET m]" of a page ("" for every row from the first); `all` is the limit that
// means every row.
QString LimitClause(std::size_t limit, std::size_t offset, std::size_t all);

// A column of the order and its value in the last row read.
struct KeyPart {
    QByteArray name;  // as SQL
    bool descending = false;
    bool numeric = false;  // a number column: the server's text is written as it stands
    CellValue value;
};

// The SQL condition of the rows that come after the given values in the order of the parts
// (NULL sorts first ascending, last descending, as the server sorts it), with `including` also
// the row of those values. The last part must be unique and never NULL (the `id`).
QByteArray KeysetCondition(const std::vector<KeyPart>& parts, const Connection& connection,
                           bool including = false);

}  // namespace db
