#pragma once

#include <memory>

#include "frame/Result.h"
#include "frame/Subscription.h"

namespace data {
class DataModule;
}

namespace sales {

class CreditLines;

// The invoice table's own rules on DM().InvoiceTable(), made by SalesModule:
//   - deleting a posted invoice (IsInvoicePosted, as stored) is refused with a message; any other
//     asks "Slette denne fakturaen?" (while ConfirmDelete is on), its lines stay;
//   - the lines a credit note negated in the edit of the invoice are given back when that edit
//     is cancelled, and kept when it is saved.
class InvoiceRules {
  public:
    explicit InvoiceRules(data::DataModule& module);
    ~InvoiceRules();
    InvoiceRules(const InvoiceRules&) = delete;
    InvoiceRules& operator=(const InvoiceRules&) = delete;

    // "Kreditnota" (CreditLines): every line of the current invoice with a quantity above 0 gets
    // the negated quantity, sum and cost sum, in one transaction; the line query shows them.
    // The invoice is put into editing first; its totals follow when that edit is saved (the
    // window's save updates them), and the negated lines are given back when it is cancelled.
    frame::Status MakeCreditNote();
    // Gives the lines the credit note of the running edit negated back; nothing when there are
    // none.
    frame::Status UndoCreditNote();
    bool CreditNotePending() const;

  private:
    data::DataModule& module_;
    InvoiceRules* previous_;
    frame::Subscriptions subscriptions_;
    std::unique_ptr<CreditLines> credit_;
};

}  // namespace sales
