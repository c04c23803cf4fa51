#pragma once

#include <memory>

#include "data/SubsystemModule.h"

namespace accounts {
class AccountsModule;
}

namespace accounts_ui {

// The chart of accounts and the entries: the AccountsModule's rules and their windows.
class AccountsSubsystem : public data::SubsystemModule {
  public:
    AccountsSubsystem();
    ~AccountsSubsystem() override;

    void InstallRules(data::DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

  private:
    std::unique_ptr<accounts::AccountsModule> rules_;
};

}  // namespace accounts_ui
