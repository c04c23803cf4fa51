/*
 * Reads the current database's base tables, their columns and their index names from
 * information_schema into LiveTable records keyed by table name, for comparison with the
 * definitions. Three queries run. Columns and keys attach only to tables the first query returned,
 * so rows for views are dropped.
 */
#include "data/schema/LiveSchema.h"

#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace schema {

const LiveColumn* LiveTable::Column(const QString& column) const {
    for (const LiveColumn& c : columns) {
        // The comparison ignores case, and the first matching column is returned.
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return &c;
    }
    return nullptr;
}

Result<QMap<QString, LiveTable>> ReadLiveSchema(Connection& db) {
    QMap<QString, LiveTable> tables;
    const QueryResult current = db.Query("SELECT DATABASE()");
    if (!current) return current.error();
    // DATABASE() is NULL when no schema is selected; that returns an Error with code 0.
    if (current.IsNull(0, 0)) return Error{QStringLiteral("Ingen database er valgt"), 0, QString()};

    const QueryResult t = db.Query(
        "SELECT TABLE_NAME, ENGINE, TABLE_COLLATION FROM information_schema.TABLES "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'");
    const QueryResult c = db.Query(
        "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS "
        "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION");
    const QueryResult k = db.Query(
        "SELECT DISTINCT TABLE_NAME, INDEX_NAME FROM information_schema.STATISTICS "
        "WHERE TABLE_SCHEMA = DATABASE()");
    // All three queries run before any is checked; the first failure in the order tables, columns,
    // keys is returned.
    for (const QueryResult* r : {&t, &c, &k}) {
        if (!*r) return r->error();
    }
    for (int i = 0; i < t.RowCount(); ++i) {
        // operator[] creates the entry, so a name listed twice keeps one record.
        LiveTable& table = tables[t.Text(i, 0)];
        table.name = t.Text(i, 0);
        table.engine = t.Text(i, 1);
        table.collation = t.Text(i, 2);
    }
    for (int i = 0; i < c.RowCount(); ++i) {
        auto it = tables.find(c.Text(i, 0));
        // The type is lowered for comparison with the definitions, and ORDINAL_POSITION keeps the
        // columns in table order.
        if (it != tables.end()) it->columns << LiveColumn{c.Text(i, 1), c.Text(i, 2).toLower()};
    }
    for (int i = 0; i < k.RowCount(); ++i) {
        auto it = tables.find(k.Text(i, 0));
        // DISTINCT collapses the one-row-per-column output of a multi-column index to one name.
        if (it != tables.end()) it->keys << k.Text(i, 1);
    }
    return tables;
}

}  // namespace schema
