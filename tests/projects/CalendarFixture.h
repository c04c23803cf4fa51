#pragma once
// The calendar's tests: a data module on a fresh schema of the test server with the projects
// module, a fresh context with a scripted Prompter, user 7 ("KA") in group 2, and what the
// tests put in the calendar.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "ModuleTest.h"
#include "projects/CalendarRules.h"
#include "projects/ProjectsModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace projects;

class CalendarFixture : public testsupport::ModuleTest {
  protected:
    CalendarFixture() {
        SetRights(QStringLiteral("calendar=RWDI;\r\n"));
        ctx_.logon().CurrentUserId = 7;
        ctx_.logon().CurrentGroupId = 2;
        ctx_.logon().CurrentInitials = QStringLiteral("KA");
    }

    // A calendar row of user 7 with time group 0 unless the columns give one (its own columns
    // and values follow "subject"), its id.
    int AddEntry(const QString& subject, QString columns = {}, QString values = {}) {
        if (!columns.contains("timetype")) {
            columns += ", timetype";
            values += ", 0";
        }
        Exec("INSERT INTO calendar (subject, user, usergroup, userid, time_from, time_to" +
             columns + ") VALUES (" + dm_.connection().Quote(subject) +
             ", 7, 2, 7, '2026-03-05 08:00', '2026-03-05 09:00'" + values + ")");
        return std::stoi(Scalar("SELECT MAX(id) FROM calendar"));
    }
    int AddUser(const QString& initials, const QString& realname, int activ = 1) {
        Connection& c = dm_.connection();
        Exec("INSERT INTO users (initials, realname, username, activ) VALUES (" +
             c.Quote(initials) + "," + c.Quote(realname) + "," + c.Quote(initials.toLower()) + "," +
             QString::number(activ) + ")");
        return std::stoi(Scalar("SELECT MAX(id) FROM users"));
    }
    // A column of one calendar row as the server holds it ("NULL" for NULL).
    QString Stored(const QString& column, int id) {
        return ScalarText("SELECT IFNULL(" + column +
                          ", 'NULL') FROM calendar WHERE id=" + QString::number(id));
    }
    // The subjects of CalendarTable's rows, in its order.
    QStringList Subjects() {
        Table& t = dm_.CalendarTable();
        QStringList out;
        if (!t.IsActive()) return {"<closed>"};
        for (int i = 0; i < t.RecordCount(); ++i) out << t.TextAt(i, "subject");
        return out;
    }
    CalendarListState& State() { return projects_.calendar().state(); }

    ProjectsModule projects_{dm_};
};
