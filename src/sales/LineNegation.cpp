/*
 * Credit conversion of item lines. NegateLines is the single UPDATE that flips the signs, and
 * CreditLines ties it to the order or invoice table. Negate picks the ids, Run executes the UPDATE
 * in a transaction and shows the lines again, and the ids are kept in negated_. The table's
 * AfterCancel runs Undo on those ids and its AfterPost forgets them, which is why Negate puts the
 * document into edit first.
 */
#include "sales/LineNegation.h"

#include <QStringList>
#include <utility>

#include "data/DataModule.h"
#include "db/Connection.h"
#include "frame/ErrorReport.h"
#include "sales/DocumentLock.h"
#include "sales/DocumentWork.h"
#include "sales/ItemsView.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace sales {

namespace {

// A comma-separated list of ids for the IN clauses.
QString IdList(const QList<qint64>& ids) {
    QStringList texts;
    for (qint64 id : ids) texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

}  // namespace

// itemcount 5 with itemdelivered 2 becomes -5 with remainder -7; run again, it becomes 5 with
// remainder 3. A missing itemdelivered counts as 0.
Status NegateLines(Connection& connection, const QString& condition) {
    // Assignments run left to right: the remainder is taken of the negated quantity.
    return connection.Exec(
        QStringLiteral("UPDATE items SET itemcount=-itemcount, `sum`=-`sum`, sumcost=-sumcost, "
                       "itemremain=itemcount-IFNULL(itemdelivered,0) WHERE ") +
        condition);
}

CreditLines::CreditLines(DataModule& module, DocumentKind kind, QString undoFailed)
    : module_(module), kind_(kind), undoFailed_(std::move(undoFailed)) {
    Table& t = Documents();
    // Both handlers are kept in subscriptions_, which the destructor clears. A failed undo is
    // reported with undoFailed_ as its context.
    subscriptions_.Keep(t.AfterCancel().Add([this](Dataset&) {
        if (!Pending()) return;
        if (Status undone = Undo(); !undone) ReportError(undone.error().In(undoFailed_));
    }),
                        t.AfterPost().Add([this](Dataset&) { negated_.clear(); }));
}

CreditLines::~CreditLines() { subscriptions_.Clear(); }

Table& CreditLines::Documents() const {
    return kind_ == DocumentKind::Invoice ? module_.InvoiceTable() : module_.OrderTable();
}

Status CreditLines::Run(const QString& condition) {
    // Only the UPDATE is inside the transaction; the lines are shown again even when it failed.
    const Status done =
        InTransaction([&]() -> Status { return NegateLines(module_.connection(), condition); });
    // The lines show what they now hold; the document's totals follow when its edit is saved.
    const Table& documents = Documents();
    if (documents.IsActive() && !documents.IsEmpty())
        ShowDocumentLines(kind_, static_cast<int>(documents.AsInteger(QStringLiteral("id"))));
    return done;
}

Status CreditLines::Negate() {
    Table& documents = Documents();
    // A row still being inserted counts as no document.
    if (!documents.IsActive() || documents.IsEmpty() || documents.State() == DatasetState::Insert)
        return Error{kind_ == DocumentKind::Invoice ? QStringLiteral("Ingen faktura er valgt")
                                                    : QStringLiteral("Ingen ordre er valgt"),
                     0, QString()};
    if (!documents.IsEditing())
        if (Status edited = documents.Edit(); !edited) return edited;
    const QueryResult lines = module_.connection().Query(
        QStringLiteral("SELECT id FROM items WHERE itemcount>0 AND ") + DocumentIdColumn(kind_) +
        QLatin1Char('=') + QString::number(documents.AsInteger(QStringLiteral("id"))) +
        QStringLiteral(" AND NOT ") + LockedLineCondition(kind_));
    if (!lines) return lines.error();
    QList<qint64> ids;
    for (int row = 0; row < lines.RowCount(); ++row) ids << lines.Text(row, 0).toLongLong();
    // Having no line to negate is not an error.
    if (ids.isEmpty()) return {};
    // The UPDATE checks itemcount>0 again, so a line whose sign changed since the SELECT is not
    // flipped back.
    if (Status negated =
            Run(QStringLiteral("itemcount>0 AND id IN (") + IdList(ids) + QLatin1Char(')'));
        !negated)
        return negated;
    // The ids are added to those of an earlier Negate in the same edit, so a single cancel gives
    // all of them back.
    negated_ += ids;
    return {};
}

Status CreditLines::Undo() {
    // Taken first: a failure puts them back, so that the next end of the edit tries again.
    const QList<qint64> ids = std::exchange(negated_, {});
    if (ids.isEmpty()) return {};
    // itemcount<0 means only lines that are still negative are flipped back.
    const Status undone =
        Run(QStringLiteral("itemcount<0 AND id IN (") + IdList(ids) + QLatin1Char(')'));
    if (!undone) negated_ = ids;
    return undone;
}

}  // namespace sales
