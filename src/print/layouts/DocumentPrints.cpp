/*
 * Sets the shared layout options, the job title and the engine's layout for a document print
 * command before the run. Each Prepare function writes into the single SalesLayoutOptions object,
 * so a field it does not set keeps the value the previous print left. Use writes the font size to
 * the ini under kFontSizeKey, then sets the title and the layout routine. The layout reads the
 * options back when it runs.
 */
#include "print/layouts/DocumentPrints.h"

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "print/PrintEngine.h"
#include "print/layouts/SalesLayouts.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace sales;
using namespace print;

namespace layouts {

namespace {
const QString kFontSizeKey = QStringLiteral("Salgutskrift_Or_FontSize");

// The font size goes to the ini file rather than to the engine, so the layout reads it from there
// during the run.
void Use(const QString& title, LayoutRoutine layout, int fontSize) {
    Ctx().config().WriteIniInteger(kFontSizeKey, fontSize);
    Engine().SetPrintTitle(title);
    Engine().SetLayout(std::move(layout));
}

// The order and the offer copy every price and line choice from the dialog. removePrefix and
// reminderMode are reset so that a previous purchase order or reminder does not carry over.
SalesLayoutOptions& SalesOptions(const OrderPrintOptions& o) {
    SalesLayoutOptions& options = LayoutOptions();
    options.showPrices = o.showPrices;
    options.costPrices = o.costPrices;
    options.priceLocked = o.priceLocked;
    options.skipNoPrice = o.skipNoPrice;
    options.alwaysChapterHeading = o.alwaysChapterHeading;
    options.ownSort = o.ownSort;
    options.printDetails = o.printDetails;
    options.removePrefix = false;
    options.reminderMode = false;
    return options;
}
}  // namespace

void PrepareOrderPrint(const OrderPrintOptions& o) {
    // Only orderTitle is set here. offerTitle keeps whatever an earlier offer print left.
    SalesOptions(o).orderTitle = o.orderTitle;
    Use(o.printTitle, OrderLayout, o.fontSize);
    Engine().SetTranslationChoice(o.translate);
}

void PrepareOfferPrint(const OrderPrintOptions& o) {
    SalesOptions(o).offerTitle = o.orderTitle;
    Use(o.printTitle, OfferLayout, o.fontSize);
    Engine().SetTranslationChoice(o.translate);
}

// The delivery print sets only its title and skipNoPrice. The line choice is written to the ini,
// where DeliveryLayout reads it back as OrderDeliveryPrintType.
void PrepareDeliveryPrint(const OrderDeliveryOptions& o) {
    SalesLayoutOptions& options = LayoutOptions();
    options.deliveryTitle = o.deliveryTitle;
    options.skipNoPrice = o.skipNoPrice;
    Ctx().config().WriteIniInteger(QStringLiteral("OrderDeliveryPrintType"),
                                   static_cast<int>(o.lines));
    Use(o.printTitle, DeliveryLayout, o.fontSize);
}

void PreparePurchaseOrderPrint(const PurchasePrintOptions& o) {
    SalesLayoutOptions& options = LayoutOptions();
    options.showPrices = o.showPrices;
    // The purchase order always runs with cost prices, whatever the dialog shows.
    options.costPrices = true;
    options.priceLocked = o.priceLocked;
    options.skipNoPrice = o.skipNoPrice;
    options.alwaysChapterHeading = false;
    options.ownSort = false;
    options.printDetails = false;
    options.removePrefix = o.removePrefix;
    options.reminderMode = false;
    options.poTitle = o.poTitle;
    Use(o.printTitle, PurchaseOrderLayout, o.fontSize);
}

void PrepareInvoicePrint(bool reminder) {
    const Table& invoices = DM().InvoiceTable();
    // The lock is read from the invoice table's current row. Only the value 1 locks the price and
    // hides prices.
    const bool locked = invoices.AsInteger(QStringLiteral("pricelock")) == 1;
    SalesLayoutOptions& options = LayoutOptions();
    options.showPrices = !locked;
    options.costPrices = false;
    options.priceLocked = locked;
    // The invoice prints every line and its chapter headings.
    options.skipNoPrice = false;
    options.alwaysChapterHeading = false;
    options.ownSort = false;
    options.printDetails = false;
    options.removePrefix = false;
    options.reminderMode = reminder;
    const QString number = invoices.AsString(QStringLiteral("ordernumber"));
    // For ordernumber "1234", the job title is "F1234", or "F1234_PURRING" for a reminder. The
    // font size is fixed at 8.
    Use(QStringLiteral("F") + number + (reminder ? QStringLiteral("_PURRING") : QString()),
        InvoiceLayout, 8);
}

}  // namespace layouts
