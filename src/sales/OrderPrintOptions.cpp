// The order print dialogs' options and the settings they keep.
#include "sales/OrderPrintOptions.h"

#include "frame/AppContext.h"

using namespace frame;

namespace sales {

namespace {
// The font key is shared by the order and delivery dialogs, and each writes its own large size
// under it: 9 for the order dialog, 10 for the delivery dialog.
const QString kShowPrice = QStringLiteral("ShowPriceInOrder");
const QString kNoPriceNoPrint = QStringLiteral("OrderNoPriceNoPrint");
const QString kFontSize = QStringLiteral("Salgutskrift_Or_FontSize");
const QString kDeliveryType = QStringLiteral("OrderDeliveryPrintType");
constexpr int kSmallFont = 8;

// Any stored size above 8 counts as large. A 10 written by the delivery dialog therefore also
// turns on the order dialog's large font, and the reverse holds too.
bool LargeFontSet() { return Ctx().config().ReadIniInteger(kFontSize) > kSmallFont; }
}  // namespace

OrderPrintOptions OrderPrintOptionsOf(const OrderPrintChoices& choices, const QString& orderNumber,
                                      bool priceLock) {
    OrderPrintOptions o;
    // Order number 1234 with heading ORDRE and cost prices gives printTitle "O1234" and orderTitle
    // "ORDRE KOSTPRIS".
    o.printTitle = QStringLiteral("O") + orderNumber;
    o.orderTitle = choices.heading + (choices.costPrices ? QStringLiteral(" KOSTPRIS") : QString());
    // On a price-locked order, prices show only with cost prices. For example, showPrices true,
    // priceLock true and costPrices false gives false.
    o.showPrices = choices.showPrices && (!priceLock || choices.costPrices);
    o.priceLocked = priceLock;
    o.costPrices = choices.costPrices;
    o.skipNoPrice = choices.skipNoPrice;
    o.alwaysChapterHeading = choices.alwaysChapterHeading;
    o.ownSort = choices.ownSort;
    o.translate = choices.translate;
    o.printDetails = choices.printDetails;
    // The order layout's large font is 9, while the delivery layout uses 10.
    o.fontSize = choices.largeFont ? 9 : kSmallFont;
    return o;
}

QString DefaultOrderHeading(const QString& status, const QString& lastHeading) {
    // A credit order always gets KREDITORDRE. An empty or KREDITORDRE last heading falls back to
    // ORDRE, so the credit heading does not carry over to the next ordinary order.
    if (status == u"Kreditordre") return QStringLiteral("KREDITORDRE");
    if (lastHeading.isEmpty() || lastHeading == u"KREDITORDRE") return QStringLiteral("ORDRE");
    return lastHeading;
}

OrderDeliveryOptions OrderDeliveryOptionsOf(const OrderDeliveryChoices& choices,
                                            const QString& orderNumber) {
    OrderDeliveryOptions o;
    o.deliveryTitle =
        choices.pickList ? QStringLiteral("PLUKKLISTE") : QStringLiteral("PAKKSEDDEL");
    // A pick list for order 1234 is titled "OPL1234", a packing slip "OP1234".
    o.printTitle = (choices.pickList ? QStringLiteral("OPL") : QStringLiteral("OP")) + orderNumber;
    o.skipNoPrice = choices.skipNoPrice;
    o.fontSize = choices.largeFont ? 10 : kSmallFont;
    o.lines = choices.lines;
    return o;
}

void ReadOrderPrintSettings(OrderPrintChoices& choices) {
    ConfigStore& c = Ctx().config();
    choices.showPrices = c.ReadIniBool(kShowPrice);
    choices.skipNoPrice = c.ReadIniBool(kNoPriceNoPrint);
    // Only showPrices, skipNoPrice and largeFont are overwritten; the heading and the other
    // choices keep their values.
    choices.largeFont = LargeFontSet();
}

void WriteOrderPrintSettings(const OrderPrintChoices& choices) {
    ConfigStore& c = Ctx().config();
    c.WriteIniBool(kShowPrice, choices.showPrices);
    c.WriteIniBool(kNoPriceNoPrint, choices.skipNoPrice);
    c.WriteIniInteger(kFontSize, choices.largeFont ? 9 : kSmallFont);
}

void ReadOrderDeliverySettings(OrderDeliveryChoices& choices) {
    ConfigStore& c = Ctx().config();
    choices.skipNoPrice = c.ReadIniBool(kNoPriceNoPrint);
    choices.largeFont = LargeFontSet();
    const int type = c.ReadIniInteger(kDeliveryType);
    // Only 0 to 2 map onto DeliveryLines; any other stored value, such as 5, gives All.
    choices.lines = type >= 0 && type <= 2 ? static_cast<DeliveryLines>(type) : DeliveryLines::All;
}

void WriteOrderDeliverySettings(const OrderDeliveryChoices& choices) {
    ConfigStore& c = Ctx().config();
    c.WriteIniBool(kNoPriceNoPrint, choices.skipNoPrice);
    c.WriteIniInteger(kFontSize, choices.largeFont ? 10 : kSmallFont);
    c.WriteIniInteger(kDeliveryType, static_cast<int>(choices.lines));
}

}  // namespace sales
