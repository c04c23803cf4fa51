#pragma once
// The time windows on a fresh schema: a temporary home for the window positions, a data module
// with the company, sales and projects rules, a scripted Prompter, a QApplication, the time
// windows registered by name, the working day 07:00 to 15:00 with a pause at 11:30 of 30
// minutes, and the week of Wednesday 4 March 2026 as "this week".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "../../frame/TempHome.h"
#include "ModuleTest.h"
#include "WindowTestSupport.h"
#include "crm/CrmModule.h"
#include "frame/ConfigStore.h"
#include "projects/ProjectsModule.h"
#include "projects/ui/TimeWindows.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace projects;
using namespace projects_ui;

struct TimeWindowsHome {
    TempHome home_;
};

// The home comes first: the context reads its folders from it.
class TimeFixture : protected TimeWindowsHome, public testsupport::ModuleTest {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "projects_ui_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    TimeFixture() {
        ctx_.config().SetCommandLineUser(QStringLiteral("kari"));
        ctx_.config().OpenCompanyIni(ctx_.config().FindCompanyIni(home_.WorkDir()));
        ctx_.config().SetFolderPath(QStringLiteral("tmp"), tmp_.path());
        ctx_.logon().CurrentUserId = 7;
        ctx_.logon().CurrentGroupId = 3;
        ctx_.period().SetToday(QDate(2026, 3, 4));
        for (const auto& [key, value] : {std::pair{"Arbeid_ArbeidstidStart", "07:00"},
                                         {"Arbeid_ArbeidstidSlutt", "15:00"},
                                         {"Arbeid_PauseTid1", "11:30"},
                                         {"Arbeid_PauseLengd1", "30"}})
            ctx_.config().WriteKey(ConfigStore::StandardSection, QString::fromLatin1(key),
                                   QString::fromLatin1(value));
        MakeTimeWindows(nullptr, windows_);
    }
    ~TimeFixture() override { windows_.clear(); }

    int Insert(const QString& table, const QString& columns, const QString& values) {
        Exec("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")");
        return std::stoi(Scalar("SELECT MAX(id) FROM " + table));
    }
    QString Of(const QString& sql) { return ScalarText(sql); }

    template <class Window>
    Window* Find(const char* name) {
        for (const auto& w : windows_)
            if (w->objectName() == QLatin1String(name)) return qobject_cast<Window*>(w.get());
        return nullptr;
    }
    static void Trigger(QWidget* window, const char* text) {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->text().remove(QLatin1Char('&')) == QString::fromUtf8(text)) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no command " << text;
    }

    QTemporaryDir tmp_;
    crm::CrmModule crm_{dm_};
    sales::SalesModule sales_{dm_};
    ProjectsModule projects_{dm_};
    WindowSet windows_;
};
