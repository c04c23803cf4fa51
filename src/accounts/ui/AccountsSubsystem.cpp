/*
 * Owns the accounts rules and the four windows, and builds and tears them down through the
 * SubsystemModule hooks. The destructor destroys the windows before the rules.
 */
#include "accounts/ui/AccountsSubsystem.h"

#include "accounts/AccountsModule.h"
#include "accounts/ui/AccountDataForm.h"
#include "accounts/ui/AccountListForm.h"
#include "accounts/ui/EntriesDataForm.h"
#include "accounts/ui/EntriesListForm.h"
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
    // The new AccountsModule is built before the assignment destroys any earlier one, so two exist
    // for a moment.
    rules_ = std::make_unique<AccountsModule>(dataModule);
}

void AccountsSubsystem::RemoveRules() { rules_.reset(); }

void AccountsSubsystem::MakeWindows(QWidget* mainWindow) {
    // Each window is parented to the main window and also owned here.
    accountList_ = std::make_unique<AccountListForm>(mainWindow);
    accountData_ = std::make_unique<AccountDataForm>(mainWindow);
    entriesList_ = std::make_unique<EntriesListForm>(mainWindow);
    entriesData_ = std::make_unique<EntriesDataForm>(mainWindow);
}

// The record windows go before their lists.
void AccountsSubsystem::DestroyWindows() {
    // The record windows go first, then the lists. The account and entry windows are each reset
    // before their lists.
    entriesData_.reset();
    entriesList_.reset();
    accountData_.reset();
    accountList_.reset();
}

}  // namespace accounts_ui
