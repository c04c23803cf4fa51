#pragma once

#include <QString>
#include <optional>
#include <set>

#include "crm/DocumentCompany.h"
#include "frame/Result.h"

namespace db {
class Dataset;
}

namespace sales {

// What a document window may change on the record it shows; the window asks after every
// move, so the lock follows the record, not the record the window opened on.
struct DocumentLock {
    bool headerReadOnly = false;
    bool linesReadOnly = false;
};

// The read-only rules of a document, for the current row of its table:
//   - an order with status "Faktura" (invoiced) locks its header and its lines;
//   - an invoice is edited only while "Ikke fakturert": any other status locks both;
//   - without the write right on the document's table the header is read-only;
//   - without the write right on "items" the lines are read-only.
DocumentLock LockOf(crm::DocumentKind kind);

// A line shared by several documents stays behind the strongest of their locks, whichever
// window or list it is changed from: a line that belongs to an invoiced order (status
// "Faktura") or to an invoice no longer "Ikke fakturert" cannot be edited, deleted, merged,
// re-priced or moved to another document. An order's "Faktura" is what gave its lines to the
// invoice made of it: seen from the invoice's own window (`viewer` Invoice) the status of the
// invoice a line belongs to alone decides, so an invoice not yet approved edits the lines it
// took over. A list of lines that is no document's window asks with no viewer.
//
// The condition (on the columns of `items`, which a statement on that table names without an
// alias) that holds for the locked lines.
QString LockedLineCondition(std::optional<crm::DocumentKind> viewer);

// The locked lines among a set of lines, read once from the server.
class LineLocks {
  public:
    LineLocks() = default;
    // The locked lines among those `linesCondition` (a condition on `items`) selects.
    static frame::Result<LineLocks> Read(std::optional<crm::DocumentKind> viewer,
                                         const QString& linesCondition);
    // The same for the lines ItemsQuery shows (its ItemsCondition).
    static frame::Result<LineLocks> OfLinesShown(std::optional<crm::DocumentKind> viewer);

    bool Has(qint64 lineId) const { return ids_.contains(lineId); }
    // Whether the dataset's current line is one of them.
    bool Has(const db::Dataset& line) const;
    bool IsEmpty() const { return ids_.empty(); }
    int Count() const { return static_cast<int>(ids_.size()); }

  private:
    std::set<qint64> ids_;
};

// Whether the dataset's current line (saved, not one being inserted) is locked, asked of the
// server.
frame::Result<bool> IsLineLocked(std::optional<crm::DocumentKind> viewer, const db::Dataset& line);

// The refusal of a change to a locked line.
frame::Error LockedLineError();
// What a command on many lines says when it left locked lines as they were.
QString LockedLinesSkippedText(int count);

// Whether the dataset's current line also belongs to another document than the `kind` one
// (one of the other document ids is set): such a line takes no header values from a document.
bool LineHasOtherDocuments(const db::Dataset& line, crm::DocumentKind kind);

}  // namespace sales
