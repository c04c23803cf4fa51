/*
 * Maps document kinds to their items column and their open-document id, and shows a document's
 * lines. ShowDocumentLines writes the filter into LineState, opens the look-up queries and
 * rebuilds ItemsQuery through RequeryItems. ShowOpenDocumentLines does the same for the first kind
 * with an open id.
 */
#include "sales/ItemsView.h"

#include "data/DataModule.h"
#include "sales/SalesModule.h"

using namespace db;
using namespace data;
using namespace crm;

namespace sales {

QString DocumentIdColumn(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Order:
            return QStringLiteral("orderid");
        case DocumentKind::PurchaseOrder:
            return QStringLiteral("poid");
        case DocumentKind::Offer:
            return QStringLiteral("offerid");
        case DocumentKind::Invoice:
            return QStringLiteral("invoiceid");
    }
    // Reached only for a value outside the four kinds; it falls back to the order column.
    return QStringLiteral("orderid");
}

// Returns a reference, so callers can set the id as well as read it.
int& OpenDocumentIdOf(OpenDocumentIds& open, DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Order:
            return open.orderId;
        case DocumentKind::PurchaseOrder:
            return open.poId;
        case DocumentKind::Offer:
            return open.offerId;
        case DocumentKind::Invoice:
            return open.invoiceId;
    }
    return open.orderId;
}

int OpenDocumentId(DocumentKind kind) { return OpenDocumentIdOf(DM().OpenDocuments(), kind); }

std::optional<DocumentKind> FirstOpenDocument() {
    // Kinds are tried in this fixed order, and the first one whose open id is above 0 wins.
    for (DocumentKind kind : {DocumentKind::Order, DocumentKind::PurchaseOrder, DocumentKind::Offer,
                              DocumentKind::Invoice})
        if (OpenDocumentId(kind) > 0) return kind;
    return std::nullopt;
}

bool RequeryItems() {
    const LineState& state = Sales().lines();
    Query& items = DM().ItemsQuery();
    // The select is rebuilt from LineState, so a condition or order set there takes effect here.
    items.SetSql(DM().BuildSelect(QStringLiteral("*"), QStringLiteral("items"), QString(),
                                  QString(), state.itemsCondition, QString(), state.itemsOrder));
    if (items.Open()) return true;
    // A failed open closes the query, leaving it inactive.
    items.Close();
    return false;
}

bool ShowDocumentLines(DocumentKind kind, int id) {
    Sales().lines().itemsCondition =
        id < 1 ? QStringLiteral("id<1")
               : DocumentIdColumn(kind) + QLatin1Char('=') + QString::number(id);
    for (Lookup l : {Lookup::Orders, Lookup::Purchases, Lookup::Offers, Lookup::Invoices,
                     Lookup::Projects, Lookup::Subprojects})
        if (Query& q = DM().LookupQuery(l); !q.IsActive()) static_cast<void>(q.Open());
    return RequeryItems();
}

std::optional<DocumentKind> ShowOpenDocumentLines() {
    const std::optional<DocumentKind> kind = FirstOpenDocument();
    // Returns no kind when none is open or when its lines cannot be shown.
    if (!kind || !ShowDocumentLines(*kind, OpenDocumentId(*kind))) return std::nullopt;
    return kind;
}

}  // namespace sales
