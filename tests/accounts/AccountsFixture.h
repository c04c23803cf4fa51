#pragma once
// A data module on a fresh schema with the accounts' rules installed, and helpers that write
// accounts and entries straight to the server.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "ModuleTest.h"
#include "accounts/AccountsModule.h"
#include "accounts/EntryRules.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace accounts;

class AccountsFixture : public testsupport::ModuleTest {
  protected:
    AccountsFixture() {
        ctx_.logon().CurrentUserId = 7;
        ctx_.logon().CurrentGroupId = 3;
    }

    void AddAccount(int number, const QString& name, int bank = 0) {
        Exec(QStringLiteral(
                 "INSERT INTO accounts (account, accountname, bankaccount) VALUES (%1, '%2', %3)")
                 .arg(number)
                 .arg(name)
                 .arg(bank));
    }
    // An entry straight to the server: `sum` and `vatsum` as SQL numbers.
    void AddEntry(int entryNo, const QString& date, int from, int to, const QString& sum,
                  const QString& vatsum = QStringLiteral("0"), int vatCode = 0) {
        Exec(QStringLiteral(
                 "INSERT INTO entries (entryno, entrydate, from_account, to_account, sum, "
                 "vatsum, vatcode) VALUES (%1, '%2', %3, %4, %5, %6, %7)")
                 .arg(entryNo)
                 .arg(date)
                 .arg(from)
                 .arg(to)
                 .arg(sum, vatsum)
                 .arg(vatCode));
    }
    QString Of(const QString& table, const QString& column, const QString& where) {
        return ScalarText("SELECT " + column + " FROM " + table + " WHERE " + where);
    }
    Table& Entries() { return dm_.EntriesTable(); }
    Table& AccountRows() { return dm_.AccountTable(); }

    AccountsModule accounts_{dm_};
};
