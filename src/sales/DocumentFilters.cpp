/*
 * Builds the SQL conditions the document lists filter by and sets them on a document table. A
 * search text or a list of statuses becomes a condition quoted through the connection, and the
 * company condition comes from the current document of a kind. SetDocumentListFilter applies any
 * of these conditions after saving a pending edit.
 */
#include "sales/DocumentFilters.h"

#include "data/DataModule.h"
#include "db/Connection.h"
#include "db/SaveConflict.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

std::optional<QString> DocumentSearchFilter(const QString& text, const Connection& connection) {
    if (text.isEmpty()) return std::nullopt;
    // For the text "abc" the pattern is '%abc%', quoted by the connection with the collation
    // appended, and the same quoted text serves both columns.
    const QString like =
        connection.QuoteLike(QLatin1Char('%') + text + QLatin1Char('%')) + kTextCollate;
    return QStringLiteral("ordernumber like ") + like + QStringLiteral(" OR subject like ") + like;
}

QString StatusCondition(const Connection& connection, const QStringList& statuses) {
    // An empty list yields an empty string, which SetDocumentListFilter takes as no filter, so
    // every document shows.
    QStringList terms;
    for (const QString& status : statuses)
        terms << QStringLiteral("status=") + connection.Quote(status);
    return terms.join(QStringLiteral(" OR "));
}

QString CompanyCondition(crm::DocumentKind kind) {
    const Table& t = crm::DocumentTableOf(kind);
    if (!t.IsActive() || t.IsEmpty()) return QString();
    return QStringLiteral("companyid=") + QString::number(t.AsInteger(QStringLiteral("companyid")));
}

QString CompanyFilterCaption(crm::DocumentKind kind) {
    const Table& t = crm::DocumentTableOf(kind);
    if (!t.IsActive() || t.IsEmpty()) return QString();
    return t.AsString(QStringLiteral("companyname"));
}

bool SetDocumentListFilter(Table& documents, const QString& condition) {
    BusyCursor busy;
    if (documents.IsEditing()) {
        // An error without text is not shown, and in either case the filter is left as it was.
        if (Status saved = PostOrAsk(documents); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error());
            return false;
        }
    }
    const bool wasOpen = documents.IsActive();
    const Status filtered = documents.SetFilterSql(condition);
    documents.SetFiltered(!condition.isEmpty());
    // A closed table is opened with the new condition set, and the result is that of the opening,
    // not that of SetFilterSql.
    if (!wasOpen) return DM().OpenTableWithRights(documents, true, false);
    if (!filtered) ReportError(filtered.error().In(QStringLiteral("Listen kunne ikke leses:")));
    return filtered.ok();
}

bool SetDocumentListFilter(crm::DocumentKind kind, const QString& condition) {
    return SetDocumentListFilter(crm::DocumentTableOf(kind), condition);
}

bool SearchDocumentsCommand(crm::DocumentKind kind) {
    const QString text = AskInput(QStringLiteral("Søk etter:"));
    const auto condition = DocumentSearchFilter(text, DM().connection());
    if (!condition) return false;
    return SetDocumentListFilter(kind, *condition);
}

}  // namespace sales
