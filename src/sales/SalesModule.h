#pragma once

#include <QString>
#include <memory>

#include "frame/Subscription.h"
#include "sales/LineState.h"

namespace data {
class DataModule;
}

namespace sales {

class ItemRules;
class OrderRules;

// The sales documents' program-wide state and the rules they add to the data module's
// datasets (the line query and the document tables). The program makes one after the
// product and company rules; every test makes a fresh one. Creating it makes it the current
// one (SalesModule::Current(), Sales()); the previous one is current again when it goes away.
class SalesModule {
  public:
    explicit SalesModule(data::DataModule& dataModule);
    SalesModule();  // on the current data module
    ~SalesModule();
    SalesModule(const SalesModule&) = delete;
    SalesModule& operator=(const SalesModule&) = delete;

    static SalesModule& Current();
    static bool HasCurrent();

    data::DataModule& dataModule() const { return dm_; }
    OrderRules& orders() const { return *orders_; }

    // The line items' state: ItemsQuery's condition and order, LastMark, the defaults of
    // new lines.
    LineState& lines() { return lines_; }
    ItemRules& itemRules() { return *itemRules_; }

  private:
    data::DataModule& dm_;
    SalesModule* previous_;
    LineState lines_;
    std::unique_ptr<ItemRules> itemRules_;
    frame::Subscriptions subscriptions_;
    std::unique_ptr<OrderRules> orders_;
};

// Short hand for the current module.
inline SalesModule& Sales() { return SalesModule::Current(); }

}  // namespace sales
