/*
 * Checks the time module's hour summary against calendar rows written straight to the server. Rows
 * are grouped per project or per order over the chosen period, optionally limited to the current
 * user's own rows. The SQL built for a period must keep its date texts quoted. Hours inserts one
 * registration of 08:00 to 16:00 with its three hour bands, and Rows reads the open summary query
 * back as slash-joined numbers.
 */
#include "TimeFixture.h"
#include "projects/CalendarRules.h"
#include "projects/TimeRules.h"

namespace {

class HoursSummaryTest : public TimeFixture {
  protected:
    // A project or order of 0 marks a row with no project or order; the time type is always 1.
    void Hours(int project, int order, int user, const std::string& day, double ordinary,
               double at50, double at100) {
        Insert("calendar",
               "projectid,orderid,userid,timetype,time_from,time_to,hours,hours_50,hours_100",
               std::to_string(project) + "," + std::to_string(order) + "," + std::to_string(user) +
                   ",1,'" + day + " 08:00','" + day + " 16:00'," + std::to_string(ordinary) + "," +
                   std::to_string(at50) + "," + std::to_string(at100));
    }
    // The open summary's rows as "count/number/timer/50/100/total" lines.
    QStringList Rows(int numberColumn) {
        QStringList out;
        Query& q = module_.time().SummaryQuery();
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cells;
            // Column 0 and columns 4 to 7 are fixed; only the number column differs between the
            // summaries.
            for (int c : {0, numberColumn, 4, 5, 6, 7})
                cells << QString::number(q.FieldAt(c)->AsFloat());
            out << cells.join(QLatin1Char('/'));
        }
        return out;
    }
};

// Hours per project and per order of the period, everybody's or the own ("Mine"); rows
// outside the period or without a project/order do not count.
TEST_F(HoursSummaryTest, PerProjectAndPerOrder) {
    const int p1 = Insert("project", "projectnumber,projectname", "'101','Bru'");
    const int p2 = Insert("project", "projectnumber,projectname", "'102','Kai'");
    const int o1 = Insert("orders", "ordernumber,subject", "7001,'Service'");
    Hours(p1, o1, 3, "2026-03-02", 7.5, 1, 0);
    Hours(p1, 0, 4, "2026-03-03", 7.5, 0, 2);
    Hours(p2, o1, 3, "2026-03-04", 4, 0, 0);
    Hours(p2, 0, 3, "2026-03-20", 8, 0, 0);  // outside
    Hours(0, 0, 3, "2026-03-04", 8, 0, 0);   // neither
    ctx_.period().SetToday(QDate(2026, 3, 4));
    ASSERT_TRUE(ctx_.period().SelectPeriod(Period::ThisWeek));
    ASSERT_TRUE(module_.time().OpenSummary(HourSummary::PerProject));
    // Project 101 sums 7.5+7.5 ordinary hours, 1 at 50 and 2 at 100, a total of 18. The 20 March
    // row lies outside the week of 4 March.
    EXPECT_EQ(Rows(2), (QStringList{"2/101/15/1/2/18", "1/102/4/0/0/4"}));
    ASSERT_TRUE(module_.time().OpenSummary(HourSummary::PerOrder));
    // Order 7001 takes the rows of 2 and 4 March: 7.5+4 ordinary and 1 at 50, a total of 12.5.
    // Rows with order 0 make no row.
    EXPECT_EQ(Rows(2), (QStringList{"2/7001/11.5/1/0/12.5"}));
    // The fixture's current user is 3, so user 4's row drops out of project 101.
    CalendarState().mineOnly = true;
    ASSERT_TRUE(module_.time().OpenSummary(HourSummary::PerProject));
    EXPECT_EQ(Rows(2), (QStringList{"1/101/7.5/1/0/8.5", "1/102/4/0/0/4"}));
}

// The period texts are quoted, so a period text can never end the statement's condition.
TEST_F(HoursSummaryTest, PeriodIsQuoted) {
    // The apostrophe in the start text must come out escaped inside its quotes, and the end day is
    // widened to 23:59:59.
    const QString sql = HourSummarySql(HourSummary::PerOrder, 0, QStringLiteral("2026.03.02'x"),
                                       QStringLiteral("2026.03.08"));
    EXPECT_TRUE(sql.contains(QStringLiteral("time_from>='2026.03.02\\'x'"))) << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(QStringLiteral("23:59:59')GROUP BY orderid"))) << sql.toStdString();
}

}  // namespace
