/*
 * Helpers for turning one document into another: copying columns between datasets, testing for a
 * current row, rereading datasets after a failure, and keeping a document visible under a filter.
 * They also read the last inserted id, save typed edits and run the conversion's writes in one
 * transaction.
 */
#include "sales/DocumentConversion.h"

#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {
const QString kId = QStringLiteral("id");

// Copies the raw bytes so any column type carries over and null stays null. A column missing on
// either side is skipped.
void CopyColumn(const Dataset& from, Dataset& to, const QString& column) {
    const Field* source = from.FieldByName(column);
    Field* target = to.FieldByName(column);
    if (!source || !target) return;
    if (source->IsNull())
        target->SetNull();
    else
        target->SetBytes(source->AsBytes());
}
}  // namespace

bool HasCurrentRow(const Table& t) {
    // A row still being inserted does not count as current.
    return t.IsActive() && !t.IsEmpty() && t.State() != DatasetState::Insert;
}

void CopyColumns(const Dataset& from, Dataset& to, std::span<const char* const> columns) {
    for (const char* column : columns) CopyColumn(from, to, QLatin1String(column));
}

void ReadAgain(std::initializer_list<Dataset*> datasets) {
    for (Dataset* d : datasets) {
        if (!d->IsActive()) continue;
        // Pending edits are cancelled before the refresh; refresh failures are ignored and
        // inactive datasets skipped.
        if (d->IsEditing()) d->Cancel();
        static_cast<void>(d->Refresh());
    }
}

void KeepShowing(Table& documents, qint64 id) {
    // When the id is not found under a filter, the filter is widened, for example to "(status=1)
    // OR id=42", and the row located. The filter's on or off state is restored afterwards.
    if (documents.Locate(kId, id) || documents.FilterSql().isEmpty()) return;
    const bool filtered = documents.Filtered();
    if (documents.SetFilterSql(QLatin1Char('(') + documents.FilterSql() +
                               QStringLiteral(") OR id=") + QString::number(id)))
        documents.Locate(kId, id);
    documents.SetFiltered(filtered);
}

Result<qint64> LastInsertId(Table& table) {
    // LAST_INSERT_ID belongs to the connection's session, so this must run on the connection that
    // did the insert. The first cell is parsed as text.
    const QueryResult r = table.connection().Query(QStringLiteral("SELECT LAST_INSERT_ID()"));
    if (!r) return r.error();
    return r.Text(0, 0).toLongLong();
}

Status SaveTypedChanges(std::initializer_list<Table*> tables, const QString& what) {
    for (Table* t : tables) {
        if (!t->IsEditing()) continue;
        // Stops at the first table that fails to post. An error with empty text is returned
        // without a report.
        if (Status saved = PostOrAsk(*t); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error().In(what));
            return saved;
        }
    }
    return {};
}

Status ConvertInTransaction(Table& source, std::initializer_list<Dataset*> touched,
                            const QString& what, const std::function<Status()>& write) {
    Connection& c = DM().connection();
    // The source id is read before the writes so that, after the failure path rereads it, the
    // source row can be found again.
    const qint64 sourceId = source.AsInteger(kId);
    if (Status begun = c.Begin(); !begun) {
        ReportError(begun.error().In(what));
        return begun;
    }
    Status written = write();
    // Commit runs only after write succeeded. Rollback runs only while a transaction is still
    // open. The error is then wrapped with `what`, reported and returned.
    if (written) written = c.Commit();
    if (written) return {};
    if (c.InTransaction()) static_cast<void>(c.Rollback());
    ReadAgain(touched);
    source.Locate(kId, sourceId);
    const Error e = written.error().In(what);
    ReportError(e);
    return e;
}

}  // namespace sales
