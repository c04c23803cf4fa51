#pragma once
// The account and entry windows on a fresh schema: a temporary home for the window positions,
// a data module with the accounts' rules, a scripted Prompter, a QApplication, the four windows
// registered by name, a small chart and the period of 2026.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QStringList>

#include "../../frame/TempHome.h"
#include "ModuleTest.h"
#include "WindowTestSupport.h"
#include "accounts/AccountsModule.h"
#include "accounts/ui/AccountDataForm.h"
#include "accounts/ui/AccountListForm.h"
#include "accounts/ui/EntriesDataForm.h"
#include "accounts/ui/EntriesListForm.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace accounts;
using namespace accounts_ui;

using testsupport::WhenModalShown;

struct AccountsWindowsHome {
    TempHome home_;
};

// The home comes first: the context reads its folders from it.
class AccountsWindowsFixture : protected AccountsWindowsHome, public testsupport::ModuleTest {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "accounts_ui_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    AccountsWindowsFixture() {
        ctx_.config().SetCommandLineUser(QStringLiteral("kari"));
        ctx_.config().OpenCompanyIni(ctx_.config().FindCompanyIni(home_.WorkDir()));
        ctx_.logon().CurrentUserId = 7;
        ctx_.logon().CurrentGroupId = 3;
        ctx_.period().SetFields("01.01.2026", "31.12.2026");
        EXPECT_TRUE(ctx_.period().WriteState());
        Exec(
            "INSERT INTO accounts (account, accountname, bankaccount) VALUES "
            "(1500, 'Kundefordringer', 0), (1920, 'Bank', 1), (3000, 'Salgsinntekt', 0), "
            "(4000, 'Varekjøp', 0)");
        Exec("INSERT INTO company (id, companyname) VALUES (7, 'Fjordbakst AS')");
    }

    // An entry straight to the server.
    void AddEntry(int entryNo, const QString& date, int from, int to, const QString& sum,
                  const QString& more = QString()) {
        Exec(QStringLiteral(
                 "INSERT INTO entries (entryno, entrydate, from_account, to_account, sum, "
                 "vatsum, vatcode, companyid, entrytext) VALUES (%1, '%2', %3, %4, %5, "
                 "%5/4, 0, %6)")
                 .arg(entryNo)
                 .arg(date)
                 .arg(from)
                 .arg(to)
                 .arg(sum, more.isEmpty() ? QStringLiteral("0, ''") : more));
    }
    QString Of(const QString& table, const QString& column, const QString& where) {
        return ScalarText("SELECT " + column + " FROM " + table + " WHERE " + where);
    }
    QStringList Messages() const {
        QStringList out;
        for (const QString& m : prompter_->messages()) out << m;
        return out;
    }
    // A column's values over the rows of a dataset, in its order.
    static QStringList Column(Dataset& d, const QString& column) {
        QStringList out;
        for (int i = 0; i < d.RecordCount(); ++i) out << d.TextAt(i, column);
        return out;
    }

    AccountsModule accounts_{dm_};
    AccountListForm accountList_;
    AccountDataForm accountData_;
    EntriesListForm entriesList_;
    EntriesDataForm entriesData_;
};
