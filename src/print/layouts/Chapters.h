#pragma once

#include <QString>

#include "db/Decimal.h"

namespace layouts {

// How chapter rows print.
struct ChapterOptions {
    bool ignoreCase = false;  // the order: "A" and "a" are one chapter
    bool showPrices = true;
    bool costPrices = false;
    bool skipNoPrice = false;
    bool alwaysChapterHeading = false;
    bool costSumOnly = false;  // the purchase order: the cost sum, never sales price or profit
};

// The chapters of a document's lines (the lines' `mark`): a heading where a chapter begins
// and a sum row where one ends, with the running sums of the chapter.
class Chapters {
  public:
    explicit Chapters(const ChapterOptions& options) : options_(options) {}

    // The next line's mark: when its chapter differs from the last line's, the sum of the
    // chapter that ended (when not 0) and the heading of the new one.
    void Enter(const QString& mark);
    // Whether a line of `mark` begins a new chapter.
    bool Changes(const QString& mark) const;
    void Add(const db::Decimal& sum, const db::Decimal& sumcost);
    // After the last line: the last chapter's sum.
    void Finish();

    // Rows the next chapter change may print.
    static constexpr int kRowsAtChange = 4;

  private:
    bool Differ(const QString& a, const QString& b) const;
    void PrintSum();
    void PrintHeading() const;

    ChapterOptions options_;
    QString current_;
    QString heading_;  // the mark the chapter began with, which its sum row names
    db::Decimal sales_;
    db::Decimal cost_;
};

}  // namespace layouts
