#include "sales/DocumentWork.h"

#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "db/TypedValues.h"
#include "frame/ErrorReport.h"
#include "sales/DocumentLock.h"
#include "sales/DocumentTotals.h"
#include "sales/ItemsView.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace sales {

namespace {

void SetOpenDocumentId(DocumentKind kind, int id) {
    OpenDocumentIdOf(DM().OpenDocuments(), kind) = id;
}

int CurrentId(const Dataset& d) {
    return d.IsActive() && !d.IsEmpty() ? static_cast<int>(d.AsInteger(QStringLiteral("id"))) : 0;
}

// The totals of the document whose lines were changed, when its table stands on it.
Status TotalsOfOpenDocument(DocumentKind kind) {
    if (CurrentId(DocumentTableOf(kind)) != OpenDocumentId(kind)) return {};
    return UpdateDocumentTotals(kind);
}

void ShowFailure(const Status& s) {
    if (!s && !s.error().text.isEmpty()) ReportError(s.error());
}

}  // namespace

Status RefuseLockedLine(std::optional<DocumentKind> viewer) {
    const Result<bool> locked = IsLineLocked(viewer, DM().ItemsQuery());
    if (!locked) return locked.error();
    if (*locked) return LockedLineError();
    return {};
}

Status InTransaction(const std::function<Status()>& work) {
    Connection& c = DM().connection();
    if (c.InTransaction()) return work();
    if (Status s = c.Begin(); !s) return s;
    Status s = work();
    if (s) s = c.Commit();
    if (!s) static_cast<void>(c.Rollback());
    return s;
}

Status SaveLine(DocumentKind kind) {
    Table& document = DocumentTableOf(kind);
    Query& items = DM().ItemsQuery();
    // A locked line keeps what it holds: what was typed into it goes.
    if (items.State() == DatasetState::Edit) {
        if (Status open = RefuseLockedLine(kind); !open) {
            items.Cancel();
            ShowFailure(open);
            return open;
        }
    }
    const TypedRow header = TakeTypedValues(document);
    const TypedRow line = TakeTypedValues(items);
    const int openBefore = OpenDocumentId(kind);
    const Status saved = InTransaction([&]() -> Status {
        if (document.State() == DatasetState::Insert) {
            if (Status s = document.Post(); !s) return s;
            // The new row's id from the server: the table read again after the post need not
            // show it (its filter may leave it out).
            const QueryResult r =
                DM().connection().Query(QStringLiteral("SELECT LAST_INSERT_ID()"));
            if (!r) return r.error();
            const int id = r.Text(0, 0).toInt();
            SetOpenDocumentId(kind, id);
            if (CurrentId(document) != id) document.Locate(QStringLiteral("id"), id);
            const QString column = DocumentIdColumn(kind);
            if (items.IsEditing() && items.AsInteger(column) < 1) items.SetInteger(column, id);
        }
        if (items.IsEditing())
            if (Status s = PostOrAsk(items); !s) return s;
        return TotalsOfOpenDocument(kind);
    });
    if (saved || DM().connection().InTransaction()) return saved;
    // The user chose to go on editing the line after a conflict: nothing was written, and
    // the line stays as that choice left it.
    const bool headerInserted = header.state == DatasetState::Insert;
    if (saved.error().text.isEmpty() && !headerInserted) return saved;
    // Rolled back: the datasets show what the database holds again, with the typed values
    // (the line's as they stand now when it is still being edited).
    const TypedRow lineNow = items.IsEditing() ? TakeTypedValues(items) : line;
    items.Cancel();
    document.Cancel();
    static_cast<void>(document.Refresh());
    SetOpenDocumentId(kind, openBefore);
    static_cast<void>(PutBackTypedValues(document, header));
    ShowDocumentLines(kind, headerInserted ? openBefore : CurrentId(document));
    if (PutBackTypedValues(items, lineNow) && headerInserted)
        items.SetInteger(DocumentIdColumn(kind), openBefore);
    ShowFailure(saved);
    return saved;
}

Status DeleteLine(DocumentKind kind) {
    Query& items = DM().ItemsQuery();
    if (!items.IsActive() || items.IsEmpty()) return {};
    if (Status open = RefuseLockedLine(kind); !open) {
        ShowFailure(open);
        return open;
    }
    const Status deleted = InTransaction([&]() -> Status {
        if (Status s = DeleteOrAsk(items); !s) return s;
        return UpdateDocumentTotals(kind);
    });
    // A "no" to the question changed nothing and needs no message.
    if (!deleted && !deleted.error().text.isEmpty()) {
        RequeryItems();
        ShowFailure(deleted);
    }
    return deleted;
}

Status UpdateOpenDocumentTotals() {
    const std::optional<DocumentKind> kind = FirstOpenDocument();
    if (!kind) {
        RequeryItems();
        return {};
    }
    const Status s = TotalsOfOpenDocument(*kind);
    ShowFailure(s);
    return s;
}

Status RunOnOpenDocumentLines(const std::function<Status(DocumentKind)>& work) {
    const std::optional<DocumentKind> kind = ShowOpenDocumentLines();
    if (!kind) return {};
    const Status done = InTransaction([&]() -> Status {
        if (Status s = work(*kind); !s) return s;
        return TotalsOfOpenDocument(*kind);
    });
    if (!done) {
        DM().ItemsQuery().Cancel();
        RequeryItems();
        ShowFailure(done);
    }
    return done;
}

}  // namespace sales
