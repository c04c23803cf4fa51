#pragma once

#include <QDate>
#include <vector>

#include "print/layouts/InformationBlock.h"

namespace db {
class Dataset;
}

namespace layouts {

// Which document's information rows.
enum class InfoOf { Order, Offer, PurchaseOrder, Invoice, Delivery };

// What else decides the rows besides the document.
struct InfoChoices {
    QString title;  // the order's: "ORDREBEKREFTELSE" leaves out the start date
    bool showPrices = true;
    bool reminderMode = false;
    QDate today;  // for the offer's delivery time in words
};

// The head of the current row of `document`: its company, delivery address, subject and the
// information rows of its kind.
InformationBlock InformationOf(InfoOf of, const db::Dataset& document, const InfoChoices& choices);

}  // namespace layouts
