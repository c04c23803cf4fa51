#pragma once
// Time registration's tests: a data module on a fresh schema of the test server with the
// projects module, a fresh context with a scripted Prompter, the working day 07:00 to 15:00
// with a pause at 11:30 of 30 minutes, and what the tests put on the server.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "ModuleTest.h"
#include "frame/ConfigStore.h"
#include "projects/ProjectsModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace projects;

class TimeFixture : public testsupport::ModuleTest {
  protected:
    TimeFixture() {
        ctx_.logon().CurrentUserId = 3;
        ctx_.logon().CurrentGroupId = 2;
        SetWorkDay("07:00", "15:00", "11:30", "30");
    }

    void Setting(const QString& key, const QString& value) {
        ctx_.config().WriteKey(ConfigStore::StandardSection, key, value);
    }
    void SetWorkDay(const QString& start, const QString& end, const QString& pause,
                    const QString& pauseLength) {
        Setting(QStringLiteral("Arbeid_ArbeidstidStart"), start);
        Setting(QStringLiteral("Arbeid_ArbeidstidSlutt"), end);
        Setting(QStringLiteral("Arbeid_PauseTid1"), pause);
        Setting(QStringLiteral("Arbeid_PauseLengd1"), pauseLength);
    }

    int Insert(const std::string& table, const std::string& columns, const std::string& values) {
        Exec(QString::fromStdString("INSERT INTO " + table + " (" + columns + ") VALUES (" +
                                    values + ")"));
        return std::stoi(Scalar(QString::fromStdString("SELECT MAX(id) FROM " + table)));
    }
    std::string Of(const std::string& table, int id, const std::string& column) const {
        return Scalar(QString::fromStdString("SELECT IFNULL(" + column + ",'NULL') FROM " + table +
                                             " WHERE id=" + std::to_string(id)));
    }
    // The three hour columns of a calendar row as "ordinary/50/100", two decimals each.
    std::string Bands(int id) const {
        return Of("calendar", id,
                  "CONCAT_WS('/',ROUND(hours,2),ROUND(hours_50,2),ROUND(hours_100,2))");
    }

    ProjectsModule module_{dm_};
};
