#pragma once

#include <QDate>
#include <QString>

#include "db/Decimal.h"

namespace layouts {

// Which lines the packing list and pick list print ("OrderDeliveryPrintType").
enum class DeliveryLineChoice { All = 0, Section = 1, Current = 2 };

// The sales layouts' options: set by the print windows before a run, read by the layouts.
// ReminderMode, AlwaysChapterHeading, OwnSort, PrintDetails and RemovePrefix return to off
// at the end of the layouts that use them.
struct SalesLayoutOptions {
    bool showPrices = true;
    bool costPrices = false;
    bool priceLocked = false;
    bool skipNoPrice = false;
    bool alwaysChapterHeading = false;
    bool ownSort = false;
    bool printDetails = false;
    bool removePrefix = false;
    bool reminderMode = false;
    QString orderTitle = QStringLiteral("ORDRE");
    QString offerTitle = QStringLiteral("TILBUD");
    QString poTitle = QStringLiteral("BESTILLING");
    QString deliveryTitle = QStringLiteral("PAKKSEDDEL");
    // The sale's receipt number on the receipt.
    QString receiptNumber;
};
// The program's options (one set, like the engine's state).
SalesLayoutOptions& LayoutOptions();

// The layouts, each drawing the current document of the data module's table through the
// print engine; set one as the engine's Layout.
void OrderLayout();
void DeliveryLayout();
void OfferLayout();
void PurchaseOrderLayout();
void InvoiceLayout();
void ReceiptLayout();

// The invoice's title: "PURRING" in reminder mode, "KREDITNOTA" for status "Kreditnota" or
// "Kreditert", else "FAKTURA".
QString InvoiceTitle(const QString& status, bool reminderMode);
// The reminder fee: "PurreGebyr", or 62 when that is 0 or missing.
db::Decimal ReminderFee();
// The offer's delivery time in words ("UseDayWeekConvert"), else the date.
QString DeliveryTimeText(const QDate& date, const QDate& today);

}  // namespace layouts
