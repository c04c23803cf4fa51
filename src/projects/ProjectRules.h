#pragma once

#include <QString>

#include "frame/Subscription.h"

namespace data {
class DataModule;
}
namespace db {
class Dataset;
}

namespace projects {

// The project and subproject tables' rules: after a save either table fetches its rows anew.
class ProjectRules {
  public:
    explicit ProjectRules(data::DataModule& dataModule);
    ~ProjectRules();
    ProjectRules(const ProjectRules&) = delete;
    ProjectRules& operator=(const ProjectRules&) = delete;

  private:
    data::DataModule& dm_;
    frame::Subscriptions subscriptions_;
};

// The id of a table's current row: 0 when closed, empty or a new row being typed.
int CurrentRowId(const db::Dataset& table);

// The lists a project or subproject shows ("Vis tilhørende", "TILKNYTNINGER").
enum class ProjectRelated {
    Documents,
    Drawings,  // the drawing list: documents of type 1030
    ItemTransactions,
    Offers,
    Orders,
    PurchaseOrders,
    Invoices,
    Assets,
    Entries,
};

// The condition a related list shows for project P, or for subproject S of P when S > 0:
//   Documents "document.projectid=P" ("document.systemid=S"), Drawings
//   "document.projectid=P AND document_type=1030", ItemTransactions "projectid=P"
//   (" and subprojectid=S"), the others "projectid=P" (" and systemid=S").
QString ProjectRelatedCondition(ProjectRelated list, int projectId, int subprojectId = 0);

// The project window's caption: "Prosjektdata [<id>]".
QString ProjectWindowCaption(const db::Dataset& project);
// The subproject list's caption for the current project: "Systemer for <number> <name>".
QString SubProjectListCaption(const db::Dataset& project);
// "Prosjekt <number>", the print title of a project.
QString ProjectPrintTitle(const db::Dataset& project);

}  // namespace projects
