/*
 * Opens a list's query on a statement, reading it again when the text is unchanged; when the open
 * fails it logs, shows and closes the query.
 */
#include "crm/ListQuery.h"

#include "db/Query.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"

using namespace frame;
using namespace db;

namespace crm {

bool RunListQuery(Query& q, const QString& sql, const QString& failureText) {
    BusyCursor busy;
    if (q.Sql() != sql)
        q.SetSql(sql);
    else
        q.Close();
    if (q.Open()) return true;
    // The query's own error text wins; the connection's is the fallback when the query left none.
    const QString error = q.LastError().isEmpty() ? q.connection().LastError() : q.LastError();
    q.Close();
    Ctx().log().WriteLog(QStringLiteral("SQL ERROR: ") + sql);
    ShowError(failureText + QLatin1Char('\n') + error);
    return false;
}

}  // namespace crm
