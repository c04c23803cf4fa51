// Creating the schema on an empty (or partly filled) database.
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

// Reads the live schema first so existing tables are left alone; `mode` relaxes the zero-date
// flags for the whole run and restores them at each return.
SchemaReport CreateSchema(Connection& db) {
    SchemaReport report;
    auto read = ReadLiveSchema(db);
    if (!read) {
        report.error = read.error().text;
        return report;
    }
    QMap<QString, LiveTable> live = std::move(*read);
    ZeroDateMode mode(db);
    // A failure reading or changing sql_mode stops the run before any table is made.
    if (!mode.ok()) {
        report.error = db.LastError();
        return report;
    }
    for (const TableDef& def : AllTables()) {
        auto have = live.constFind(def.name);
        if (have != live.constEnd()) {
            report.notes << def.name + ": finnes fra før; ikke endret";
            // The plan decides only the note here; its clauses are never executed.
            if (!PlanTable(def, &*have).IsEmpty()) {
                report.notes << def.name + ": trenger oppgradering (varlokken-admin upgrade)";
            }
            continue;
        }
        // The run stops at the first failed CREATE; tables already made stay, and report.ok
        // remains false.
        if (!db.Exec(CreateTableSql(def))) {
            report.error = def.name + ": " + db.LastError();
            return report;
        }
        report.steps << def.name + ": tabellen opprettet";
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
