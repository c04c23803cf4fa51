#include "sales/MergeLines.h"

#include <iterator>
#include <vector>

#include "data/DataModule.h"
#include "sales/DocumentLock.h"
#include "sales/DocumentWork.h"
#include "sales/ItemsView.h"
#include "sales/LineAmounts.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace sales {

namespace {

// With what a purchase order booked for the lines, so that their stock stays accounted for.
const char* const kAdded[] = {"itemcount", "volume", "itemdelivered", "po_inorder", "po_instock"};
constexpr int kSums = std::size(kAdded);

// A run of alike lines: the ids to delete and the one that stays, with the sums.
struct Run {
    std::vector<QString> deleted;
    QString kept;
    Decimal sums[kSums];
};

// Lines without a product code (headings, texts) are never alike, and locked lines stay as
// they are: neither takes part, nor parts the lines around it.
std::vector<Run> FindRuns(Query& items, bool withinSection, const LineLocks& locks) {
    std::vector<Run> runs;
    Run run;
    QString code, mark;
    bool first = true;
    for (items.First(); !items.Eof(); items.Next()) {
        const QString c = items.AsString(QStringLiteral("productcode"));
        if (c.isEmpty() || locks.Has(items)) continue;
        const QString m = items.AsString(QStringLiteral("mark"));
        const bool alike = !first && c == code && (!withinSection || m == mark);
        if (!alike) {
            if (!run.deleted.empty()) runs.push_back(run);
            run = Run{};
        } else {
            run.deleted.push_back(run.kept);
        }
        run.kept = items.AsString(QStringLiteral("id"));
        for (int i = 0; i < kSums; ++i)
            run.sums[i] += items.AsDecimal(QLatin1String(kAdded[i]), kLineInputPlaces);
        code = c;
        mark = m;
        first = false;
    }
    if (!run.deleted.empty()) runs.push_back(run);
    return runs;
}

Status ApplyRun(Query& items, const Run& run) {
    for (const QString& id : run.deleted) {
        if (!items.Locate(QStringLiteral("id"), id)) continue;
        if (Status s = items.Delete(); !s) return s;
    }
    if (!items.Locate(QStringLiteral("id"), run.kept)) return {};
    if (Status s = items.Edit(); !s) return s;
    for (int i = 0; i < kSums; ++i) items.SetDecimal(QLatin1String(kAdded[i]), run.sums[i]);
    return items.Post();
}

}  // namespace

Status MergeLines(bool withinSection) {
    if (!FirstOpenDocument()) return {};
    const ConfirmDeleteSuspended noQuestion;
    Sales().lines().itemsOrder =
        withinSection ? QStringLiteral("mark,productcode") : QStringLiteral("productcode");
    return RunOnOpenDocumentLines([&](DocumentKind kind) -> Status {
        const Result<LineLocks> locks = LineLocks::OfLinesShown(kind);
        if (!locks) return locks.error();
        Query& items = DM().ItemsQuery();
        for (const Run& run : FindRuns(items, withinSection, *locks))
            if (Status s = ApplyRun(items, run); !s) return s;
        return {};
    });
}

}  // namespace sales
