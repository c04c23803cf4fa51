// The order and the offer: one page structure with their own information rows; the order's
// chapters ignore the case of their marks.
#include <QDate>

#include "crm/DocumentCompany.h"
#include "db/Table.h"
#include "print/layouts/MainLayout.h"
#include "print/layouts/SalesLayouts.h"

using crm::DocumentKind;

namespace layouts {

namespace {

void RunSalesDocument(DocumentKind kind, InfoOf info, const QString& title, bool ignoreCase) {
    const SalesLayoutOptions& o = LayoutOptions();
    const db::Table& table = crm::DocumentTableOf(kind);
    const bool locked = PriceLockedOf(table);
    // A fixed price hides the prices unless cost prices are printed.
    const bool showPrices = o.showPrices && (!locked || o.costPrices);
    MainDocument d;
    d.kind = kind;
    d.info = info;
    d.title = title;
    d.printOrder = !o.ownSort;
    d.infoChoices = {title, showPrices, false, QDate::currentDate()};
    d.table = {showPrices ? LineColumns::Prices : LineColumns::NoPrices,
               o.costPrices,
               o.skipNoPrice,
               o.printDetails,
               false,
               false};
    d.chapters = {ignoreCase, showPrices, o.costPrices, o.skipNoPrice, o.alwaysChapterHeading,
                  false};
    if (showPrices || locked)
        d.totals = [&table, kind, cost = o.costPrices](const sales::DocumentTotals& totals) {
            return SalesTotalsBox(kind, table, totals, cost);
        };
    RunMainLayout(d);
}

}  // namespace

void OrderLayout() {
    RunSalesDocument(DocumentKind::Order, InfoOf::Order, LayoutOptions().orderTitle, true);
}

void OfferLayout() {
    RunSalesDocument(DocumentKind::Offer, InfoOf::Offer, LayoutOptions().offerTitle, false);
}

}  // namespace layouts
