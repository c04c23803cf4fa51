// The purchase order: cost prices on every line, the lines always in print order, and the
// address for the vendor's order confirmation after the note.
#include "crm/DocumentCompany.h"
#include "db/Table.h"
#include "print/PrintEngine.h"
#include "print/layouts/LayoutSettings.h"
#include "print/layouts/MainLayout.h"
#include "print/layouts/SalesLayouts.h"
#include "print/layouts/TextFit.h"

using crm::DocumentKind;
using print::Engine;

namespace layouts {

namespace {
constexpr int kConfirmColumn = 20;
}

void PurchaseOrderLayout() {
    const SalesLayoutOptions& o = LayoutOptions();
    const db::Table& table = crm::DocumentTableOf(DocumentKind::PurchaseOrder);
    const bool locked = PriceLockedOf(table);
    const bool showPrices = o.showPrices && !locked;
    MainDocument d;
    d.kind = DocumentKind::PurchaseOrder;
    d.info = InfoOf::PurchaseOrder;
    d.title = o.poTitle;
    d.infoChoices = {o.poTitle, showPrices, false, QDate()};
    d.table = {showPrices ? LineColumns::Prices : LineColumns::NoPrices,
               true,
               false,
               false,
               o.removePrefix,
               false};
    // The vendor sees what the chapter costs us, never our sales price or profit.
    d.chapters = {false, showPrices, true, false, false, true};
    if (showPrices || locked)
        d.totals = [&table](const sales::DocumentTotals& totals) {
            return SalesTotalsBox(DocumentKind::PurchaseOrder, table, totals, false);
        };
    if (SettingOn(QStringLiteral("UseOrderConfirmMail"))) {
        d.afterNoteRows = 3;
        d.afterNote = [] {
            Engine().NextLine(2);
            PrintWrapped(kConfirmColumn,
                         QStringLiteral("Ordrebekreftelse sendes til ") +
                             Setting(QStringLiteral("OrderConfirmMail")),
                         Engine().RightPx());
        };
    }
    RunMainLayout(d);
}

}  // namespace layouts
