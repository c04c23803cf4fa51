/*
 * Opens the time list filtered on one project, order or asset, and opens the hour summaries. Each
 * list function turns off the three list restrictions in the shared CalendarListState, shows
 * "CalendarRegListForm" with "keep", then sets an SQL filter on CalendarTable and reopens it, so
 * the filter alone picks the rows. The summaries open "HoursSummaryForm" with "project" or
 * "order".
 */
#include "projects/ui/HourLists.h"

#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "projects/CalendarRules.h"

using namespace frame;
using namespace data;
using namespace projects;

namespace projects_ui {

namespace {

// The time list without the done, own and transferred restrictions, showing `filter` alone.
void ShowHoursWhere(const QString& filter) {
    CalendarListState& st = CalendarState();
    st.statusFilterOn = false;
    st.userLimitOn = false;
    st.readFilterOn = false;
    ShowWindow(QStringLiteral("CalendarRegListForm"), QStringLiteral("keep"));
    db::Table& calendar = DM().CalendarTable();
    // The table is reopened only when the filter was set (a failure is reported) and no record is
    // being edited.
    if (OkOrReport(calendar.SetFilterSql(filter)) && !calendar.IsEditing())
        DM().OpenTableWithRights(calendar, true, false);
}

}  // namespace

void ShowProjectHours(int projectId, bool additionalOnly) {
    // For example, project 12 with additionalOnly gives "projectid=12 AND timetype=3", and without
    // it gives "projectid=12".
    ShowHoursWhere(QStringLiteral("projectid=") + QString::number(projectId) +
                   (additionalOnly ? QStringLiteral(" AND timetype=3") : QString()));
}
void ShowOrderHours(int orderId) {
    ShowHoursWhere(QStringLiteral("orderid=") + QString::number(orderId));
}
void ShowAssetHours(int assetId) {
    ShowHoursWhere(QStringLiteral("assetid=") + QString::number(assetId));
}
void ShowHoursPerProject() {
    ShowWindow(QStringLiteral("HoursSummaryForm"), QStringLiteral("project"));
}
void ShowHoursPerOrder() {
    ShowWindow(QStringLiteral("HoursSummaryForm"), QStringLiteral("order"));
}

}  // namespace projects_ui
