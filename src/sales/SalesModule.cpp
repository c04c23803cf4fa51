// The sales documents' state and the rules they add to the data module.
#include "sales/SalesModule.h"

#include "data/DataModule.h"
#include "sales/DocumentRules.h"
#include "sales/InvoiceRules.h"
#include "sales/ItemRules.h"
#include "sales/LineNegation.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {
// The module that Current() and Sales() return; HasCurrent() reports whether one is set.
SalesModule* g_current = nullptr;
}

SalesModule::SalesModule() : SalesModule(DM()) {}

SalesModule::SalesModule(DataModule& dataModule) : dm_(dataModule), previous_(g_current) {
    // One DocumentRules per kind, stored at the kind's enum value, which is the index rules()
    // reads.
    for (crm::DocumentKind kind : {crm::DocumentKind::Order, crm::DocumentKind::PurchaseOrder,
                                   crm::DocumentKind::Offer, crm::DocumentKind::Invoice})
        documents_[static_cast<std::size_t>(kind)] = std::make_unique<DocumentRules>(dm_, kind);
    invoices_ = std::make_unique<InvoiceRules>(dm_);
    creditOrder_ = std::make_unique<CreditLines>(dm_, crm::DocumentKind::Order,
                                                 QStringLiteral("Kan ikke angre kreditordre:"));
    g_current = this;
    // Made after this module has become current, so a Sales() call during ItemRules's construction
    // reaches this module.
    itemRules_ = std::make_unique<ItemRules>(dm_, lines_);
}

// Releases the rules first, then the subscriptions, then the item rules, instead of relying on
// reverse declaration order.
SalesModule::~SalesModule() {
    creditOrder_.reset();
    invoices_.reset();
    for (auto& rules : documents_) rules.reset();
    subscriptions_.Clear();
    itemRules_.reset();
    // The module saved by the constructor becomes current again, but only while this one is still
    // the current one.
    if (g_current == this) g_current = previous_;
}

SalesModule& SalesModule::Current() { return *g_current; }
bool SalesModule::HasCurrent() { return g_current != nullptr; }

}  // namespace sales
