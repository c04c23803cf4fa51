/*
 * Holds the project and subproject rules, plus helpers that build conditions and captions from
 * project rows. When it is created, ProjectRules hooks a refresh onto both tables' AfterPost
 * events through the data module. The free functions read the current row of a Dataset, or turn
 * project and subproject ids into the WHERE condition of a related list.
 */
#include "projects/ProjectRules.h"

#include "data/DataModule.h"
#include "db/Table.h"
#include "frame/ErrorReport.h"

using namespace data;
using namespace db;
using namespace frame;

namespace projects {

// The two AfterPost subscriptions are kept in subscriptions_ for as long as the rules object
// exists.
ProjectRules::ProjectRules(DataModule& dataModule) : dm_(dataModule) {
    // A saved row takes its place in the table's order, as every other workstation sees it.
    auto refetch = [](Dataset& table) {
        // If the refresh fails, the error is shown under the projects message, whichever of the
        // two tables was saved.
        if (Status read = table.Refresh(); !read)
            ReportError(read.error().In(QStringLiteral("Kan ikke hente prosjektene:")));
    };
    // The same lambda serves both tables, because it refreshes the Dataset it is given.
    subscriptions_.Keep(dm_.ProjectTable().AfterPost().Add(refetch),
                        dm_.SubProjectTable().AfterPost().Add(refetch));
}

ProjectRules::~ProjectRules() = default;

int CurrentRowId(const Dataset& table) {
    // A row being inserted has no id saved yet, so it counts as no row, the same as a closed or
    // empty table.
    if (!table.IsActive() || table.IsEmpty() || table.State() == DatasetState::Insert) return 0;
    return static_cast<int>(table.AsInteger(QStringLiteral("id")));
}

QString ProjectRelatedCondition(ProjectRelated list, int projectId, int subprojectId) {
    const QString p = QString::number(projectId);
    const QString s = QString::number(subprojectId);
    // Any subproject id of 0 or less means the project as a whole.
    const bool sub = subprojectId > 0;
    switch (list) {
        case ProjectRelated::Documents:
            // Documents of a subproject are matched by systemid alone, without the project id; for
            // example, (Documents, 12, 3) gives "document.systemid=3".
            return sub ? QStringLiteral("document.systemid=") + s
                       : QStringLiteral("document.projectid=") + p;
        case ProjectRelated::Drawings:
            // The drawing list ignores the subproject and always shows all of the project's
            // drawings.
            return QStringLiteral("document.projectid=") + p +
                   QStringLiteral(" AND document_type=1030");
        case ProjectRelated::ItemTransactions:
            // Item transactions name the subproject column subprojectid, while the other lists
            // below use systemid.
            return QStringLiteral("projectid=") + p +
                   (sub ? QStringLiteral(" and subprojectid=") + s : QString());
        case ProjectRelated::Offers:
        case ProjectRelated::Orders:
        case ProjectRelated::PurchaseOrders:
        case ProjectRelated::Invoices:
        case ProjectRelated::Assets:
        case ProjectRelated::Entries:
            // For example, (Orders, 12, 3) gives "projectid=12 and systemid=3", and (Orders, 12,
            // 0) gives "projectid=12".
            return QStringLiteral("projectid=") + p +
                   (sub ? QStringLiteral(" and systemid=") + s : QString());
    }
    // Reached only for a value outside the enum's named members; the empty condition then limits
    // nothing.
    return QString();
}

QString ProjectWindowCaption(const Dataset& project) {
    // The caption shows the row's id field as text, not its project number.
    return QStringLiteral("Prosjektdata [") + project.AsString(QStringLiteral("id")) +
           QLatin1Char(']');
}

QString SubProjectListCaption(const Dataset& project) {
    return QStringLiteral("Systemer for ") + project.AsString(QStringLiteral("projectnumber")) +
           QLatin1Char(' ') + project.AsString(QStringLiteral("projectname"));
}

QString ProjectPrintTitle(const Dataset& project) {
    return QStringLiteral("Prosjekt ") + project.AsString(QStringLiteral("projectnumber"));
}

}  // namespace projects
