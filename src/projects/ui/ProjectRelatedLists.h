#pragma once

#include <QString>

#include "projects/ProjectRules.h"

namespace projects_ui {

// What the project and subproject windows' related commands show, for project P and, when
// S > 0, its subproject S. Lists whose windows come with a later version say so.

// A related list of ProjectRelated with its condition.
void ShowProjectRelated(projects::ProjectRelated list, int projectId, int subprojectId = 0);
// The subproject's hours: the time list in its own period, filtered "projectid=P and
// systemid=S".
void ShowSubProjectHours(int projectId, int subprojectId);
// The project window's "Timeregistreringer": the time list in its own period, filtered
// "projectid=P" (the list's restrictions left as they are).
void ShowProjectTimeList(int projectId);
// The drawing list for the project, captioned "Tegningsliste for <number> <name>".
void ShowProjectDrawings(int projectId, const QString& caption);
// The calculation window, the project accounts window (modal: the default project is
// restored afterwards) and the goods-taken-out window.
void ShowProjectCalculation();
void ShowProjectAccounts(int projectId);
void ShowProjectTakeOut();

}  // namespace projects_ui
