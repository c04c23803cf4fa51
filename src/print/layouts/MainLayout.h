#pragma once

#include <QString>
#include <functional>

#include "crm/DocumentCompany.h"
#include "db/Decimal.h"
#include "print/layouts/Chapters.h"
#include "print/layouts/InfoRows.h"
#include "print/layouts/LineTable.h"
#include "print/layouts/TotalsBox.h"
#include "sales/DocumentTotals.h"

namespace db {
class Dataset;
}

namespace layouts {

// One of the four main documents (order, offer, purchase order, invoice) as its layout
// prints it: they share one page structure and differ in these choices.
struct MainDocument {
    crm::DocumentKind kind = crm::DocumentKind::Order;
    InfoOf info = InfoOf::Order;
    QString title;
    bool printOrder = true;  // the lines by "mark,productcode,producttext"
    InfoChoices infoChoices;
    LineTableOptions table;
    ChapterOptions chapters;
    // The totals box, when the document prints one.
    std::function<TotalsBox(const sales::DocumentTotals&)> totals;
    // What follows the note, and the rows it takes.
    std::function<void()> afterNote;
    int afterNoteRows = 0;
};

// The run of a main layout on the current row of the kind's table: the letterhead, the
// information block, the lines in chapters, the note, what follows it and the totals box;
// a new page with the letterhead and the line titles wherever the page is full. The
// options used once are cleared at the end.
void RunMainLayout(const MainDocument& document);

// The sales totals box of the current row of `document` from its lines' totals: the locked
// price stands for the lines' total when the price is locked (a purchase order's total is its
// cost); `fee` is added to the total (the invoice's reminder fees).
TotalsBox SalesTotalsBox(crm::DocumentKind kind, const db::Dataset& document,
                         const sales::DocumentTotals& totals, bool costPrices,
                         const db::Decimal& fee = db::Decimal());

// Whether the current row of `document` has its price locked (`pricelock` 1).
bool PriceLockedOf(const db::Dataset& document);

}  // namespace layouts
