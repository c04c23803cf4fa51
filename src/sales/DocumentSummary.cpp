/*
 * Gathers the figures for a document list's status line from the server and formats them.
 * SummarizeDocuments runs one aggregate query over the rows the table's own FROM/WHERE selects,
 * using ordercost for purchase orders and ordertotal for other kinds. It sets the noun that both
 * the error text and CountText use, then parses the four result columns into a DocumentSummary.
 * The one-argument overload and SummarizeOrders only choose the table or the kind and delegate to
 * it.
 */
#include "sales/DocumentSummary.h"

#include "db/Connection.h"
#include "db/Table.h"

using namespace frame;
using namespace db;

namespace sales {

QString DocumentSummary::CountText() const {
    // For count 3 and noun "tilbud" this gives "Sum 3 tilbud:".
    return QStringLiteral("Sum ") + QString::number(count) + QLatin1Char(' ') + noun +
           QLatin1Char(':');
}

Decimal DocumentSummary::ProfitPercent() const { return sales::ProfitPercent(profit, total, 2); }

Decimal ProfitPercent(const Decimal& profit, const Decimal& total, int places) {
    // A total of zero or below gives 0 instead of dividing by it. Otherwise the product keeps two
    // extra places before the division: profit 25 and total 200 at 2 places give 2500 / 200 =
    // 12.50.
    if (!(total > Decimal())) return Decimal().Round(places);
    return Decimal::Divide(Decimal::Multiply(profit, Decimal::FromInteger(100), places + 2), total,
                           places);
}

Result<DocumentSummary> SummarizeDocuments(crm::DocumentKind kind, Table& documents) {
    const bool purchase = kind == crm::DocumentKind::PurchaseOrder;
    const QString total = purchase ? QStringLiteral("ordercost") : QStringLiteral("ordertotal");
    // Each IFNULL makes an empty selection sum to 0 rather than NULL. The inner IFNULLs count a
    // row without VAT or amount as 0, so it still adds to the VAT-inclusive sum.
    const QueryResult r = documents.connection().Query(
        QStringLiteral("SELECT COUNT(*), IFNULL(SUM(") + total +
        QStringLiteral("),0), IFNULL(SUM(IFNULL(") + total +
        QStringLiteral(",0)+IFNULL(orderVAT,0)),0), IFNULL(SUM(profit),0)") +
        documents.FromWhere(QString()));
    DocumentSummary s;
    // Order keeps the struct's default noun.
    switch (kind) {
        case crm::DocumentKind::Order:
            break;
        case crm::DocumentKind::Offer:
            s.noun = QStringLiteral("tilbud");
            break;
        case crm::DocumentKind::Invoice:
            s.noun = QStringLiteral("fakturaer");
            break;
        case crm::DocumentKind::PurchaseOrder:
            s.noun = QStringLiteral("bestillinger");
            break;
    }
    // The noun is set before this check so that the error names the kind being summed.
    if (!r) return r.error().In(QStringLiteral("Kan ikke summere ") + s.noun + QLatin1Char(':'));
    // Row 0 holds the columns in SELECT order: count, total, total with VAT, profit.
    s.count = r.Text(0, 0).toInt();
    s.total = Decimal::FromText(r.Text(0, 1), 2);
    s.totalWithVat = Decimal::FromText(r.Text(0, 2), 2);
    s.profit = Decimal::FromText(r.Text(0, 3), 2);
    return s;
}

Result<DocumentSummary> SummarizeDocuments(crm::DocumentKind kind) {
    return SummarizeDocuments(kind, crm::DocumentTableOf(kind));
}

Result<DocumentSummary> SummarizeOrders(Table& orders) {
    return SummarizeDocuments(crm::DocumentKind::Order, orders);
}

}  // namespace sales
