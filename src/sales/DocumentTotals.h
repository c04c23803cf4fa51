#pragma once

#include <map>

#include "crm/DocumentCompany.h"
#include "db/Decimal.h"
#include "frame/Result.h"
#include "sales/LineAmounts.h"

namespace db {
class Dataset;
}

namespace sales {

// A document's totals from its lines. VAT is worked out per rate: the bases of one rate
// (the line sums, or for a purchase order the cost sums) added, times the rate, rounded to
// two places; the rates' amounts added.
struct DocumentTotals {
    db::Decimal total;                      // ordertotal: the line sums
    db::Decimal cost;                       // ordercost: the cost sums
    db::Decimal vat;                        // orderVAT
    db::Decimal profit;                     // total - cost, or lockedprice - cost for a fixed price
    db::Decimal weight;                     // itemcount * weight of every line, kg
    std::map<int, db::Decimal> baseByRate;  // by rate in percent
    std::map<int, db::Decimal> vatByRate;

    // One line, with the sums it stores (or will store once posted).
    void AddLine(crm::DocumentKind kind, const LineSums& sums, const db::Decimal& itemcount,
                 const db::Decimal& unitWeight, int vatCode);
    // The VAT and profit once every line is in; a fixed price takes the VAT of the
    // document's code on the locked price.
    void Finish(bool priceLock, const db::Decimal& lockedPrice, int documentVatCode);
};

// The totals of the lines `lines` shows (the cursor comes back to where it was) for the
// current row of `document`, for display.
DocumentTotals ComputeTotals(crm::DocumentKind kind, db::Dataset& lines,
                             const db::Dataset& document);

// Recomputes the totals of the current row of the kind's document table from its own lines:
// ItemsQuery is first restricted to "<kind>id=<id>" and run. Lines whose copied document
// values (project, subproject, asset, job, customer) or sums differ are posted again; a line
// that also belongs to another document takes none of this document's values (only its sums
// are put right), and a locked line (LockedLineCondition) is not written at all. Then
// ordertotal, ordercost, orderVAT, profit and weight of the document are set and posted. A
// document without lines gets totals 0 (profit and VAT of a fixed price still follow the
// locked price). All in one transaction unless the caller holds one; a failure rolls back
// the transaction this call began and is returned (not shown). A document not yet saved,
// or a user who may not write the lines, changes nothing.
frame::Status UpdateDocumentTotals(crm::DocumentKind kind);

}  // namespace sales
