/*
 * One helper reads the prior status back from the database when the edit already shows the pick.
 * The other writes a status into the edit, starting the edit when needed.
 */
#include "sales/StatusEdit.h"

#include "db/Connection.h"
#include "db/Table.h"

using namespace frame;
using namespace db;

namespace sales {

namespace {
const QString kStatus = QStringLiteral("status");
}  // namespace

QString StatusBeforePick(Table& documents, const QString& picked) {
    const QString shown = documents.AsString(kStatus);
    // A row being inserted has nothing stored yet, so its shown status is the answer.
    if (shown != picked || documents.State() == DatasetState::Insert) return shown;
    const QueryResult stored = documents.connection().Query(
        QStringLiteral("SELECT status FROM ") + Connection::QuoteIdentifier(documents.TableName()) +
        QStringLiteral(" WHERE id=") + QString::number(documents.AsInteger(QStringLiteral("id"))));
    // A failed query or a missing row falls back to the shown status.
    return stored && !stored.IsEmpty() ? stored.Text(0, 0) : shown;
}

Status SetStatusInEdit(Table& documents, const QString& status) {
    if (documents.AsString(kStatus) == status) return {};
    if (!documents.IsEditing())
        if (Status edited = documents.Edit(); !edited) return edited;
    documents.SetString(kStatus, status);
    return {};
}

}  // namespace sales
