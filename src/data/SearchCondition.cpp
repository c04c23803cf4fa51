// The condition of a typed search.
#include "data/SearchCondition.h"

#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace data {

// Builds one LIKE test per column, all joined by OR; an empty column list gives an empty string.
QString ContainsAnyCondition(const Connection& connection, const QStringList& columns,
                             const QString& text) {
    // The wildcards go around the text before quoting, and the same literal is reused for every
    // column, e.g. text "ab" gives '%ab%' COLLATE utf8mb4_danish_ci.
    const QString literal = connection.QuoteLike(QLatin1Char('%') + text + QLatin1Char('%')) +
                            QStringLiteral(" COLLATE utf8mb4_danish_ci");
    QStringList terms;
    for (const QString& column : columns) terms << column + QStringLiteral(" like ") + literal;
    return terms.join(QStringLiteral(" OR "));
}

}  // namespace data
