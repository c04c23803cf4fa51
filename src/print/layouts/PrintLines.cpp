/*
 * LineListKeeper records the shared ItemsQuery's condition, order, statement and current line when
 * made, and puts them back when destroyed. PrintLines holds one as its first member, so the record
 * is taken before PrintLines changes the order or reloads lines. The constructor then brings an
 * editable document's totals up to date, or shows the document's lines when that is not done or
 * leaves no active query. Last, it computes the totals from the query.
 */
#include "print/layouts/PrintLines.h"

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "sales/DocumentLock.h"
#include "sales/ItemsView.h"
#include "sales/SalesModule.h"

using namespace db;
using namespace data;
using namespace crm;
using namespace sales;

namespace layouts {

const QString PrintLines::kPrintOrder = QStringLiteral("mark,productcode,producttext");

LineListKeeper::LineListKeeper() {
    const LineState& state = Sales().lines();
    condition_ = state.itemsCondition;
    order_ = state.itemsOrder;
    const Query& items = DM().ItemsQuery();
    sql_ = items.Sql();
    active_ = items.IsActive();
    if (active_ && !items.IsEmpty() && !items.Eof()) {
        currentId_ = items.AsString(QStringLiteral("id"));
        currentMark_ = items.AsString(QStringLiteral("mark"));
    }
}

LineListKeeper::~LineListKeeper() {
    LineState& state = Sales().lines();
    state.itemsCondition = condition_;
    state.itemsOrder = order_;
    Query& items = DM().ItemsQuery();
    // The query is reloaded only when its statement or open state changed; if the reopen fails,
    // the query is closed.
    if (items.Sql() != sql_ || items.IsActive() != active_) {
        items.SetSql(sql_);
        if (!active_ || !items.Open()) items.Close();
    }
    // The current line is found again by its id, after any reload.
    if (!currentId_.isEmpty() && items.IsActive()) items.Locate(QStringLiteral("id"), currentId_);
}

PrintLines::PrintLines(DocumentKind kind, bool printOrder) {
    if (printOrder) Sales().lines().itemsOrder = kPrintOrder;
    const Table& document = DocumentTableOf(kind);
    // Without a document row the id is 0, so no totals are written and the lines are shown for id
    // 0.
    const int id = document.IsActive() && !document.IsEmpty()
                       ? static_cast<int>(document.AsInteger(QStringLiteral("id")))
                       : 0;
    const DocumentLock lock = LockOf(kind);
    bool shown = false;
    if (id > 0 && !lock.headerReadOnly && !lock.linesReadOnly) {
        // A failed update is only logged; the lines are then shown by ShowDocumentLines.
        if (frame::Status s = UpdateDocumentTotals(kind); !s)
            frame::Ctx().log().WriteLog(QStringLiteral("FEIL: ") + s.error().Message());
        else
            shown = DM().ItemsQuery().IsActive();
    }
    if (!shown) static_cast<void>(ShowDocumentLines(kind, id));
    totals_ = ComputeTotals(kind, Lines(), document);
}

Query& PrintLines::Lines() const { return DM().ItemsQuery(); }

}  // namespace layouts
