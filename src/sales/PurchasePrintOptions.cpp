/*
 * Turns the purchase print dialog's choices into the layout's options, and reads and writes those
 * choices in the configuration through Ctx().config(). skipNoPrice is never set here and stays
 * false.
 */
#include "sales/PurchasePrintOptions.h"

#include "frame/AppContext.h"

using namespace frame;

namespace sales {

namespace {
const QString kShowPrice = QStringLiteral("ShowPriceInPO");
const QString kRemovePrefix = QStringLiteral("RMprefixPO");
const QString kFontSize = QStringLiteral("Salgutskrift_Or_FontSize");
const QString kUseConfirmMail = QStringLiteral("UseOrderConfirmMail");
const QString kConfirmMail = QStringLiteral("OrderConfirmMail");
constexpr int kSmallFont = 8;
constexpr int kLargeFont = 9;
}  // namespace

PurchasePrintOptions PurchasePrintOptionsOf(const PurchasePrintChoices& choices,
                                            const QString& orderNumber, bool priceLock) {
    PurchasePrintOptions o;
    // Order number "1234" gives the title "B1234".
    o.printTitle = QStringLiteral("B") + orderNumber;
    o.poTitle = choices.heading;
    // A price lock overrides "Vis priser", and priceLocked passes the lock on to the layout.
    o.showPrices = choices.showPrices && !priceLock;
    o.priceLocked = priceLock;
    o.removePrefix = choices.removePrefix;
    o.fontSize = choices.largeFont ? kLargeFont : kSmallFont;
    return o;
}

void ReadPurchasePrintSettings(PurchasePrintChoices& choices) {
    ConfigStore& c = Ctx().config();
    choices.showPrices = c.ReadIniBool(kShowPrice);
    choices.removePrefix = c.ReadIniBool(kRemovePrefix);
    // Any stored size above 8 reads as the large font, so 9 does, and so does a hand-edited 12. A
    // stored 8 or less reads as small.
    choices.largeFont = c.ReadIniInteger(kFontSize) > kSmallFont;
    choices.confirmMail = c.ReadIniBool(kUseConfirmMail);
    choices.confirmAddress = c.ReadIniString(kConfirmMail);
}

void WritePurchasePrintSettings(const PurchasePrintChoices& choices) {
    ConfigStore& c = Ctx().config();
    c.WriteIniBool(kShowPrice, choices.showPrices);
    c.WriteIniBool(kRemovePrefix, choices.removePrefix);
    c.WriteIniInteger(kFontSize, choices.largeFont ? kLargeFont : kSmallFont);
    c.WriteIniBool(kUseConfirmMail, choices.confirmMail);
    // The address is trimmed only when it is written.
    c.WriteIniString(kConfirmMail, choices.confirmAddress.trimmed());
}

}  // namespace sales
