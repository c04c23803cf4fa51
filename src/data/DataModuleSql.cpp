// Statements without rows, SQL scripts and the select builder.
#include "data/DataModule.h"
#include "data/SelectBuilder.h"
#include "data/SqlExec.h"
#include "data/tools/SqlScript.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"

using namespace frame;
using namespace db;
using namespace sqltools;

namespace data {

// Runs a statement that returns no rows. Success clears lastSqlError_, while failure keeps the
// connection's error there for the caller. The text is logged with passwords redacted: as detail
// only when the log is verbose, and always on failure.
bool DataModule::ExecSql(const QString& text) {
    BusyCursor busy;
    Log& log = Ctx().log();
    if (log.Verbose()) log.WriteDetail(QStringLiteral("SQL: ") + RedactPasswords(text));
    if (connection_.Exec(text)) {
        lastSqlError_.clear();
        return true;
    }
    lastSqlError_ = connection_.LastError();
    log.WriteLog(QStringLiteral("SQL ERROR: ") + RedactPasswords(text));
    return false;
}

bool DataModule::RunSqlScript(const QString& path) {
    BusyCursor busy;
    Log& log = Ctx().log();
    log.WriteLog(QStringLiteral("Kjører SQL-script: ") + path);
    // Statement by statement, read in pieces: a backup of any size runs, and the
    // statements before a failing one stay done.
    const sqltools::ScriptReport report = sqltools::RunScriptFile(connection_, path);
    // As in ExecSql, lastSqlError_ is cleared on success and holds the script report's error on
    // failure.
    if (report.ok) {
        lastSqlError_.clear();
        return true;
    }
    lastSqlError_ = report.error;
    log.WriteLog(QStringLiteral("SQL-Script ERROR: ") + path);
    return false;
}

// Composes the statement and hands it to the SQL sink when one is set. It is logged only when an
// application context exists, so this also runs without one.
QString DataModule::BuildSelect(const QString& columns, const QString& table,
                                const QString& joinTable, const QString& joinCondition,
                                const QString& filter, const QString& extraFilter,
                                const QString& order) {
    const QString sql =
        ComposeSelect(columns, table, joinTable, joinCondition, filter, extraFilter, order);
    if (sqlSink_) sqlSink_(sql);
    if (AppContext::HasCurrent()) Ctx().log().WriteDetail(sql);
    return sql;
}

}  // namespace data
