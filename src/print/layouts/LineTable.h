#pragma once

#include <QString>

#include "db/Decimal.h"

namespace db {
class Dataset;
}

namespace layouts {

// Which columns the line table has.
enum class LineColumns {
    Prices,    // "Total", "Enh.", "Antall", "Pris", "Rabatt"
    NoPrices,  // "Enh.", "Antall"
    Delivery,  // "Rest", "Enh.", "Ordre", "Levert"
};

struct LineTableOptions {
    LineColumns columns = LineColumns::Prices;
    bool costPrices = false;    // cost and cost sums instead of price and sums
    bool skipNoPrice = false;   // lines with a price of 0 are left out
    bool printDetails = false;  // the product's internal text under each line
    bool removePrefix = false;  // the product code without what stands up to its first "."
    bool pickList = false;      // "Rest" and "Levert" left to be filled in by hand
};

// The framed table of a document's lines: its column titles and one row per line. The product
// text wraps onto further rows within the room left of the next column, so that it never runs
// into it.
class LineTable {
  public:
    explicit LineTable(const LineTableOptions& options) : options_(options) {}

    // The table's font, a frame from here to the bottom of the page, the titles on a band.
    void PrintTitles() const;
    // The line at the current row of `lines`, unless it is left out; false when fewer than
    // three lines fit below it.
    bool PrintItem(const db::Dataset& lines) const;
    // Whether the line at the current row is left out.
    bool LeftOut(const db::Dataset& lines) const;

  private:
    LineTableOptions options_;
};

// A line's product code as printed: with `removePrefix` cut up to and including its first ".".
QString PrintedProductCode(const QString& code, bool removePrefix);

}  // namespace layouts
