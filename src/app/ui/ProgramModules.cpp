/*
 * Owns the subsystems for the program's lifetime. Rules are installed and windows are made in list
 * order, and both are torn down in reverse. Because the list order is also the dependency order,
 * every subsystem's rules exist before its windows, and they outlive every window.
 */
#include "app/ui/ProgramModules.h"

#include "accounts/ui/AccountsSubsystem.h"
#include "crm/ui/CrmSubsystem.h"
#include "mail/ui/MailSubsystem.h"
#include "print/ui/PrintSubsystem.h"
#include "products/ui/ProductsSubsystem.h"
#include "projects/ui/ProjectsSubsystem.h"
#include "sales/ui/SalesSubsystem.h"
#include "tools/ui/ToolsSubsystem.h"

using namespace data;
using namespace crm;
using namespace products;
using namespace crm_ui;
using namespace products_ui;
using namespace accounts_ui;
using namespace projects_ui;
using namespace sales_ui;
using namespace print_ui;
using namespace mail_ui;
using namespace tools_ui;

namespace app_ui {

namespace {
// In dependency order: a subsystem after the ones whose rules it uses.
std::vector<std::unique_ptr<SubsystemModule>> MakeSubsystems() {
    // Print comes first and Tools last, so Tools' windows are destroyed first and Print's rules
    // are removed last.
    std::vector<std::unique_ptr<SubsystemModule>> modules;
    modules.push_back(std::make_unique<PrintSubsystem>());
    modules.push_back(std::make_unique<MailSubsystem>());
    modules.push_back(std::make_unique<CrmSubsystem>());
    modules.push_back(std::make_unique<ProductsSubsystem>());
    modules.push_back(std::make_unique<AccountsSubsystem>());
    modules.push_back(std::make_unique<ProjectsSubsystem>());
    modules.push_back(std::make_unique<SalesSubsystem>());
    modules.push_back(std::make_unique<ToolsSubsystem>());
    return modules;
}
}  // namespace

ProgramModules::ProgramModules(DataModule& dataModule, QWidget* mainWindow)
    : modules_(MakeSubsystems()) {
    // This is a separate loop so that every subsystem's rules are in place before any window is
    // made.
    for (auto& module : modules_) module->InstallRules(dataModule);
    for (auto& module : modules_) module->MakeWindows(mainWindow);
}

ProgramModules::~ProgramModules() {
    // Every window goes in the first loop, before any rules are removed in the second.
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) (*it)->DestroyWindows();
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) (*it)->RemoveRules();
}

}  // namespace app_ui
