#pragma once

namespace data {

// The ids of the records the document windows show (0 when a window shows none). The
// document windows set them; the company and product lists read them to offer the address
// and product commands that act on an open document.
struct OpenDocumentIds {
    int orderId = 0;
    int poId = 0;
    int offerId = 0;
    int invoiceId = 0;
    bool Any() const { return orderId || poId || offerId || invoiceId; }
};

}  // namespace data
