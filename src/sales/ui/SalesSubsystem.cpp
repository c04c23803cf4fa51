#include "sales/ui/SalesSubsystem.h"

#include "sales/SalesModule.h"
#include "sales/ui/ItemsAddForm.h"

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

void SalesSubsystem::MakeWindows(QWidget* mainWindow) {
    itemsAdd_ = std::make_unique<ItemsAddForm>(mainWindow);
}

// The record windows go before their lists.
void SalesSubsystem::DestroyWindows() { itemsAdd_.reset(); }

}  // namespace sales_ui
