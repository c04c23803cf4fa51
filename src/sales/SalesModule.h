#pragma once

#include <QString>
#include <array>
#include <memory>

#include "crm/DocumentCompany.h"
#include "frame/Subscription.h"
#include "sales/LineState.h"

namespace data {
class DataModule;
}

namespace sales {

class CreditLines;
class DocumentRules;
class InvoiceRules;
class ItemRules;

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
    // The rules of each document table.
    DocumentRules& rules(crm::DocumentKind kind) const {
        return *documents_[static_cast<std::size_t>(kind)];
    }
    DocumentRules& orders() const { return rules(crm::DocumentKind::Order); }
    InvoiceRules& invoices() const { return *invoices_; }
    // An order's "Kreditordre": the lines it negated in the order's running edit.
    CreditLines& creditOrder() const { return *creditOrder_; }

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
    std::array<std::unique_ptr<DocumentRules>, 4> documents_;
    std::unique_ptr<InvoiceRules> invoices_;
    std::unique_ptr<CreditLines> creditOrder_;
};

// Short hand for the current module.
inline SalesModule& Sales() { return SalesModule::Current(); }

}  // namespace sales
