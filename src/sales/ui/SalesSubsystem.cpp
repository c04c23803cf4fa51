#include "sales/ui/SalesSubsystem.h"

#include "sales/SalesModule.h"

using namespace data;
using namespace sales;

namespace sales_ui {

SalesSubsystem::SalesSubsystem() = default;

SalesSubsystem::~SalesSubsystem() {
    DestroyWindows();
    RemoveRules();
}

void SalesSubsystem::InstallRules(DataModule& dataModule) {
    rules_ = std::make_unique<SalesModule>(dataModule);
}

void SalesSubsystem::RemoveRules() { rules_.reset(); }

void SalesSubsystem::MakeWindows(QWidget* mainWindow) { (void)mainWindow; }

// The record windows go before their lists.
void SalesSubsystem::DestroyWindows() {}

}  // namespace sales_ui
