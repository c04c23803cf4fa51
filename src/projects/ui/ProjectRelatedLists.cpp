// The lists a project or subproject shows, by name in the window registry.
#include "projects/ui/ProjectRelatedLists.h"

#include "crm/RelatedLists.h"
#include "frame/WindowRegistry.h"
#include "projects/ui/HourLists.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace projects;
using namespace sales;

namespace projects_ui {

namespace {
// Maps a project list onto the CRM related list that shows it; Documents and Drawings both use the
// documents list. Assets only keeps the switch complete, since ShowProjectRelated sends it to its
// own window. The return after the switch covers values outside the enumerators.
crm::RelatedList CrmList(ProjectRelated list) {
    switch (list) {
        case ProjectRelated::Documents:
        case ProjectRelated::Drawings:
            return crm::RelatedList::Documents;
        case ProjectRelated::ItemTransactions:
            return crm::RelatedList::ItemTransactions;
        case ProjectRelated::Offers:
            return crm::RelatedList::Offers;
        case ProjectRelated::Orders:
            return crm::RelatedList::Orders;
        case ProjectRelated::PurchaseOrders:
            return crm::RelatedList::PurchaseOrders;
        case ProjectRelated::Invoices:
        case ProjectRelated::Assets:  // the asset list is not one of these: shown apart
            return crm::RelatedList::Invoices;
        case ProjectRelated::Entries:
            return crm::RelatedList::Entries;
    }
    return crm::RelatedList::Documents;
}
}  // namespace

// A project id of zero or less shows nothing. A subproject id of 0, the default, asks
// ProjectRelatedCondition for a condition on the whole project.
void ShowProjectRelated(ProjectRelated list, int projectId, int subprojectId) {
    if (projectId <= 0) return;
    const QString condition = ProjectRelatedCondition(list, projectId, subprojectId);
    if (list == ProjectRelated::Assets)
        ShowWindow(QStringLiteral("AssetListForm.related"), condition);
    else
        crm::ShowRelatedList(CrmList(list), condition);
}

void ShowSubProjectHours(int projectId, int subprojectId) {
    // Both ids must be positive: project 12 with subproject 3 gives the filter "projectid=12 and
    // systemid=3".
    if (projectId <= 0 || subprojectId <= 0) return;
    ShowWindow(QStringLiteral("CalendarRegListForm.related"),
               QStringLiteral("projectid=") + QString::number(projectId) +
                   QStringLiteral(" and systemid=") + QString::number(subprojectId));
}

void ShowProjectTimeList(int projectId) {
    if (projectId <= 0) return;
    ShowWindow(QStringLiteral("CalendarRegListForm.related"),
               QStringLiteral("projectid=") + QString::number(projectId));
}

void ShowProjectDrawings(int projectId, const QString& caption) {
    if (projectId <= 0) return;
    // The window gets one string: the drawing condition on the first line and the caption after
    // the newline.
    ShowWindow(
        QStringLiteral("DrawingListForm.related"),
        ProjectRelatedCondition(ProjectRelated::Drawings, projectId) + QLatin1Char('\n') + caption);
}

void ShowProjectCalculation() { ShowWindow(QStringLiteral("ProjectCalcForm")); }

// Sets the sales lines' take-out project to this project only while ShowWindow runs, then puts the
// previous value back. The header describes this window as modal, so the value holds while it is
// open.
void ShowProjectAccounts(int projectId) {
    if (projectId <= 0) return;
    int& takeOut = Sales().lines().takeOutProjectId;
    const int previous = takeOut;
    takeOut = projectId;
    ShowWindow(QStringLiteral("ProjectAccountForm"), QString::number(projectId));
    takeOut = previous;
}

void ShowProjectTakeOut() { ShowWindow(QStringLiteral("ItemsProjectForm")); }

}  // namespace projects_ui
