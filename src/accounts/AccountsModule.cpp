/*
 * Keeps a stack of accounts modules through a file-wide pointer: each new module becomes current
 * and remembers the one before it. Each module subscribes to the account table's new-record event
 * but acts only while it is current, so a test's fresh module is the only one setting defaults.
 * Entry rules are built last, after the subscription, and are released first.
 */
#include "accounts/AccountsModule.h"

#include "accounts/EntryRules.h"
#include "data/DataModule.h"
#include "data/RecordHeader.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace data;

namespace accounts {

namespace {
AccountsModule* g_current = nullptr;
}

AccountsModule::AccountsModule() : AccountsModule(DM()) {}

AccountsModule::AccountsModule(DataModule& dataModule) : dm_(dataModule), previous_(g_current) {
    g_current = this;
    subscriptions_.Keep(dm_.AccountTable().OnNewRecord().Add([this](Dataset& d) {
        // Every module's handler stays subscribed, so this check keeps older modules from also
        // writing defaults.
        if (g_current == this) AccountTableNewRecord(d);
    }));
    entries_ = std::make_unique<EntryRules>(*this);
}

AccountsModule::~AccountsModule() {
    // Entry rules are released before the subscriptions while the module is still whole.
    entries_.reset();
    subscriptions_.Clear();
    // The previous module comes back only if this one is current; a newer module that is still
    // current stays current.
    if (g_current == this) g_current = previous_;
}

AccountsModule& AccountsModule::Current() { return *g_current; }
bool AccountsModule::HasCurrent() { return g_current != nullptr; }

void AccountsModule::AccountTableNewRecord(Dataset& d) {
    ApplyNewRecordDefaults(d, Ctx().logon());
    // Set after the header defaults, so these two values win over anything those defaults wrote.
    d.SetInteger(QStringLiteral("bankaccount"), 0);
    d.SetInteger(QStringLiteral("projectid"), openProjectId_);
}

}  // namespace accounts
