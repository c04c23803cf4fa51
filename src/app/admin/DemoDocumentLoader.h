#pragma once

#include "app/admin/DemoOrderLoader.h"
#include "frame/Result.h"

namespace db {
class Connection;
}

namespace admin {

// The demo offers, purchase orders and invoices (DemoData.h) with what their statuses say
// happened, on a connection whose transaction the caller holds, after the demo companies,
// products, orders and chart of accounts:
//   - an accepted offer ("Tilsagn") has its order, on the same lines;
//   - an ordered purchase order has booked its lines into the products' inorder, a received
//     one into instock, as the purchase order window books them;
//   - an approved invoice (every status but "Ikke fakturert") has its entries from sales
//     (3000) to receivables (1500), one per VAT rate with its own VAT; a paid one its payment
//     from 1500 to the bank (1920); an overdue one its first reminder with the fee 62; a
//     credit note is approved and its invoice "Kreditert".
// A document already there is left alone, with what happened to it.
frame::Status LoadDemoDocuments(db::Connection& db, const EnsureRow& ensure);

// The accounts the demo's entries are posted to.
inline constexpr int kDemoSalesAccount = 3000;
inline constexpr int kDemoReceivablesAccount = 1500;
inline constexpr int kDemoBankAccount = 1920;

}  // namespace admin
