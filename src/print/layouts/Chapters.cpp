/*
 * Follows the chapter marks of a document's lines as they are printed, with headings where a
 * chapter starts and a sum row where it ends. For each line, the caller calls Enter with its mark
 * and then Add with its amounts, so the amounts go to the chapter that is open after any change.
 * Finish is called after the last line. Marks are compared with or without case, as options_ says.
 * current_ starts empty, so the first non-empty mark opens a chapter, and its sum row is skipped
 * because the sums are still 0.
 */
#include "print/layouts/Chapters.h"

#include "print/PrintEngine.h"
#include "print/layouts/LayoutSettings.h"

using print::Engine;

namespace layouts {

namespace {
constexpr int kMarkColumn = 25;
}

bool Chapters::Differ(const QString& a, const QString& b) const {
    return a.compare(b, options_.ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) != 0;
}

bool Chapters::Changes(const QString& mark) const { return Differ(current_, mark); }

// The change is decided before current_ is overwritten. current_ still takes the new spelling when
// the marks are equal, such as "a" after "A" when case is ignored.
void Chapters::Enter(const QString& mark) {
    const bool changed = Differ(current_, mark);
    current_ = mark;
    if (!changed) return;
    PrintSum();
    heading_ = current_;
    PrintHeading();
}

void Chapters::Add(const db::Decimal& sum, const db::Decimal& sumcost) {
    sales_ += sum;
    cost_ += sumcost;
}

void Chapters::Finish() {
    if (!current_.isEmpty()) PrintSum();
}

void Chapters::PrintHeading() const {
    // With skipNoPrice, headings appear only if alwaysChapterHeading asks for them.
    if (options_.skipNoPrice && !options_.alwaysChapterHeading) return;
    print::PrintEngine& e = Engine();
    e.SetBold(true);
    e.PrintText(kMarkColumn, current_ + QLatin1Char(':'));
    e.NextLine(1);
    e.SetBold(false);
}

// The sum of the chapter that ended, unless its sum is 0; the sums start again. The row
// names the chapter by the mark it began with (the order's "A" and "a" are one chapter "A").
void Chapters::PrintSum() {
    // The purchase order judges the chapter by its cost sum and the others by the sales sum. A
    // chapter whose sum is 0 gets no sum row and no blank lines.
    const bool printed = !(options_.costSumOnly ? cost_ : sales_).IsZero();
    if (printed) {
        print::PrintEngine& e = Engine();
        e.SetBold(!options_.skipNoPrice);
        if (options_.showPrices && options_.costSumOnly) {
            e.PrintTextRightMargin(2, Money(cost_));
            e.PrintText(kMarkColumn, heading_);
        } else if (options_.showPrices && options_.costPrices) {
            e.PrintTextRightMargin(2, Money(cost_));
            e.PrintText(kMarkColumn, QStringLiteral("SUM ") + heading_ +
                                         QStringLiteral(":  Utpris: ") + Money(sales_) +
                                         QStringLiteral("  Fortjeneste: ") + Money(sales_ - cost_));
        } else if (options_.showPrices && !options_.skipNoPrice) {
            e.PrintTextRightMargin(2, Money(sales_));
            e.PrintText(kMarkColumn, heading_);
        }
        e.SetBold(false);
        e.NextLine(2);
    }
    // The sums are reset whether or not a row was printed, so a zero chapter's amounts never reach
    // the next chapter.
    sales_ = db::Decimal();
    cost_ = db::Decimal();
}

}  // namespace layouts
