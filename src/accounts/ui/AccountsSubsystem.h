/*
 * Declares the subsystem that plugs the accounts rules and their windows into the program's
 * subsystem hooks. Rules and windows are created and destroyed by separate calls.
 */
#pragma once

#include <memory>

#include "data/SubsystemModule.h"

namespace accounts {
class AccountsModule;
}

namespace accounts_ui {

class AccountDataForm;
class AccountListForm;
class EntriesDataForm;
class EntriesListForm;

// The chart of accounts and the entries: the AccountsModule's rules and their four windows.
class AccountsSubsystem : public data::SubsystemModule {
  public:
    AccountsSubsystem();
    ~AccountsSubsystem() override;

    void InstallRules(data::DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

  private:
    // Null until InstallRules and after RemoveRules.
    std::unique_ptr<accounts::AccountsModule> rules_;
    // The four windows stay null until MakeWindows and after DestroyWindows.
    std::unique_ptr<AccountListForm> accountList_;
    std::unique_ptr<AccountDataForm> accountData_;
    std::unique_ptr<EntriesListForm> entriesList_;
    std::unique_ptr<EntriesDataForm> entriesData_;
};

}  // namespace accounts_ui
