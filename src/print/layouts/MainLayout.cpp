/*
 * RunMainLayout prints one main document in a fixed order: letterhead, information block, the line
 * table with chapter sums, the stored note, an optional following part and an optional totals box.
 * MainRun keeps the document and the information block, so each page break repeats the right
 * header. Line pages repeat the table titles, note pages repeat the information block, and
 * KeepRoom gives a letterhead-only page before a block that would not fit. SalesTotalsBox fills
 * the box, putting the locked price in place of the lines' total when the document is
 * price-locked. One-print options are reset at the end, but only during a real print.
 */
#include "print/layouts/MainLayout.h"

#include <optional>

#include "db/Query.h"
#include "db/Table.h"
#include "frame/BusyCursor.h"
#include "print/PageHeader.h"
#include "print/PrintEngine.h"
#include "print/layouts/PrintLines.h"
#include "print/layouts/SalesLayouts.h"
#include "print/layouts/TextFit.h"
#include "sales/ItemRules.h"
#include "sales/LineAmounts.h"
#include "sales/VatRates.h"

using print::Engine;

namespace layouts {

namespace {

constexpr int kNoteColumn = 2;

// The options a print window sets for one print only. The preview runs the layout again for
// every zoom and turn of the page, so they last there until the next print.
void ClearOneRunOptions() {
    if (!Engine().Printing()) return;
    SalesLayoutOptions& o = LayoutOptions();
    o.reminderMode = false;
    o.alwaysChapterHeading = false;
    o.ownSort = false;
    o.printDetails = false;
    o.removePrefix = false;
}

db::Decimal Amount(const db::Dataset& d, const char* column) {
    // Document amounts are read at the amount precision, not the line input precision.
    return d.AsDecimal(QLatin1String(column), sales::kAmountPlaces);
}

// The pages of one run: what a new page repeats.
class MainRun {
  public:
    // Only references are kept, so document and info must outlive the run; table_ is built from
    // the document's table options.
    MainRun(const MainDocument& document, const InformationBlock& info)
        : document_(document), info_(info), table_(document.table) {}

    void Header() const { print::PrintHeader(document_.title, true); }
    void NewTablePage() const {
        Engine().NewPage();
        Header();
        table_.PrintTitles();
    }
    void Lines(db::Query& items) const;
    void Note(const QString& note) const;
    // A new page with the letterhead alone when `rows` more do not fit.
    void KeepRoom(int rows) const {
        // One spare row is kept: with rows 3, the block moves to a new page unless 4 rows fit.
        if (!Engine().PageFull(rows + 1)) return;
        Engine().NewPage();
        Header();
    }

  private:
    const MainDocument& document_;
    const InformationBlock& info_;
    LineTable table_;
};

void MainRun::Lines(db::Query& items) const {
    // Titles print even when the query is not active, so an empty document still shows the table
    // head.
    table_.PrintTitles();
    Chapters chapters(document_.chapters);
    if (!items.IsActive()) return;
    for (items.First(); !items.Eof(); items.Next()) {
        const QString mark = items.AsString(QStringLiteral("mark"));
        // A chapter change near the bottom moves to a new page first, so the change's rows are not
        // split across pages.
        if (chapters.Changes(mark) && Engine().PageFull(Chapters::kRowsAtChange + 1))
            NewTablePage();
        chapters.Enter(mark);
        // Sums are added for every line, including lines the table leaves out.
        const sales::LineSums sums = sales::LineInputs(items).Sums();
        chapters.Add(sums.sum, sums.sumcost);
        // When fewer rows fit after this line, the next line starts on a fresh page with the
        // header and titles.
        if (!table_.PrintItem(items)) NewTablePage();
    }
    chapters.Finish();
}

// The note's lines at column 2, each stored line break a new line and long lines wrapped;
// a full page continues on a new one under the information block.
void MainRun::Note(const QString& note) const {
    print::PrintEngine& e = Engine();
    const QStringList lines = StoredLines(note);
    if (lines.isEmpty()) return;
    e.NextLine(1);
    e.SetFontStyle(false, false, false);
    // The size is saved because a page break prints the information block in between; size and
    // plain style are restored after it.
    const int size = e.FontSize();
    for (const QString& line : lines) {
        for (const QString& row : WrapToWidth(line, RoomPx(kNoteColumn, e.RightPx()))) {
            if (e.PageFull(2)) {
                e.NewPage();
                Header();
                PrintInformationBlock(info_);
                e.SetPrintFontSize(size);
                e.SetFontStyle(false, false, false);
            }
            e.PrintText(kNoteColumn, row);
            e.NextLine(1);
        }
    }
}

}  // namespace

bool PriceLockedOf(const db::Dataset& document) {
    // Only the value 1 counts as locked; any other value leaves prices unlocked.
    return document.AsInteger(QStringLiteral("pricelock")) == 1;
}

TotalsBox SalesTotalsBox(crm::DocumentKind kind, const db::Dataset& document,
                         const sales::DocumentTotals& totals, bool costPrices,
                         const db::Decimal& fee) {
    const bool locked = PriceLockedOf(document);
    const db::Decimal lockedPrice = Amount(document, "lockedprice");
    const bool purchase = kind == crm::DocumentKind::PurchaseOrder;
    TotalsBox box;
    box.costPrices = costPrices;
    box.purchaseOrder = purchase;
    // Locked: fee plus the locked price. Purchase order: fee plus cost. Otherwise: fee plus total.
    // For example, fee 62 on an unlocked order totalling 1000 gives 1062.
    box.total = fee + (locked ? lockedPrice : purchase ? totals.cost : totals.total);
    box.vat = totals.vat;
    box.cost = totals.cost;
    box.sales = locked ? lockedPrice : totals.total;
    box.profit = totals.profit;
    if (locked) {
        // When locked, the whole locked price is one base under the document's VAT code, with its
        // rate rounded to a whole percent (25.00 gives key 25).
        const int rate = static_cast<int>(
            sales::VatRate(static_cast<int>(document.AsInteger(QStringLiteral("vatcode"))))
                .Round(0)
                .Units());
        box.vatByRate[rate] = {lockedPrice, totals.vat};
    } else {
        for (const auto& [rate, base] : totals.baseByRate) {
            // Rates with a zero base are dropped; a rate without a VAT entry shows VAT 0.
            if (base.IsZero()) continue;
            const auto vat = totals.vatByRate.find(rate);
            box.vatByRate[rate] = {base,
                                   vat == totals.vatByRate.end() ? db::Decimal() : vat->second};
        }
    }
    return box;
}

void RunMainLayout(const MainDocument& document) {
    frame::BusyCursor busy;
    const db::Table& table = crm::DocumentTableOf(document.kind);
    const PrintLines lines(document.kind, document.printOrder);
    // Without a current document row, the information block stays empty and the note is skipped.
    const bool hasDocument = table.IsActive() && !table.IsEmpty();
    const InformationBlock info = hasDocument
                                      ? InformationOf(document.info, table, document.infoChoices)
                                      : InformationBlock{};
    const MainRun run(document, info);
    run.Header();
    PrintInformationBlock(info);
    run.Lines(lines.Lines());
    Engine().NextLine(2);
    if (hasDocument) run.Note(table.AsString(QStringLiteral("object_text")));
    std::optional<TotalsBox> box;
    if (document.totals) box = document.totals(lines.Totals());
    if (document.afterNote) {
        // Room for the following part and the box together is checked first, so both can stay on
        // one page.
        run.KeepRoom(document.afterNoteRows + (box ? box->Rows() : 0));
        document.afterNote();
    }
    if (box) {
        // The box is checked again on its own, because the following part may have filled the
        // page.
        run.KeepRoom(box->Rows());
        box->Print();
    }
    ClearOneRunOptions();
}

}  // namespace layouts
