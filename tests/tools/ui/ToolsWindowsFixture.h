/*
 * Shared fixture for the tools windows' tests. It starts one QApplication per process, logs on
 * user 3 in group 2 with initials KA, and gives helpers to run SQL with quoted text, add users and
 * read a dataset's column sorted. The temporary home is a base listed first, so it exists before
 * ModuleTest's parts are built. The news rules member is built last, on the data module.
 */
#pragma once
// The news, banner and calculator windows' tests: the data module on a fresh schema with the
// news rules, a fresh context with a scripted Prompter in a temporary home, and a
// QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QStringList>

#include "../../frame/TempHome.h"
#include "ModuleTest.h"
#include "WindowTestSupport.h"
#include "tools/NewsRules.h"

using namespace frame;
using namespace db;
using namespace data;

struct ToolsHome {
    TempHome home_;
};

class ToolsWindowsFixture : protected ToolsHome, public testsupport::ModuleTest {
  protected:
    static void SetUpTestSuite() {
        // argc and argv are static because QApplication keeps references to them for its whole
        // life.
        static int argc = 1;
        static char name[] = "tools_ui_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    ToolsWindowsFixture() {
        ctx_.logon().CurrentUserId = 3;
        ctx_.logon().CurrentGroupId = 2;
        ctx_.logon().CurrentInitials = QStringLiteral("KA");
    }

    QString Q(const QString& text) { return dm_.connection().Quote(text); }
    int AddUser(const QString& initials, const QString& realname) {
        Exec("INSERT INTO users (initials, realname, username, activ) VALUES (" + Q(initials) +
             "," + Q(realname) + "," + Q(initials.toLower()) + ", 1)");
        // The newest user has the highest id, which is read back as the new user's id.
        return std::stoi(Scalar("SELECT MAX(id) FROM users"));
    }
    // An inactive dataset gives an empty list.
    static QStringList Column(Dataset& d, const QString& column) {
        QStringList out;
        for (int i = 0; d.IsActive() && i < d.RecordCount(); ++i) out << d.TextAt(i, column);
        out.sort();
        return out;
    }
    QStringList Messages() const {
        QStringList out;
        for (const QString& m : prompter_->messageHeads()) out << m;
        return out;
    }

    tools::NewsRules newsRules_{dm_};
};
