#pragma once

#include <QString>

namespace sales {

// What the purchase order print dialog ("Utskrift innkjøp") hands to the purchase order layout,
// and the settings it keeps between prints.

inline const QString kPoHeadingOrder = QStringLiteral("BESTILLING");
inline const QString kPoHeadingPriceRequest = QStringLiteral("PRISFORESPØRSEL");

// The dialog's choices.
struct PurchasePrintChoices {
    QString heading = kPoHeadingOrder;  // "Innkjøpoverskrift:"
    bool showPrices = false;            // "Vis priser"
    bool removePrefix = false;          // "Fjern prefiks i varenummer"
    bool largeFont = false;             // "Bruk stor listefont"
    bool confirmMail = false;           // "Ta med på bestilling"
    QString confirmAddress;             // "Epost for ordrebekreftelse:"
};

// The layout's options.
struct PurchasePrintOptions {
    QString printTitle;  // "B<ordernumber>": the PDF is named after it
    QString poTitle;     // the heading
    bool showPrices = false;
    bool priceLocked = false;
    bool removePrefix = false;
    bool skipNoPrice = false;
    int fontSize = 8;
};

// The layout's options from the dialog's choices and the purchase order: a fixed-price
// purchase order never shows its prices.
PurchasePrintOptions PurchasePrintOptionsOf(const PurchasePrintChoices& choices,
                                            const QString& orderNumber, bool priceLock);

// The settings of the current configuration section: "ShowPriceInPO", "RMprefixPO",
// "Salgutskrift_Or_FontSize" (9 with the large font, else 8), "UseOrderConfirmMail" and
// "OrderConfirmMail". The heading is not stored.
void ReadPurchasePrintSettings(PurchasePrintChoices& choices);
void WritePurchasePrintSettings(const PurchasePrintChoices& choices);

}  // namespace sales
