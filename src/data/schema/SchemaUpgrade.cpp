// Bringing an older database to the table definitions in place.
#include "data/schema/Ddl.h"
#include "data/schema/LiveSchema.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaPlan.h"
#include "data/schema/SqlMode.h"
#include "data/schema/Tables.h"
#include "data/schema/Views.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace schema {
namespace {

// A unique key goes on only when no value occurs twice; otherwise the rows
// stay as they are and a note says why the key is missing.
bool AddUniqueKey(Connection& db, const TableDef& def, const KeyDef& key, SchemaReport* report) {
    // GROUP BY over the key's columns with HAVING COUNT(*) > 1 LIMIT 1 finds one duplicated value,
    // if any; two rows with code "A1" give a note quoting "A1". Only the first column's value is
    // shown.
    QStringList columns;
    for (const QString& c : key.columns) columns << Connection::QuoteIdentifier(c);
    const QString list = columns.join(", ");
    const QueryResult dup =
        db.Query("SELECT " + list + " FROM " + Connection::QuoteIdentifier(def.name) +
                 " GROUP BY " + list + " HAVING COUNT(*) > 1 LIMIT 1");
    if (!dup.ok()) {
        report->error = def.name + ": " + dup.error().text;
        return false;
    }
    if (!dup.IsEmpty()) {
        report->notes << QString("%1: nøkkel %2 ikke lagt til: %3 \"%4\" finnes flere ganger")
                             .arg(def.name, key.name, key.columns.join(", "), dup.Text(0, 0));
        // Duplicates return true: the upgrade goes on and only this key is missing.
        return true;
    }
    // Each unique key gets its own ALTER TABLE, separate from the table's main statement.
    if (!db.Exec("ALTER TABLE " + Connection::QuoteIdentifier(def.name) + " ADD " + KeySql(key))) {
        report->error = def.name + ": " + db.LastError();
        return false;
    }
    report->steps << QString("%1: nøkkel %2 lagt til").arg(def.name, key.name);
    return true;
}

}  // namespace

// `mode` keeps the zero-date flags relaxed for the whole run and restores them at each return.
SchemaReport UpgradeSchema(Connection& db) {
    SchemaReport report;
    auto read = ReadLiveSchema(db);
    if (!read) {
        report.error = read.error().text;
        return report;
    }
    QMap<QString, LiveTable> live = std::move(*read);
    ZeroDateMode mode(db);
    if (!mode.ok()) {
        report.error = db.LastError();
        return report;
    }
    for (const TableDef& def : AllTables()) {
        auto have = live.constFind(def.name);
        const TablePlan plan = PlanTable(def, have == live.constEnd() ? nullptr : &*have);
        // Notes of every planned table are kept, even when a later step fails.
        report.notes += plan.notes;
        if (plan.create) {
            if (!db.Exec(CreateTableSql(def))) {
                report.error = def.name + ": " + db.LastError();
                return report;
            }
            report.steps += plan.steps;
            continue;
        }
        if (!plan.alterClauses.isEmpty()) {
            // All clauses are joined into one statement, so the table changes all at once or not
            // at all.
            const QString sql = "ALTER TABLE " + Connection::QuoteIdentifier(def.name) + "\n  " +
                                plan.alterClauses.join(",\n  ");
            if (!db.Exec(sql)) {
                report.error = def.name + ": " + db.LastError();
                return report;
            }
            // Steps are recorded only after their statement succeeded.
            report.steps += plan.steps;
        }
        // Unique keys come after the main ALTER, so columns it adds already exist.
        for (const KeyDef& key : plan.uniqueKeys) {
            // Only a failed query or ALTER stops here; duplicates only leave a note.
            if (!AddUniqueKey(db, def, key, &report)) return report;
        }
    }
    // Each account's own staff row, with its secrets.
    if (!db.Exec(OwnUserViewSql())) {
        report.error = kOwnUserView + ": " + db.LastError();
        return report;
    }
    report.ok = true;
    return report;
}

}  // namespace schema
