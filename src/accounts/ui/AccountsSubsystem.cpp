#include "accounts/ui/AccountsSubsystem.h"

#include "accounts/AccountsModule.h"
#include "data/DataModule.h"

using namespace data;
using namespace accounts;

namespace accounts_ui {

AccountsSubsystem::AccountsSubsystem() = default;

AccountsSubsystem::~AccountsSubsystem() {
    DestroyWindows();
    RemoveRules();
}

void AccountsSubsystem::InstallRules(DataModule& dataModule) {
    rules_ = std::make_unique<AccountsModule>(dataModule);
}

void AccountsSubsystem::RemoveRules() { rules_.reset(); }

void AccountsSubsystem::MakeWindows(QWidget* mainWindow) { (void)mainWindow; }

void AccountsSubsystem::DestroyWindows() {}

}  // namespace accounts_ui
