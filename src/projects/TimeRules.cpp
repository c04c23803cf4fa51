/*
 * Builds and opens the "Timefordeling" summary, which totals calendar hours per project or per
 * order. OpenSummary takes the period from the application context and the mine-only choice from
 * the calendar state, hands both to HourSummarySql, and reports a failed open. AbsenceCodes holds
 * the fixed list of absence kinds together with their codes.
 */
#include "projects/TimeRules.h"

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "projects/CalendarRules.h"
#include "projects/PeriodCondition.h"
#include "projects/ProjectsModule.h"

using namespace data;
using namespace frame;

namespace projects {

TimeRules::TimeRules(DataModule& dataModule) : dm_(dataModule), summary_(dataModule.connection()) {}

TimeRules::~TimeRules() = default;

QString HourSummarySql(HourSummary kind, int userId, const QString& periodFrom,
                       const QString& periodTo) {
    // The period texts are quoted through the current data module's connection, not through dm_.
    const db::Connection& c = DM().connection();
    const bool perProject = kind == HourSummary::PerProject;
    // Both forms select the row count, the department, the number and the name of the project or
    // order; only the joined table and the column names differ.
    QString sql =
        perProject
            ? QStringLiteral(
                  "SELECT count(*) AS Antall,project.department as Avdeling,project.projectnumber "
                  "AS Prosjektnummer,project.projectname AS Prosjekt,")
            : QStringLiteral(
                  "SELECT count(*) AS Antall,orders.department as Avdeling,orders.ordernumber AS "
                  "Ordrenummer,orders.subject AS Ordre,");
    // Total adds the three bands of each group; for example, 7.5 ordinary, 2 at 50 % and 1 at 100
    // % gives 10.5.
    sql += QStringLiteral(
        "sum(hours) AS Timer,sum(hours_50) AS \"50%\",sum(hours_100) AS \"100%\","
        "sum(hours)+sum(hours_50)+sum(hours_100) AS Total FROM calendar ");
    // LEFT JOIN keeps calendar rows whose project or order is missing, with empty names; the "> 0"
    // test leaves out rows that have none set.
    sql += perProject ? QStringLiteral(
                            "LEFT JOIN project ON calendar.projectid=project.id where "
                            "projectid>0")
                      : QStringLiteral(
                            "LEFT JOIN orders ON calendar.orderid=orders.id where "
                            "orderid>0");
    // A userId of 0 or less adds no user test, so every user's hours are summed.
    if (userId > 0) sql += QStringLiteral(" and calendar.userid=") + QString::number(userId);
    sql += QStringLiteral(" AND ") + PeriodCondition(c, periodFrom, periodTo);
    // Appended right after the period condition's closing parenthesis, with no blank in between.
    sql += perProject ? QStringLiteral("GROUP BY projectid") : QStringLiteral("GROUP BY orderid");
    return sql;
}

Status TimeRules::OpenSummary(HourSummary kind) {
    summary_.Close();
    AppContext& ctx = Ctx();
    // The mine-only choice of the calendar decides whose hours are shown: the logged-on user's
    // when it is on, otherwise everyone's.
    const int userId = CalendarState().mineOnly ? ctx.logon().CurrentUserId : 0;
    summary_.SetSql(
        HourSummarySql(kind, userId, ctx.period().PeriodFrom(), ctx.period().PeriodTo()));
    Status s = summary_.Open();
    // The failed Status is still returned after it is reported, so callers can stop.
    if (!s) ReportError(s.error());
    return s;
}

const std::vector<CalendarCode>& AbsenceCodes() {
    // The codes run from 16 to 25 in the order the time window lists them.
    static const std::vector<CalendarCode> codes = {
        {"Egenmelding", 16},          {"Sykemeldt 1-3 dager", 17},
        {"Sykemeldt 4-16 dager", 18}, {"Sykemeldt  >16 dager", 19},
        {"Barns sykdom", 20},         {"Omsorgpermisjon", 21},
        {"Lønnet permisjon", 22},     {"Lønnet ferie", 23},
        {"Ulønnet permisjon", 24},    {"SKOFT", 25}};
    return codes;
}

}  // namespace projects
