#pragma once

#include <QString>

#include "crm/DocumentCompany.h"
#include "db/Decimal.h"
#include "frame/Result.h"

namespace db {
class Table;
}

namespace sales {

// The status summary of a document list ("Ordrestatus", "Tilbudstatus", "Fakturastatus",
// "Innkjøpsstatus") over the documents the list shows.
struct DocumentSummary {
    int count = 0;
    db::Decimal total;         // ordertotal (a purchase order's ordercost), without VAT
    db::Decimal totalWithVat;  // total + orderVAT
    db::Decimal profit;
    QString noun = QStringLiteral("ordrer");  // "ordrer", "tilbud", "fakturaer", "bestillinger"

    // "Sum " + count + " " + noun + ":"
    QString CountText() const;
    // The profit as a percentage of the total without VAT, two decimals.
    db::Decimal ProfitPercent() const;
};
using OrderSummary = DocumentSummary;

// `profit` as a percentage of `total` rounded to `places`; 0 when the total is not above 0 (the
// document windows show one decimal, the summary two).
db::Decimal ProfitPercent(const db::Decimal& profit, const db::Decimal& total, int places);

// Sums the documents of `kind` its table shows (its filter) on the server, exactly.
frame::Result<DocumentSummary> SummarizeDocuments(crm::DocumentKind kind);
frame::Result<DocumentSummary> SummarizeDocuments(crm::DocumentKind kind, db::Table& documents);
// The same for orders.
frame::Result<DocumentSummary> SummarizeOrders(db::Table& orders);

}  // namespace sales
