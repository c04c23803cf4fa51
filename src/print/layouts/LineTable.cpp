/*
 * Prints the framed line table. PrintTitles sets the table font, draws a white frame from the
 * current row to the page bottom and prints the column titles on a grey band. PrintItem then
 * prints one line: its right-aligned values first, then the code, then the product text wrapped
 * into the room left of the leftmost value. The LineColumns choice selects both the titles and the
 * values, which use the same distances from the right margin so each value stands under its title.
 * PrintItem returns !PageFull(3), so the caller knows when to start a new page and reprint the
 * titles.
 */
#include "print/layouts/LineTable.h"

#include <QColor>
#include <algorithm>
#include <vector>

#include "db/Dataset.h"
#include "print/PrintEngine.h"
#include "print/layouts/DocumentFacts.h"
#include "print/layouts/LayoutSettings.h"
#include "print/layouts/TextFit.h"
#include "sales/ItemRules.h"
#include "sales/LineAmounts.h"

using print::Engine;

namespace layouts {

namespace {

constexpr int kCodeColumn = 2;
constexpr int kTextColumn = 25;
const QString kFillIn = QStringLiteral("__________");

// A text right-aligned at a distance from the right margin.
struct RightText {
    int distance;
    QString text;
};

std::vector<RightText> TitlesOf(LineColumns columns) {
    switch (columns) {
        case LineColumns::Prices:
            return {{2, QStringLiteral("Total")},
                    {22, QStringLiteral("Enh.")},
                    {30, QStringLiteral("Antall")},
                    {46, QStringLiteral("Pris")},
                    {68, QStringLiteral("Rabatt")}};
        case LineColumns::NoPrices:
            return {{2, QStringLiteral("Enh.")}, {15, QStringLiteral("Antall")}};
        case LineColumns::Delivery:
            return {{2, QStringLiteral("Rest")},
                    {22, QStringLiteral("Enh.")},
                    {30, QStringLiteral("Ordre")},
                    {46, QStringLiteral("Levert")}};
    }
    // Reached only for a value outside the enum, and then no titles print.
    return {};
}

db::Decimal Input(const db::Dataset& lines, const char* column) {
    // Line inputs are read at the line input precision, not at the amount precision.
    return lines.AsDecimal(QLatin1String(column), sales::kLineInputPlaces);
}
QString Quantity(const db::Dataset& lines, const char* column) {
    return PlainQuantity(Input(lines, column));
}

// The values right of the product text on the line's first row.
std::vector<RightText> ValuesOf(const db::Dataset& lines, const LineTableOptions& o) {
    const QString piece = lines.AsString(QStringLiteral("piece"));
    const QString count = Quantity(lines, "itemcount");
    switch (o.columns) {
        case LineColumns::Prices: {
            // The sums from the line's own inputs, as the totals are.
            const sales::LineSums sums = sales::LineInputs(lines).Sums();
            // With costPrices both the total and the unit value come from cost, so a cost print
            // shows no sales figure.
            std::vector<RightText> v{{2, Money(o.costPrices ? sums.sumcost : sums.sum)},
                                     {22, piece},
                                     {30, count},
                                     {46, Money(Input(lines, o.costPrices ? "cost" : "price"))}};
            const db::Decimal discount = Input(lines, "discount");
            // A line without a positive discount leaves the "Rabatt" column blank, and cost prints
            // never show a discount.
            if (!o.costPrices && discount > db::Decimal())
                v.push_back({68, PlainQuantity(discount)});
            return v;
        }
        case LineColumns::NoPrices:
            return {{2, piece}, {15, count}};
        case LineColumns::Delivery:
            // A pick list prints blanks to fill in by hand where the remaining and delivered
            // quantities would stand.
            return {{2, o.pickList ? kFillIn : Quantity(lines, "itemremain")},
                    {22, piece},
                    {30, count},
                    {46, o.pickList ? kFillIn : Quantity(lines, "itemdelivered")}};
    }
    return {};
}

}  // namespace

QString PrintedProductCode(const QString& code, bool removePrefix) {
    const qsizetype dot = code.indexOf(QLatin1Char('.'));
    // For example, "AB.12.3" with removePrefix gives "12.3"; a code without a dot, or removePrefix
    // off, prints unchanged.
    return removePrefix && dot >= 0 ? code.mid(dot + 1) : code;
}

void LineTable::PrintTitles() const {
    print::PrintEngine& e = Engine();
    e.SetPrintFontSize(LineFontSize());
    e.SetFontColor(Qt::black);
    e.NextLine(1);
    e.SetBrushColor(Qt::white);
    // The frame runs from the current row to the page bottom, so the line rows below are drawn
    // inside it.
    e.DrawRectPx(e.LeftPx(), e.YPx(), e.RightPx(), e.BottomPx());
    e.PrintBand();
    // Titles print on a grey band; the brush goes back to white so later drawing is not shaded.
    e.SetBrushColor(QColor(192, 192, 192));
    for (const RightText& t : TitlesOf(options_.columns))
        e.PrintTextRightMargin(t.distance, t.text);
    e.PrintText(kCodeColumn, QStringLiteral("Varenr."));
    e.PrintText(kTextColumn, QStringLiteral("Varetekst"));
    e.SetBrushColor(Qt::white);
    e.NextLine(1.5);
}

bool LineTable::LeftOut(const db::Dataset& lines) const {
    return options_.skipNoPrice && Input(lines, "price").IsZero();
}

bool LineTable::PrintItem(const db::Dataset& lines) const {
    print::PrintEngine& e = Engine();
    // A left-out line prints nothing but still reports page fullness, so the caller's paging works
    // the same.
    if (LeftOut(lines)) return !e.PageFull(3);
    const QString code =
        PrintedProductCode(lines.AsString(QStringLiteral("productcode")), options_.removePrefix);
    int textRight = e.RightPx();
    for (const RightText& v : ValuesOf(lines, options_)) {
        e.PrintTextRightMargin(v.distance, v.text);
        // textRight ends at the left edge of the leftmost value. For example, with Prices it is
        // the "Rabatt" value's edge when one prints, otherwise the "Pris" value's edge.
        textRight = std::min(textRight, RightMarginLeftPx(v.distance, v.text));
    }
    // The code is cut to the room between its column and the text column, so it never overlaps the
    // text.
    e.PrintText(kCodeColumn, CutToWidth(code, RoomPx(kCodeColumn, ColumnLeftPx(kTextColumn))));
    PrintWrapped(kTextColumn, lines.AsString(QStringLiteral("producttext")), textRight);
    // Delivery rows take two lines, leaving space under each line.
    e.NextLine(options_.columns == LineColumns::Delivery ? 2 : 1);
    if (options_.printDetails) {
        // Details are looked up by the raw product code, not the printed one with its prefix
        // removed.
        const QString details = ProductInternalText(lines.AsString(QStringLiteral("productcode")));
        if (!details.isEmpty()) {
            for (const QString& row : details.split(QLatin1Char('\n'))) {
                // Detail rows may use the full width because no values stand to their right.
                PrintWrapped(kTextColumn, row.trimmed(), e.RightPx());
                e.NextLine(1);
            }
        }
    }
    return !e.PageFull(3);
}

}  // namespace layouts
