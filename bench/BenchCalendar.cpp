// The calendar and the hours on the large company (200 000 calendar rows, two in five of them
// hours on a project): the calendar list and the time list open with their default filters
// (target <= 0.3 s), the time list's period switched (<= 0.2 s), a time registration saved
// with its hour split (<= 30 ms), and the hours per project over a year (<= 0.5 s and <= 1.5x
// its bare grouped query). Each figure is the best of a few runs, printed with the bare client
// library's time for the same statement where there is one.
#include <mysql.h>

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchData.h"
#include "BenchSupport.h"
#include "SilentPrompter.h"
#include "crm/CrmModule.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "projects/CalendarRules.h"
#include "projects/ProjectsModule.h"
#include "projects/TimeRules.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;
using namespace projects;

namespace {

constexpr int kRuns = 5;

void Print(const char* what, double ours, double bare, double target) {
    std::printf("%-50s %8.4f s | bare %8.4f s | ratio %.2f (target <= %g s)%s\n", what, ours, bare,
                bare > 0 ? ours / bare : 0.0, target, ours <= target ? "" : "  ** OVER **");
}

// The calendar table opened under its filter as a list opens it, 40 rows read.
double OpenList(DataModule& dm) {
    Table& calendar = dm.CalendarTable();
    return bench::BestOf(kRuns, [&] {
        calendar.Close();
        SetCalendarFilter(CalendarState().lastCalendarCondition);
        dm.OpenTableWithRights(calendar, true, false);
        for (int i = 0; i < 40 && !calendar.Eof(); ++i, calendar.Next())
            static_cast<void>(calendar.AsString(QStringLiteral("subject")));
    });
}

double Bare(MYSQL* bare, const QString& filter) {
    const QByteArray sql =
        "SELECT * FROM calendar WHERE " + filter.toUtf8() + " ORDER BY time_from LIMIT 500";
    return bench::BestOf(kRuns, [&] { bench::ExecBare(bare, sql); });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AppContext ctx(std::make_unique<SilentPrompter>());
    ctx.logon().AdminMode = true;
    ctx.logon().ConnectState = 1;
    ctx.logon().CurrentUserId = 1;
    for (const auto& [key, value] : {std::pair{"Arbeid_ArbeidstidStart", "07:30"},
                                     {"Arbeid_ArbeidstidSlutt", "15:30"},
                                     {"Arbeid_PauseTid1", "11:30"},
                                     {"Arbeid_PauseLengd1", "30"}})
        ctx.config().WriteIniString(QString::fromLatin1(key), QString::fromLatin1(value));
    DataModule dm;
    bench::Check(dm.connection().Connect(bench::ServerParams()));
    if (!bench::EnsureBenchData(dm.connection())) return 1;
    MYSQL* bare = bench::ConnectBare();
    CrmModule crmRules(dm);
    ProjectsModule projectRules(dm);
    CalendarListState& state = CalendarState();

    // The calendar list as "K&alender" opens it: open entries, all users.
    state = CalendarListState{};
    state.statusFilterOn = true;
    state.lastCalendarCondition.clear();
    const double calendarList = OpenList(dm);
    Print("calendar list opens (open entries)", calendarList,
          Bare(bare, SetCalendarFilter(QString())), 0.3);

    // The time list as "Timeregistrering" opens it: this week's hours, then the week after.
    state = CalendarListState{};
    state.timeMode = true;
    ctx.period().SetToday(QDate(2025, 6, 11));
    ctx.period().SelectPeriod(frame::Period::ThisWeek);
    const double timeList = OpenList(dm);
    Print("time list opens (a week)", timeList, Bare(bare, SetCalendarFilter(QString())), 0.3);
    int week = 0;
    const double switched = bench::BestOf(kRuns, [&] {
        ctx.period().SetToday(QDate(2025, 6, 18).addDays(7 * (++week)));
        ctx.period().SelectPeriod(frame::Period::ThisWeek);
        SetCalendarFilter(state.lastCalendarCondition);
        Table& calendar = dm.CalendarTable();
        for (int i = 0; i < 40 && !calendar.Eof(); ++i, calendar.Next())
            static_cast<void>(calendar.AsString(QStringLiteral("subject")));
    });
    Print("time list: the period switched", switched, Bare(bare, SetCalendarFilter(QString())),
          0.2);

    // A registration saved: the rules and the hour split before the insert.
    Table& calendar = dm.CalendarTable();
    const double saved = bench::BestOf(kRuns, [&] {
        bench::Check(calendar.Append());
        calendar.SetInteger(QStringLiteral("userid"), 1);
        calendar.SetInteger(QStringLiteral("timetype"), 1);
        calendar.SetInteger(QStringLiteral("projectid"), 7);
        calendar.SetString(QStringLiteral("subject"), QStringLiteral("Benk"));
        calendar.SetDateTime(QStringLiteral("time_from"),
                             QDateTime(QDate(2025, 6, 14), QTime(7, 0)));
        calendar.SetDateTime(QStringLiteral("time_to"),
                             QDateTime(QDate(2025, 6, 14), QTime(22, 30)));
        bench::Check(calendar.Post());
    });
    Print("time registration saved with its hour split", saved,
          bench::BestOf(kRuns,
                        [&] {
                            bench::ExecBare(bare,
                                            "INSERT INTO calendar (userid, timetype, "
                                            "subject, time_from, time_to) VALUES (1, 1, "
                                            "'Benk', '2025-06-14 07:00', '2025-06-14 "
                                            "22:30')");
                        }),
          0.03);
    bench::ExecBare(bare, "DELETE FROM calendar WHERE subject='Benk'");

    // The hours per project over a year.
    ctx.period().SetToday(QDate(2025, 6, 11));
    ctx.period().SelectPeriod(frame::Period::ThisYear);
    const double perProject = bench::BestOf(kRuns, [&] {
        bench::Check(Projects().time().OpenSummary(HourSummary::PerProject));
        Query& summary = Projects().time().SummaryQuery();
        for (; !summary.Eof(); summary.Next())
            static_cast<void>(summary.AsString(QStringLiteral("Prosjekt")));
    });
    const QByteArray grouped = HourSummarySql(HourSummary::PerProject, 0, ctx.period().PeriodFrom(),
                                              ctx.period().PeriodTo())
                                   .toUtf8();
    Print("hours per project over a year", perProject,
          bench::BestOf(kRuns, [&] { bench::ExecBare(bare, grouped); }), 0.5);
    mysql_close(bare);
    return 0;
}
