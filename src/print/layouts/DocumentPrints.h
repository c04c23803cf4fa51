#pragma once

#include <QString>

#include "sales/OrderPrintOptions.h"
#include "sales/PurchasePrintOptions.h"

namespace layouts {

// What a document's print command sets before the print run: the layout's options, the job
// title (the PDF's name) and the engine's layout, each for the current document of its table.

// The order and the offer: their "Bruk språkoversetting" decides whether their runs are
// translated.
void PrepareOrderPrint(const sales::OrderPrintOptions& options);
void PrepareOfferPrint(const sales::OrderPrintOptions& options);
void PrepareDeliveryPrint(const sales::OrderDeliveryOptions& options);
void PreparePurchaseOrderPrint(const sales::PurchasePrintOptions& options);
// The invoice ("F<number>") or, with `reminder`, its reminder ("F<number>_PURRING"): prices
// shown unless the price is fixed, the line table's font size 8.
void PrepareInvoicePrint(bool reminder);

}  // namespace layouts
