// The offer print dialog's options and the settings it keeps.
#include "sales/OfferPrintOptions.h"

#include <QStringList>

#include "frame/AppContext.h"

using namespace frame;

namespace sales {

namespace {
// The offer's own setting, read and written after the order print settings the offer dialog
// shares.
const QString kWeeksOrDays = QStringLiteral("UseDayWeekConvert");
}

const QStringList& OfferHeadings() {
    // Built once on first call; the first heading is the one OfferPrintChoices starts with.
    static const QStringList headings = {QStringLiteral("TILBUD"),
                                         QStringLiteral("Foreløbig tilbud"),
                                         QStringLiteral("Kostnadsoverslag")};
    return headings;
}

OrderPrintOptions OfferPrintOptionsOf(const OfferPrintChoices& choices, const QString& offerNumber,
                                      bool priceLock) {
    // Takes every option from the order layout and replaces only the title, so offer "1042" prints
    // as "T1042".
    OrderPrintOptions o = OrderPrintOptionsOf(choices, offerNumber, priceLock);
    o.printTitle = QStringLiteral("T") + offerNumber;
    return o;
}

void ReadOfferPrintSettings(OfferPrintChoices& choices) {
    // Order settings first, so the offer's choices keep the shared fields and add only the
    // weeks-or-days flag.
    ReadOrderPrintSettings(choices);
    choices.weeksOrDays = Ctx().config().ReadIniBool(kWeeksOrDays);
}

void WriteOfferPrintSettings(const OfferPrintChoices& choices) {
    // Writes in the same order as ReadOfferPrintSettings reads.
    WriteOrderPrintSettings(choices);
    Ctx().config().WriteIniBool(kWeeksOrDays, choices.weeksOrDays);
}

}  // namespace sales
