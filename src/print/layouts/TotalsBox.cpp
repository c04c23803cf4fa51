/*
 * Prints the totals box at the foot of the page through the engine. Each figure sits at a fixed
 * distance from the right margin, the titles on the second-last row and the bold amounts on the
 * last. Without cost prices, one row per VAT rate goes above the titles in the map's ascending
 * rate order, and Rows counts these rows.
 */
#include "print/layouts/TotalsBox.h"

#include "print/PrintEngine.h"
#include "print/layouts/LayoutSettings.h"

using print::Engine;

namespace layouts {

namespace {

constexpr int kInclVat = 2;
constexpr int kVat = 25;
constexpr int kTotal = 50;
constexpr int kCost = 2;
constexpr int kProfit = 35;
constexpr int kSales = 70;
// The rate rows' labels end here, left of the totals.
constexpr int kRateLabel = 75;

}  // namespace

// Two rows for the titles and the amounts, plus one per VAT rate unless cost prices are shown;
// e.g. rates 15 and 25 give 4.
int TotalsBox::Rows() const { return 2 + (costPrices ? 0 : static_cast<int>(vatByRate.size())); }

void TotalsBox::Print() const {
    print::PrintEngine& e = Engine();
    const int lineHeight = e.LineHeight();
    e.SetY(e.MaxY() - lineHeight - 1);
    e.SetBrushColor(Qt::white);
    // The white rectangle runs from the row set just above down to the page's bottom edge.
    e.DrawRectPx(e.LeftPx(), e.YPx(), e.RightPx(), e.BottomPx());
    if (!costPrices) {
        // One row per rate above the titles: the base under "Total", the VAT under "Mva".
        e.SetY(e.MaxY() - (2 + static_cast<int>(vatByRate.size())) * lineHeight - 1);
        for (const auto& [rate, amounts] : vatByRate) {
            e.PrintTextRightMargin(kRateLabel, QStringLiteral("Mva %1 %:").arg(rate));
            e.PrintTextRightMargin(kTotal, Money(amounts.first));
            e.PrintTextRightMargin(kVat, Money(amounts.second));
            e.NextLine(1);
        }
    }
    e.SetY(e.MaxY() - 2 * lineHeight - 1);
    if (costPrices) {
        e.PrintTextRightMargin(kCost, QStringLiteral("Kostpris total"));
        e.PrintTextRightMargin(kSales, QStringLiteral("Utpris"));
        e.PrintTextRightMargin(kProfit, QStringLiteral("Fortjeneste"));
    } else {
        e.PrintTextRightMargin(kInclVat, QStringLiteral("Inkl. mva"));
        e.PrintTextRightMargin(kVat, QStringLiteral("Mva"));
        e.PrintTextRightMargin(kTotal,
                               purchaseOrder ? QStringLiteral("Total:") : QStringLiteral("Total"));
    }
    // Only the amounts row is bold; bold is switched off again at the end so later text prints
    // normally.
    e.SetBold(true);
    e.SetY(e.MaxY() - lineHeight);
    if (costPrices) {
        e.PrintTextRightMargin(kCost, Money(cost));
        e.PrintTextRightMargin(kSales, Money(sales));
        e.PrintTextRightMargin(kProfit, Money(profit));
    } else {
        e.PrintTextRightMargin(kInclVat, Money(total + vat));
        e.PrintTextRightMargin(kVat, Money(vat));
        e.PrintTextRightMargin(kTotal, Money(total));
    }
    e.SetBold(false);
}

}  // namespace layouts
