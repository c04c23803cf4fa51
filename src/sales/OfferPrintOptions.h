#pragma once

#include <QString>

#include "sales/OrderPrintOptions.h"

namespace sales {

// The offer print dialog ("Utskrift av tilbud"): the order layout's choices with the offer's
// headings, and "Bruk uker eller dager" (the delivery time in weeks or days).
struct OfferPrintChoices : OrderPrintChoices {
    OfferPrintChoices() { heading = QStringLiteral("TILBUD"); }
    bool weeksOrDays = false;  // "Bruk uker eller dager" ("UseDayWeekConvert")
};

// The headings of "Tilbudoverskrift:".
const QStringList& OfferHeadings();

// The offer layout's options: as the order's ("Vis enhetpriser" is `showPrices`, "Skriv ut
// varelinje 2" `printDetails`), titled "T<ordernumber>".
OrderPrintOptions OfferPrintOptionsOf(const OfferPrintChoices& choices, const QString& offerNumber,
                                      bool priceLock);

// The settings the dialog keeps: those of the order print ("ShowPriceInOrder",
// "OrderNoPriceNoPrint", "Salgutskrift_Or_FontSize") and "UseDayWeekConvert".
void ReadOfferPrintSettings(OfferPrintChoices& choices);
void WriteOfferPrintSettings(const OfferPrintChoices& choices);

}  // namespace sales
