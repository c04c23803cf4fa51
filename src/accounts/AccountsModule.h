#pragma once

#include <QDate>
#include <memory>

#include "frame/Subscription.h"

namespace data {
class DataModule;
}
namespace db {
class Dataset;
}

namespace accounts {

class EntryRules;

// The accounts' program-wide state and the rules they add to the data module's AccountTable
// and EntriesTable. The program makes one after the company rules; every test makes a fresh
// one. Creating it makes it the current one (AccountsModule::Current(), Accounts()); the
// previous one is current again when it goes away.
class AccountsModule {
  public:
    explicit AccountsModule(data::DataModule& dataModule);
    AccountsModule();  // on the current data module
    ~AccountsModule();
    AccountsModule(const AccountsModule&) = delete;
    AccountsModule& operator=(const AccountsModule&) = delete;

    static AccountsModule& Current();
    static bool HasCurrent();

    data::DataModule& dataModule() const { return dm_; }
    EntryRules& entries() const { return *entries_; }

    // The date of the entry saved last (invalid until one is saved): new entries take it.
    QDate LastEntryDate() const { return lastEntryDate_; }
    void SetLastEntryDate(const QDate& date) { lastEntryDate_ = date; }
    // The account the balance list is printed for (0 when none).
    int BalanceListAccount() const { return balanceListAccount_; }
    void SetBalanceListAccount(int account) { balanceListAccount_ = account; }
    // The project of the open project window (0 while none is shown): new accounts belong to it.
    int OpenProjectId() const { return openProjectId_; }
    void SetOpenProjectId(int id) { openProjectId_ = id; }

    // The defaults of a new account: the record header's, bankaccount 0, projectid the open
    // project's.
    void AccountTableNewRecord(db::Dataset& account);

  private:
    data::DataModule& dm_;
    AccountsModule* previous_;
    QDate lastEntryDate_;
    int balanceListAccount_ = 0;
    int openProjectId_ = 0;
    frame::Subscriptions subscriptions_;
    std::unique_ptr<EntryRules> entries_;
};

// Short hand for the current module.
inline AccountsModule& Accounts() { return AccountsModule::Current(); }

}  // namespace accounts
