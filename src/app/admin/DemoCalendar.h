#pragma once

#include <QDate>

#include "app/admin/DemoOrderLoader.h"
#include "frame/Result.h"

namespace db {
class Connection;
}

namespace admin {

// The demo's staff, projects and calendar, on a connection whose transaction the caller holds,
// after the demo companies: two employees (staff rows without a log-on), three projects with
// two subprojects each, and the week of `monday` for both employees: appointments, to-dos and
// time registrations on the projects, with their hours split into the ordinary, 50 % and 100 %
// bands by the demo's working day as a save in the program splits them. A row already there
// (a person by initials, a project by number, a subproject by number within its project, a
// calendar row by its owner, start and text) is left alone.
frame::Status LoadDemoCalendar(db::Connection& db, const EnsureRow& ensure, const QDate& monday);

}  // namespace admin
