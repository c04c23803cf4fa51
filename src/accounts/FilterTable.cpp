/*
 * Applies a filter and an order to a list's table. Any row being edited is saved first, and a
 * refused change is reported under the caller's `what`.
 */
#include "accounts/FilterTable.h"

#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;
using namespace data;

namespace accounts {

bool SetTableFilter(Table& table, const QString& condition, const QString& order,
                    const QString& what) {
    BusyCursor busy;
    if (table.IsEditing()) {
        // A failure with an empty error text returns false without a message.
        if (Status saved = PostOrAsk(table); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error());
            return false;
        }
    }
    const bool wasOpen = table.IsActive();
    Status changed = table.SetFilterSql(condition);
    table.SetFiltered(!condition.isEmpty());
    // The order is changed only after the filter was accepted, and only when it differs.
    if (changed && !order.isEmpty() && order != table.Order()) changed = table.SetOrder(order);
    // A table that was closed is opened with the new filter. The result of that open is returned,
    // and nothing is reported here.
    if (!wasOpen) return DM().OpenTableWithRights(table, true, false);
    if (!changed) ReportError(changed.error().In(what));
    return changed.ok();
}

}  // namespace accounts
