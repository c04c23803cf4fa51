// The sales documents' state and the rules they add to the data module.
#include "sales/SalesModule.h"

#include "data/DataModule.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {
SalesModule* g_current = nullptr;
}

SalesModule::SalesModule() : SalesModule(DM()) {}

SalesModule::SalesModule(DataModule& dataModule) : dm_(dataModule), previous_(g_current) {
    g_current = this;
}

SalesModule::~SalesModule() {
    subscriptions_.Clear();
    if (g_current == this) g_current = previous_;
}

SalesModule& SalesModule::Current() { return *g_current; }
bool SalesModule::HasCurrent() { return g_current != nullptr; }

}  // namespace sales
