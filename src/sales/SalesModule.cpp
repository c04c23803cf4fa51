// The sales documents' state and the rules they add to the data module.
#include "sales/SalesModule.h"

#include "data/DataModule.h"
#include "sales/ItemRules.h"
#include "sales/OrderRules.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {
SalesModule* g_current = nullptr;
}

SalesModule::SalesModule() : SalesModule(DM()) {}

SalesModule::SalesModule(DataModule& dataModule)
    : dm_(dataModule), previous_(g_current), orders_(std::make_unique<OrderRules>(dataModule)) {
    g_current = this;
    itemRules_ = std::make_unique<ItemRules>(dm_, lines_);
}

SalesModule::~SalesModule() {
    orders_.reset();
    subscriptions_.Clear();
    itemRules_.reset();
    if (g_current == this) g_current = previous_;
}

SalesModule& SalesModule::Current() { return *g_current; }
bool SalesModule::HasCurrent() { return g_current != nullptr; }

}  // namespace sales
