// The demo's two employees, three projects and a week of their calendar.
#include "app/admin/DemoCalendar.h"

#include <QDateTime>

#include "db/Connection.h"
#include "db/Table.h"
#include "frame/AppContext.h"
#include "projects/TimeSplit.h"

using namespace frame;
using namespace db;

namespace admin {

namespace {

struct DemoPerson {
    const char* initials;
    const char* name;
};
// The initials are the keys that entries use in owner; Person stores each staff row's id under
// them.
const DemoPerson kStaff[] = {{"KN", "Kari Nordmann"}, {"OH", "Ola Hansen"}};

struct DemoProject {
    const char* number;
    const char* name;
    const char* company;
    const char* location;
    // Two subprojects per project; an entry's subproject 1 or 2 picks one of them.
    const char* subprojects[2][2];  // number, name
};
const DemoProject kProjects[] = {
    {"P-1001",
     "Rehabilitering Storgata 14",
     "Fjellheim Rørleggerservice AS",
     "Storgata 14, Oslo",
     {{"01", "Bad 2. etg."}, {"02", "Kjøkken"}}},
    {"P-1002",
     "Service dyrlegesenteret",
     "Kristiansand Dyrlegesenter AS",
     "Markens gate 40, Kristiansand",
     {{"01", "Elektro"}, {"02", "Ventilasjon"}}},
    {"P-1003",
     "Storkjøkken Kirkegata",
     "Stavanger Offshore Catering AS",
     "Kirkegata 5, Stavanger",
     {{"01", "Montering"}, {"02", "Dokumentasjon"}}},
};

// A calendar row of the week: day 0 is Monday; times "hh:mm" (empty for a whole day).
struct DemoEntry {
    int day;
    const char* from;
    const char* to;
    const char* owner;    // initials of its owner
    const char* persons;  // participants
    const char* subject;
    const char* location;
    int timetype;    // 0 appointment or to-do, 1 work, 3 a project's additional hours
    // Entry reads projects_ and subprojects_ at index project - 1, so 2 means the second row of
    // kProjects.
    int project;     // 1-based place in kProjects; 0 none
    // 0 also occurs and leaves the row without a subproject.
    int subproject;  // 1 or 2
    bool todo;
    bool done;
};
// An entry with to "" is a whole day: Entry runs it from 00:00 to 23:59 and sets allday. To-dos
// have equal from and to.
const DemoEntry kEntries[] = {
    {0, "09:00", "10:00", "KN", "KN, OH", "Oppstartsmøte Storgata 14", "Storgata 14", 0, 1, 0,
     false, true},
    {2, "13:00", "14:30", "OH", "OH", "Befaring storkjøkken", "Kirkegata 5, Stavanger", 0, 3, 0,
     false, false},
    {3, "", "", "KN", "KN", "Kurs: nye våtromsregler", "Byggfagskolen", 0, 0, 0, false, false},
    {4, "14:00", "15:00", "KN", "KN, OH", "Ukemøte", "Kontoret", 0, 0, 0, false, false},
    {0, "08:00", "08:00", "KN", "KN", "Bestill flis til Storgata 14", "", 0, 1, 0, true, false},
    {1, "08:00", "08:00", "OH", "OH", "Send timeliste for uken", "", 0, 0, 0, true, true},
    {2, "08:00", "08:00", "KN", "KN", "Ring dyrlegesenteret om ventilasjonen", "", 0, 2, 0, true,
     false},
    // Kari's week on the bathroom, with a Saturday morning on the kitchen.
    {0, "07:30", "15:30", "KN", "KN", "Riving bad", "", 1, 1, 1, false, true},
    {1, "07:30", "15:30", "KN", "KN", "Rørlegging bad", "", 1, 1, 1, false, true},
    {2, "07:30", "17:30", "KN", "KN", "Membran og sluk", "", 1, 1, 1, false, true},
    {3, "12:00", "15:30", "KN", "KN", "Flislegging", "", 1, 1, 1, false, true},
    {4, "07:30", "14:00", "KN", "KN", "Flislegging og fuging", "", 1, 1, 1, false, true},
    {5, "09:00", "12:00", "KN", "KN", "Kjøkkenbenk, montering", "", 3, 1, 2, false, true},
    // Ola's week on the vet's centre and the kitchen in Stavanger, with a late evening.
    {0, "07:30", "15:30", "OH", "OH", "Sikringsskap", "", 1, 2, 1, false, true},
    {1, "07:30", "19:00", "OH", "OH", "Ny kurs til røntgenrom", "", 1, 2, 1, false, true},
    {2, "07:30", "12:00", "OH", "OH", "Ventilasjon, service", "", 1, 2, 2, false, true},
    {3, "07:30", "15:30", "OH", "OH", "Montering storkjøkken", "", 1, 3, 1, false, true},
    {4, "07:30", "23:00", "OH", "OH", "Montering og igangkjøring", "", 1, 3, 1, false, false},
};

// A null pointer gives an empty string, the same as "".
QString Text(const char* s) { return QString::fromUtf8(s ? s : ""); }

// Keeps the ids of the rows it finds or adds, so that entries can point at users, projects and
// subprojects by their place in kStaff and kProjects.
class Loader {
  public:
    Loader(Connection& db, const EnsureRow& ensure, const QDate& monday)
        : db_(db), ensure_(ensure), monday_(monday) {}

    // The order matters, because Entry reads users_, projects_ and subprojects_, which the two
    // loops before it fill. The first failing Status stops the run, and the rows written so far
    // are left to the caller's transaction.
    Status Run() {
        for (const DemoPerson& p : kStaff)
            if (Status s = Person(p); !s) return s;
        for (const DemoProject& p : kProjects)
            if (Status s = Project(p); !s) return s;
        for (const DemoEntry& e : kEntries)
            if (Status s = Entry(e); !s) return s;
        return {};
    }

  private:
    // An empty result gives 0 rather than an error, so a company not found gives projectcompany 0.
    Result<int> IdOf(const QString& sql) {
        const QueryResult r = db_.Query(sql);
        if (!r.ok()) return r.error();
        return r.IsEmpty() ? 0 : r.Scalar().toInt();
    }

    Status Person(const DemoPerson& p) {
        // Looked up by initials through ensure. The empty username makes it a staff row without a
        // log-on.
        const Result<int> id = ensure_(QStringLiteral("users"),
                                       QStringLiteral("initials=") + db_.Quote(Text(p.initials)),
                                       {{"initials", Text(p.initials)},
                                        {"realname", Text(p.name)},
                                        {"activ", "1"},
                                        {"username", ""},
                                        {"department", "Service"},
                                        {"rwx_all", "0"}},
                                       nullptr);
        if (!id) return id.error();
        users_.insert(Text(p.initials), *id);
        return {};
    }

    Status Project(const DemoProject& p) {
        const Result<int> company =
            IdOf(QStringLiteral("SELECT id FROM company WHERE companyname=") +
                 db_.Quote(Text(p.company)) + QStringLiteral(" LIMIT 1"));
        if (!company) return company.error();
        // Projects and subprojects start 14 days before monday.
        const QString start = monday_.addDays(-14).toString(Qt::ISODate);
        const Result<int> id = ensure_(QStringLiteral("project"),
                                       QStringLiteral("projectnumber=") + db_.Quote(Text(p.number)),
                                       {{"projectnumber", Text(p.number)},
                                        {"projectname", Text(p.name)},
                                        {"projectcompany", QString::number(*company)},
                                        {"projectlocation", Text(p.location)},
                                        {"startdate", start},
                                        {"projectstatus", "1"},
                                        {"department", "Service"},
                                        {"persons", "KN, OH"},
                                        {"calc_hours", "120"},
                                        {"rwx_all", "0"}},
                                       nullptr);
        if (!id) return id.error();
        projects_ << *id;
        // Index i holds the id of subproject i; once both are found or added, the pair is pushed
        // so that subprojects_[n] belongs to projects_[n].
        std::array<int, 2> systems{};
        for (int i = 0; i < 2; ++i) {
            const Result<int> sub = ensure_(QStringLiteral("subproject"),
                                            QStringLiteral("project=") + QString::number(*id) +
                                                QStringLiteral(" AND systemnumber=") +
                                                db_.Quote(Text(p.subprojects[i][0])),
                                            {{"project", QString::number(*id)},
                                             {"systemnumber", Text(p.subprojects[i][0])},
                                             {"systemname", Text(p.subprojects[i][1])},
                                             {"systemcompany", QString::number(*company)},
                                             {"startdate", start},
                                             {"department", "Service"},
                                             {"persons", "KN, OH"},
                                             {"rwx_all", "0"}},
                                            nullptr);
            if (!sub) return sub.error();
            systems[i] = *sub;
        }
        subprojects_.push_back(systems);
        return {};
    }

    QDateTime At(int day, const char* time) const {
        const QTime t = QTime::fromString(Text(time), QStringLiteral("hh:mm"));
        // An empty or unreadable time gives midnight, so day 3 with "" is Thursday 00:00 of the
        // week.
        return QDateTime(monday_.addDays(day), t.isValid() ? t : QTime(0, 0));
    }

    Status Entry(const DemoEntry& e) {
        // An owner missing from users_ gives user 0.
        const int user = users_.value(Text(e.owner));
        const QDateTime from = At(e.day, e.from);
        // *e.to reads only the first character, so e.to must not be null. An empty string gives a
        // whole day ending 23:59.
        const QDateTime to =
            *e.to ? At(e.day, e.to) : QDateTime(monday_.addDays(e.day), QTime(23, 59));
        // The duplicate check uses owner, start and subject, so loading again skips the calendar
        // rows already written. It does not compare the end or any other column.
        const Result<int> found =
            IdOf(QStringLiteral("SELECT id FROM calendar WHERE userid=") + QString::number(user) +
                 QStringLiteral(" AND time_from=") + db_.Quote(from.toString(Qt::ISODate)) +
                 QStringLiteral(" AND subject=") + db_.Quote(Text(e.subject)) +
                 QStringLiteral(" LIMIT 1"));
        if (!found) return found.error();
        // A row already there is left as it is and not updated.
        if (*found) return {};
        // Written as the calendar window saves a row: the hours split by the working day.
        Table calendar(db_, QStringLiteral("calendar"));
        // The filter is set before Open so that the table is opened on id=0 alone; Append then
        // adds the new row.
        if (Status s = calendar.SetFilterSql(QStringLiteral("id=0")); !s) return s;
        if (Status s = calendar.Open(); !s) return s;
        if (Status s = calendar.Append(); !s) return s;
        // created is stored as dd.MM.yyyy text, unlike the datetime columns below.
        calendar.SetString(QStringLiteral("created"), QDate::currentDate().toString(u"dd.MM.yyyy"));
        calendar.SetInteger(QStringLiteral("user"), user);
        calendar.SetInteger(QStringLiteral("rwx_all"), 0);
        calendar.SetInteger(QStringLiteral("userid"), user);
        calendar.SetString(QStringLiteral("persons"), Text(e.persons));
        calendar.SetDateTime(QStringLiteral("time_from"), from);
        calendar.SetDateTime(QStringLiteral("time_to"), to);
        // allday is 1 exactly when the start time is empty.
        calendar.SetInteger(QStringLiteral("allday"), *e.from ? 0 : 1);
        calendar.SetString(QStringLiteral("subject"), Text(e.subject));
        calendar.SetString(QStringLiteral("location"), Text(e.location));
        calendar.SetInteger(QStringLiteral("timetype"), e.timetype);
        calendar.SetInteger(QStringLiteral("timetype2"), 0);
        // Done entries get status 20, the others 0.
        calendar.SetInteger(QStringLiteral("status"), e.done ? 20 : 0);
        calendar.SetInteger(QStringLiteral("read_order"), 0);
        calendar.SetInteger(QStringLiteral("outdoor"), 0);
        // The event type is 1024 for a to-do and 1028 for an appointment on a project that is no
        // to-do. Timetype 3 gives 4, overriding both, and anything else gives 0. For example, the
        // start-up meeting (timetype 0, project 1, not a to-do) gets 1028.
        int eventType = e.todo ? 1024 : 0;
        if (e.project > 0) {
            const int project = projects_[e.project - 1];
            calendar.SetInteger(QStringLiteral("projectid"), project);
            if (e.subproject > 0)
                calendar.SetInteger(QStringLiteral("systemid"),
                                    subprojects_[e.project - 1][e.subproject - 1]);
            if (e.timetype == 0 && !e.todo) eventType = 1028;
        }
        // A project's hours (time groups 2 and 3) are entries of type 4.
        if (e.timetype == 3) eventType = 4;
        calendar.SetInteger(QStringLiteral("event_type"), eventType);
        // Only work and additional hours are split; appointments and to-dos are posted without it.
        // SplitHours gets the row with its times, timetype and project set above, so it has to run
        // after those and before Post.
        if (e.timetype > 0) projects::SplitHours(calendar);
        if (Status s = calendar.Post(); !s) return s;
        return {};
    }

    Connection& db_;
    // A reference, so the EnsureRow must outlive the Loader; it does, since the Loader lives only
    // within LoadDemoCalendar.
    const EnsureRow& ensure_;
    QDate monday_;
    QMap<QString, int> users_;
    QList<int> projects_;
    // One pair of subproject ids per project, in the same order as projects_.
    std::vector<std::array<int, 2>> subprojects_;
};

}  // namespace

// The Loader is a temporary, so its id maps last only for this call.
Status LoadDemoCalendar(Connection& db, const EnsureRow& ensure, const QDate& monday) {
    return Loader(db, ensure, monday).Run();
}

}  // namespace admin
