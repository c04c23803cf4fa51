// Calendar, projects, subprojects and standard jobs.
#include "data/schema/Tables.h"

namespace schema {
namespace {

// The calendar columns; jobs has the same ones up to outdoor, then day_interval,
// and its start and end times default to the zero date.
QList<ColumnDef> CalendarColumns(bool forJobs) {
    // jobs gets ZeroDate() as the default of time_from and time_to, which again needs zero dates
    // allowed for the session during DDL. Calendar passes an empty QString instead.
    const QString timeDefault = forJobs ? ZeroDate() : QString();
    // Both tables share this list up to outdoor. The tail then differs: calendar ends with
    // outdoor, orderid, subassetid, day_interval, and jobs ends with outdoor, day_interval.
    QList<ColumnDef> c{
        Col("repeatfrom", "int(11)"),
        Col("allday", "int(11)", "'0'"),
        Col("event_type", "int(11)", "'0'"),
        Col("status", "int(11)", "'0'"),
        Col("persons", "text"),
        NotNull("time_from", "datetime", timeDefault),
        NotNull("time_to", "datetime", timeDefault),
        Col("subject", "varchar(128)"),
        Col("location", "varchar(128)"),
        Col("deadline", "datetime"),
        Col("transfer", "int(11)"),
        Col("alarmtime", "datetime"),
        Col("alarm_go", "int(11)"),
        Col("alarm_done", "int(11)"),
        Col("userid", "int(11)"),
        Col("hours", "float"),
        Col("hours_50", "float"),
        Col("hours_100", "float"),
        Col("projectid", "int(11)"),
        Col("systemid", "int(11)"),
        Col("assetid", "int(11)"),
        Col("job", "int(11)"),
        Col("timetype", "int(11)"),
        Col("timetype2", "int(11)"),
        Col("cost_work", "float"),
        Col("cost_parts", "float"),
        Col("regnumber", "int(11)"),
        Col("read_order", "int(11)", "'0'"),
        Col("done", "int(11)"),
        Col("priority", "int(11)"),
        Col("routine", "int(11)"),
        Col("privacy", "int(11)"),
        Col("category", "varchar(60)"),
        Col("external", "int(11)"),
        Col("external_company", "int(11)"),
        Col("external_contact", "int(11)"),
        Col("journalref", "int(11)"),
        Col("rrule", "text"),
        Col("percent_complete", "int(11)", "'0'"),
        Col("document_id", "int(11)"),
        Col("outdoor", "int(11)", "'0'"),
    };
    // orderid and subassetid sit between outdoor and day_interval, so calendar and jobs differ in
    // the middle of their column lists, not only at the end.
    if (!forJobs) c << Col("orderid", "int(11)") << Col("subassetid", "int(11)");
    // day_interval is added last for both tables.
    c << Col("day_interval", "int(11)");
    return c;
}

}  // namespace

// Returns calendar, project, subproject and jobs in that order. jobs is Utf8Unicode; the other
// three are Latin1.
QList<TableDef> ProjectTables() {
    // The key added after this list reaches calendar through index 0, so calendar must stay first.
    // project keeps its start and end dates as nullable datetime. subproject's are NOT NULL
    // timestamps defaulting to the zero date.
    QList<TableDef> tables{
        MakeTable("calendar", Latin1(), CalendarColumns(false)),
        MakeTable("project", Latin1(),
                  {
                      Col("mainproject", "int(11)"),
                      Col("projectnumber", "varchar(36)"),
                      Col("projectname", "varchar(80)"),
                      Col("internalcontact", "int(11)"),
                      Col("projectcompany", "int(11)"),
                      Col("projectcontact", "int(11)"),
                      Col("adminaddress", "text"),
                      Col("projectlocation", "text"),
                      Col("cadfile", "varchar(128)"),
                      Col("schemafile", "varchar(128)"),
                      Col("startdate", "datetime"),
                      Col("enddate", "datetime"),
                      Col("account", "int(11)"),
                      Col("calc_cost", "float"),
                      Col("acc_cost", "float"),
                      Col("calc_hours", "float"),
                      Col("acc_hours", "float"),
                      Col("hour_cost", "double", "'0'"),
                      Col("hour_cost_50", "double", "'0'"),
                      Col("hour_cost_100", "double", "'0'"),
                      Col("cal_cost_items", "double", "'0'"),
                      Col("acc_cost_items", "double", "'0'"),
                      Col("cal_cost_entries", "double", "'0'"),
                      Col("acc_cost_entries", "double", "'0'"),
                      Col("cal_profit", "double", "'0'"),
                      Col("acc_profit", "double", "'0'"),
                      Col("cal_total", "double", "'0'"),
                      Col("acc_total", "double", "'0'"),
                      Col("projectstatus", "int(11)"),
                      Col("projettype", "int(11)"),
                      Col("subtype", "int(11)"),
                      Col("department", "varchar(60)"),
                      Col("assetid", "int(11)"),
                      Col("assetpart", "int(11)"),
                      Col("persons", "text"),
                  }),
        MakeTable("subproject", Latin1(),
                  {
                      Col("project", "int(11)"),
                      Col("presystem", "int(11)"),
                      Col("postsystem", "int(11)"),
                      Col("systemnumber", "varchar(36)"),
                      Col("systemname", "varchar(80)"),
                      Col("internalcontact", "int(11)"),
                      Col("systemcompany", "int(11)"),
                      Col("systemcontact", "int(11)"),
                      Col("adminaddress", "text"),
                      Col("systemlocation", "text"),
                      Col("cadfile", "varchar(128)"),
                      Col("schemafile", "varchar(128)"),
                      NotNull("startdate", "timestamp", ZeroDate()),
                      NotNull("enddate", "timestamp", ZeroDate()),
                      Col("account", "int(11)"),
                      Col("calc_cost", "float"),
                      Col("acc_cost", "float"),
                      Col("calc_hours", "float"),
                      Col("acc_hours", "float"),
                      Col("systemstatus", "int(11)"),
                      Col("systemtype", "int(11)"),
                      Col("subtype", "int(11)"),
                      Col("department", "varchar(60)"),
                      Col("assetid", "int(11)"),
                      Col("assetpart", "int(11)"),
                      Col("persons", "text"),
                  }),
        MakeTable("jobs", Utf8Unicode(), CalendarColumns(true)),
    };
    // The calendar lists read in time order and the time lists a period at a time.
    tables[0].keys << KeyDef{QStringLiteral("calendar_time_from"), {QStringLiteral("time_from")}};
    // Only calendar gets a key beyond PRIMARY; project, subproject and jobs are looked up by id
    // alone.
    return tables;
}

}  // namespace schema
