#include "ui/ServerFinder.h"

#include <algorithm>
#include <vector>

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/PageOrder.h"
#include "db/QueryResult.h"

using namespace frame;
using namespace db;

namespace ui {

namespace serverfinder {

namespace {

// The server's "Illegal mix of collations": the text holds a character the column's
// character set has not (an emoji in a latin1 table), so no row can start with it.
constexpr unsigned kCollationMix = 1267;
// How far from where the server puts it the row is looked for, and how many rows after it
// are tried when it does not start with the text here.
constexpr int kVerifyRows = 64;

// The order the pages are read in, when it begins with the searched text column.
QString OrderFor(const Dataset& dataset, const QString& column) {
    std::vector<OrderTerm> terms;
    const QString orderBy = dataset.PageOrderBy();
    if (!dataset.IsActive() || column.isEmpty() || orderBy.isEmpty() ||
        !ParseOrder(orderBy, terms) || terms.empty() ||
        terms.front().column.compare(column, Qt::CaseInsensitive) != 0)
        return QString();
    Field* field = dataset.FieldByName(column);
    Field* id = dataset.FieldByName(QStringLiteral("id"));
    // Texts only: the rows starting with "12" of a number column do not stand together.
    if (!field || field->Kind() != FieldKind::Data || field->Type() != FieldType::String || !id ||
        id->Kind() != FieldKind::Data)
        return QString();
    return orderBy;
}

// The LIKE pattern of the rows starting with the text: "\", "%" and "_" escaped to match
// themselves.
QString PrefixPattern(const Connection& connection, const QString& text) {
    QString p = text;
    p.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    p.replace(QLatin1Char('%'), QLatin1String("\\%"));
    p.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return connection.Quote(p + QLatin1Char('%'));
}

bool Starts(const Dataset& dataset, int row, const QString& column, const QString& text) {
    return dataset.TextAt(row, column).startsWith(text, Qt::CaseInsensitive);
}

// Reads rows until `row` is held in its place (not among the rows held after unread ones) or
// none are left.
void ReadUpTo(Dataset& dataset, int row) {
    for (int placed = dataset.FetchedCount() - dataset.RowsAfterUnread();
         row >= placed && !dataset.AllFetched() && dataset.FetchMore(row + 1 - placed);
         placed = dataset.FetchedCount() - dataset.RowsAfterUnread()) {
    }
}

}  // namespace

bool Serves(const Dataset& dataset, const QString& column) {
    return !OrderFor(dataset, column).isEmpty();
}

QString FirstMatchSql(const Dataset& dataset, const QString& column, const QString& text) {
    const QString orderBy = OrderFor(dataset, column);
    if (text.isEmpty() || orderBy.isEmpty()) return QString();
    const Connection& connection = dataset.connection();
    const QString name = Connection::QuoteIdentifier(column);
    const QString pattern = PrefixPattern(connection, text);
    // The column's own collation finds the rows by its index; some take characters for
    // letters (latin1_swedish_ci takes a backslash for Ä), which the Danish-Norwegian comparison
    // leaves out again.
    const QString condition = name + QStringLiteral(" LIKE ") + pattern + QStringLiteral(" AND ") +
                              name + QStringLiteral(" LIKE ") + pattern +
                              QStringLiteral(" COLLATE utf8mb4_danish_ci");
    return dataset.RowsSql(QStringLiteral("`id`"), condition, orderBy, 1);
}

int FindPrefix(Dataset& dataset, const QString& column, const QString& text) {
    const QString sql = FirstMatchSql(dataset, column, text);
    if (sql.isEmpty()) return kCannotTell;
    Connection& connection = dataset.connection();
    const QueryResult r = connection.Query(sql);
    if (!r.ok()) return connection.LastErrno() == kCollationMix ? kNoMatch : kCannotTell;
    if (r.IsEmpty()) return kNoMatch;
    const QByteArray id = r.Text(0, 0).toUtf8();
    // Held around, the rows around it are read, not the rows before.
    const int before = dataset.RowOfId(id);
    if (before < 0) return kCannotTell;

    const QString idField = QStringLiteral("id");
    ReadUpTo(dataset, before + kVerifyRows);
    int row = -1;
    // Read in pages, a row posted here may stand elsewhere among the rows held.
    for (int r2 = std::max(before - kVerifyRows, 0);
         r2 < before + kVerifyRows && r2 < dataset.FetchedCount() && row < 0; ++r2)
        if (dataset.TextAt(r2, idField).toUtf8() == id) row = r2;
    if (row < 0) return kCannotTell;
    // The server's row may start with the text only as its collation compares (accents
    // ignored); the first row that starts with it here is then among the next few.
    for (int r2 = row; r2 < row + kVerifyRows; ++r2) {
        ReadUpTo(dataset, r2);
        if (r2 >= dataset.FetchedCount()) break;
        if (Starts(dataset, r2, column, text)) return r2;
    }
    return kCannotTell;
}

}  // namespace serverfinder

}  // namespace ui
