#pragma once

#include "crm/DocumentCompany.h"

namespace sales {

// What a document window may change on the record it shows; the window asks after every
// move, so the lock follows the record, not the record the window opened on.
struct DocumentLock {
    bool headerReadOnly = false;
    bool linesReadOnly = false;
};

// The read-only rules of a document, for the current row of its table:
//   - an order with status "Faktura" (invoiced) locks its header and its lines;
//   - an invoice is edited only while "Ikke fakturert": any other status locks both;
//   - without the write right on the document's table the header is read-only;
//   - without the write right on "items" the lines are read-only.
DocumentLock LockOf(crm::DocumentKind kind);

}  // namespace sales
