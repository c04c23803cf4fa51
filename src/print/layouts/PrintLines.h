#pragma once

#include <QString>

#include "crm/DocumentCompany.h"
#include "sales/DocumentTotals.h"

namespace db {
class Query;
}

namespace layouts {

// Puts the line list back as the window showed it when it goes away: its condition, order
// and statement, standing on the line that was current when it was made.
class LineListKeeper {
  public:
    LineListKeeper();
    ~LineListKeeper();
    LineListKeeper(const LineListKeeper&) = delete;
    LineListKeeper& operator=(const LineListKeeper&) = delete;

    // The id and mark of the line that was current; empty when none.
    const QString& CurrentId() const { return currentId_; }
    const QString& CurrentMark() const { return currentMark_; }

  private:
    QString condition_;
    QString order_;
    QString sql_;
    bool active_ = false;
    QString currentId_;
    QString currentMark_;
};

// The lines of the current document for one run: ItemsQuery restricted to the document's
// own lines, in print order ("mark,productcode,producttext") unless the window's order is
// kept, and the document's totals from them. A document the user may change has its totals
// brought up to date (and written) first; one that is read-only (an invoiced order, an
// approved invoice, no write right) is only read. The line list is as the window showed it
// again when the run ends.
class PrintLines {
  public:
    static const QString kPrintOrder;

    PrintLines(crm::DocumentKind kind, bool printOrder);

    db::Query& Lines() const;
    const sales::DocumentTotals& Totals() const { return totals_; }

  private:
    LineListKeeper keeper_;
    sales::DocumentTotals totals_;
};

}  // namespace layouts
