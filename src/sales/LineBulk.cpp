/*
 * Bulk commands over the item lines of the open document. Each public command first checks for an
 * open document and asks its question. It then goes through EditEveryLine or ForEveryLine into
 * ForEveryUnlockedLine, whose callback RunOnOpenDocumentLines runs with the document kind; there
 * LineLocks decides for each ItemsQuery row whether it is skipped or handed on. The skipped count
 * is shown only after a run that succeeded. TillText only reads the rows and puts the cursor back.
 */
#include "sales/LineBulk.h"

#include <functional>

#include "data/DataModule.h"
#include "frame/Prompter.h"
#include "sales/DocumentLock.h"
#include "sales/DocumentWork.h"
#include "sales/ItemsView.h"
#include "sales/LineAmounts.h"
#include "sales/LineProducts.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace sales {

namespace {

// Says how many locked lines a command left as they were.
void TellSkipped(int skipped) {
    if (skipped > 0) ShowMessage(QStringLiteral("INFO"), LockedLinesSkippedText(skipped));
}

// Runs `each` with the cursor on every line of the open document that is not locked; the
// locked ones are counted and told of afterwards.
Status ForEveryUnlockedLine(const std::function<Status(Query&)>& each) {
    // Declared outside the callback, so the count is still there for TellSkipped after
    // RunOnOpenDocumentLines has returned.
    int skipped = 0;
    const Status done = RunOnOpenDocumentLines([&](DocumentKind kind) -> Status {
        const Result<LineLocks> locks = LineLocks::OfLinesShown(kind);
        if (!locks) return locks.error();
        // Reset at the start of the callback, so the count covers only the latest walk over the
        // lines.
        skipped = 0;
        Query& items = DM().ItemsQuery();
        for (items.First(); !items.Eof(); items.Next()) {
            if (locks->Has(items)) {
                ++skipped;
                continue;
            }
            // The first failing line ends the walk, and its Status is what the command returns; no
            // count is shown then.
            if (Status s = each(items); !s) return s;
        }
        return {};
    });
    if (done) TellSkipped(skipped);
    return done;
}

// Runs `change` on each line of the open document that is not locked, each in edit and
// posted.
Status EditEveryLine(const std::function<void(Query&)>& change) {
    return ForEveryUnlockedLine([&](Query& items) -> Status {
        if (Status s = items.Edit(); !s) return s;
        change(items);
        return items.Post();
    });
}

// Runs `each` with the cursor on every line of the open document that is not locked.
Status ForEveryLine(const std::function<Status()>& each) {
    return ForEveryUnlockedLine([&](Query&) { return each(); });
}

bool Ask(const QString& question) { return AskYesNo(question, false); }

}  // namespace

Status SetSameDiscount() {
    if (!FirstOpenDocument()) return {};
    Query& items = DM().ItemsQuery();
    if (!items.IsActive() || items.IsEmpty()) return {};
    // Read before EditEveryLine moves the cursor, so every line gets the discount of the line that
    // was current when the command started, at full precision; Round(2) only shapes the question.
    const Decimal discount = items.AsDecimal(QStringLiteral("discount"), kLineInputPlaces);
    if (!Ask(QStringLiteral("Sett ") + discount.Round(2).NorwegianText() +
             QStringLiteral("% rabatt på alle varelinjer?")))
        return {};
    return EditEveryLine(
        [&](Query& line) { line.SetDecimal(QStringLiteral("discount"), discount); });
}

Status RoundPricesUp() {
    if (!FirstOpenDocument() || !Ask(QStringLiteral("Rund opp utpriser på alle varelinjer?")))
        return {};
    return EditEveryLine([](Query& line) {
        const Decimal price = line.AsDecimal(QStringLiteral("price"), kLineInputPlaces);
        const Decimal up = RoundPriceUp(price);
        // A line whose price is already whole gets no new value, but it is still put in edit and
        // posted.
        if (up != price) line.SetDecimal(QStringLiteral("price"), up);
    });
}

Status ZeroPrices() {
    if (!FirstOpenDocument() ||
        !Ask(QStringLiteral("Vil du sette utprisen til 0,- på alle varelinjer?")))
        return {};
    return EditEveryLine([](Query& line) {
        if (!line.AsDecimal(QStringLiteral("price")).IsZero())
            line.SetDecimal(QStringLiteral("price"), Decimal());
    });
}

Status DeleteAllLines() {
    const ConfirmDeleteSuspended noQuestion;
    int skipped = 0;
    const Status done = RunOnOpenDocumentLines([&](DocumentKind kind) -> Status {
        const Result<LineLocks> locks = LineLocks::OfLinesShown(kind);
        if (!locks) return locks.error();
        Query& items = DM().ItemsQuery();
        QStringList deleted;
        skipped = 0;
        // Two passes. The ids are gathered during the First/Next walk, then each is found again by
        // Locate and deleted, so no Delete shifts the cursor under the walk; an id that is no
        // longer found is passed over.
        for (items.First(); !items.Eof(); items.Next()) {
            if (locks->Has(items))
                ++skipped;
            else
                deleted << items.AsString(QStringLiteral("id"));
        }
        for (const QString& id : deleted) {
            if (!items.Locate(QStringLiteral("id"), id)) continue;
            if (Status s = items.Delete(); !s) return s;
        }
        return {};
    });
    if (done) TellSkipped(skipped);
    return done;
}

Status UpdateAllLinesFromProducts() { return ForEveryLine(RefreshUnlockedLineFromProduct); }

Status AddWorkToAllLines() { return ForEveryLine(AddWorkToUnlockedLine); }

QString TillText() {
    Query& items = DM().ItemsQuery();
    QStringList lines;
    if (!items.IsActive()) return QString();
    // Covers every row ItemsQuery shows, with no lock check, and the saved RecNo is restored
    // afterwards. A line with code A and itemcount 2.5 gives "A 2".
    const int at = items.RecNo();
    for (items.First(); !items.Eof(); items.Next())
        lines << items.AsString(QStringLiteral("productcode")) + QLatin1Char(' ') +
                     WholeHalfEven(items.AsDecimal(QStringLiteral("itemcount"), kLineInputPlaces))
                         .ToString();
    items.SetRecNo(at);
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace sales
