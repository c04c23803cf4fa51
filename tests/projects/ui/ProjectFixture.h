#pragma once
// The project and subproject windows' tests: the data module on a fresh schema with the
// company and project rules, a fresh context with a scripted Prompter in a temporary home,
// a QApplication, and the projects, subprojects and users the tests put on the server.
// Windows of other registers are stood in for by name: what they were shown with is kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <vector>

#include "../../frame/TempHome.h"
#include "ModuleTest.h"
#include "crm/CrmModule.h"
#include "frame/WindowRegistry.h"
#include "projects/ProjectsModule.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace data;

struct ProjectHome {
    TempHome home_;
};

class ProjectFixture : protected ProjectHome, public testsupport::ModuleTest {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "projects_ui_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    ProjectFixture() {
        ctx_.logon().CurrentUserId = 3;
        ctx_.logon().CurrentGroupId = 2;
        ctx_.logon().CurrentInitials = QStringLiteral("KA");
    }
    ~ProjectFixture() override {
        for (const QString& name : standIns_) UnregisterWindow(name, this);
    }

    QString Q(const QString& text) { return dm_.connection().Quote(text); }
    int AddProject(const QString& number, int status, int responsible = 0,
                   const QString& persons = {}, const QString& name = {}) {
        Exec(
            "INSERT INTO project (projectnumber, projectname, projectstatus, internalcontact, "
            "persons, startdate) VALUES (" +
            Q(number) + "," + Q(name.isEmpty() ? "Prosjekt " + number : name) + "," +
            QString::number(status) + "," + QString::number(responsible) + "," + Q(persons) +
            ", '2026-03-01')");
        return std::stoi(Scalar("SELECT MAX(id) FROM project"));
    }
    int AddSubProject(int project, const QString& number, const QString& name) {
        Exec("INSERT INTO subproject (project, systemnumber, systemname, systemstatus) VALUES (" +
             QString::number(project) + "," + Q(number) + "," + Q(name) + ", 10)");
        return std::stoi(Scalar("SELECT MAX(id) FROM subproject"));
    }
    void AddUser(const QString& initials, const QString& realname, int activ = 1) {
        Exec("INSERT INTO users (initials, realname, username, activ) VALUES (" + Q(initials) +
             "," + Q(realname) + "," + Q(initials.toLower()) + "," + QString::number(activ) + ")");
    }

    // A column's values over the rows of a dataset, in its order.
    static QStringList Column(Dataset& d, const QString& column) {
        QStringList out;
        for (int i = 0; i < d.RecordCount(); ++i) out << d.TextAt(i, column);
        return out;
    }
    QStringList Messages() const {
        QStringList out;
        for (const QString& m : prompter_->messageHeads()) out << m;
        return out;
    }
    // Stands in for another register's window: each show is kept as "<name>: <argument>".
    void StandIn(const QString& name) {
        standIns_ << name;
        RegisterWindow(name, this,
                       [this, name](const QString& argument) { shown_ << name + ": " + argument; });
    }

    crm::CrmModule crm_{dm_};
    sales::SalesModule sales_{dm_};
    projects::ProjectsModule projects_{dm_};
    QStringList standIns_;
    QStringList shown_;
};
