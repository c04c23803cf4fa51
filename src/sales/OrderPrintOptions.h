#pragma once

#include <QString>

namespace sales {

// What the order print dialogs hand to the order and delivery layouts, and the settings
// they keep between prints.

// The choices of the order print dialog ("Ordreutskrift").
struct OrderPrintChoices {
    QString heading = QStringLiteral("ORDRE");  // "Ordreoverskrift:"
    bool showPrices = true;                     // "Vis priser"
    bool costPrices = false;                    // "Kostpriser"
    bool skipNoPrice = false;                   // "Ikke skriv ut varer uten pris"
    bool alwaysChapterHeading = false;          // "Skriv alltid overskrift i kapittel"
    bool ownSort = false;                       // "Bruk valgt sortering"
    bool translate = false;                     // "Bruk språkoversetting"
    bool printDetails = false;                  // "Skriv detaljer"
    bool largeFont = false;                     // "Bruk stor listefont"
};

// The order layout's options.
struct OrderPrintOptions {
    QString printTitle;  // "O<ordernumber>": the PDF is named after it
    QString orderTitle;  // the heading, with " KOSTPRIS" for cost prices
    bool showPrices = true;
    bool priceLocked = false;
    bool costPrices = false;
    bool skipNoPrice = false;
    bool alwaysChapterHeading = false;
    bool ownSort = false;
    bool translate = false;
    bool printDetails = false;
    int fontSize = 8;
};

// The layout's options from the dialog's choices and the order: prices are hidden for a
// fixed-price order unless cost prices are printed.
OrderPrintOptions OrderPrintOptionsOf(const OrderPrintChoices& choices, const QString& orderNumber,
                                      bool priceLock);

// The heading an order's print starts with: "KREDITORDRE" for a credit order, else the
// one chosen last.
QString DefaultOrderHeading(const QString& status, const QString& lastHeading);

// The line choice of the delivery print ("OrderDeliveryPrintType").
enum class DeliveryLines { All = 0, Section = 1, Current = 2 };

// The choices of the delivery print dialog ("Ordrelevering").
struct OrderDeliveryChoices {
    bool pickList = false;  // "PLUKKLISTE" instead of "PAKKSEDDEL"
    bool largeFont = false;
    bool skipNoPrice = false;
    DeliveryLines lines = DeliveryLines::All;
};

// The packing-list and pick-list layout's options.
struct OrderDeliveryOptions {
    QString printTitle;     // "OP<ordernumber>" or "OPL<ordernumber>"
    QString deliveryTitle;  // "PAKKSEDDEL" or "PLUKKLISTE"
    bool skipNoPrice = false;
    int fontSize = 8;
    DeliveryLines lines = DeliveryLines::All;
};

OrderDeliveryOptions OrderDeliveryOptionsOf(const OrderDeliveryChoices& choices,
                                            const QString& orderNumber);

// The settings of the current configuration section the dialogs keep: "ShowPriceInOrder",
// "OrderNoPriceNoPrint" (yes/no), "Salgutskrift_Or_FontSize" (9 or 10 with the large font,
// else 8) and "OrderDeliveryPrintType" (0, 1, 2). Reading fills what the settings hold and
// leaves the rest.
void ReadOrderPrintSettings(OrderPrintChoices& choices);
void WriteOrderPrintSettings(const OrderPrintChoices& choices);
void ReadOrderDeliverySettings(OrderDeliveryChoices& choices);
void WriteOrderDeliverySettings(const OrderDeliveryChoices& choices);

}  // namespace sales
