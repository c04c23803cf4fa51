#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "frame/LogonValues.h"

namespace db {
class Connection;
class Table;
}  // namespace db

namespace projects {

// The project and subproject lists' filters, searches and orders, on the data module's
// ProjectTable and SubProjectTable. Every typed text reaches the SQL only through the
// connection's quoting.

// The fixed filters of the project list.
enum class ProjectFilter {
    Started,      // "Oppstartet": every project not finished
    Ongoing,      // "Pågående"
    Stopped,      // "Midlertidig stoppet"
    Finished,     // "Ferdigstilt"
    MineOngoing,  // "Mine pågående": started, the user responsible
    AllMine,      // "Alle mine": the user responsible, every status
    Mine,         // the button "Mine": ongoing, the user responsible or among the persons
    All,          // "Vis alle"
};

// The condition of a filter for the logged-on user ("" for All).
QString ProjectFilterSql(ProjectFilter filter, const db::Connection& connection,
                         const frame::LogonValues& logon);

// True when the initials are a whole entry of the persons column (blanks ignored, case as
// the collation says): "KA" is not among "KAR, OLA". Empty initials, or initials holding a
// comma, are among nothing ("0").
QString PersonsMemberCondition(const QString& column, const QString& initials,
                               const db::Connection& connection);

// Sets a list's table filter (hourglass); `filtered` tells whether a filter is on. When the
// table cannot be read with it, the server's message is shown under `what` and the previous
// filter put back. True when the new filter holds.
bool SetListFilter(db::Table& table, const QString& filter, const QString& what);
bool FilterProjectsBy(db::Table& projects, ProjectFilter filter);

// "Filtrer etter ...": projectname, department and projectlocation contain the text; for
// subprojects systemnumber, systemname and department. An empty text changes nothing.
bool FilterProjects(db::Table& projects, const QString& text);
bool FilterSubProjects(db::Table& subprojects, const QString& text);
// The same after asking "Søk etter:".
bool AskAndFilterProjects(db::Table& projects);
bool AskAndFilterSubProjects(db::Table& subprojects);

// A click on a column title: the table ordered by that column.
bool SortListBy(db::Table& table, const QString& column, const QString& what);

// The status choices of projects and subprojects: caption and value.
const std::vector<std::pair<QString, QString>>& ProjectStatusChoices();

}  // namespace projects
