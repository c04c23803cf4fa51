#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "crm/DocumentCompany.h"

namespace db {
class Connection;
class Table;
}  // namespace db

namespace sales {

// What every document list filters by: SQL conditions set on the document table. Every typed
// text reaches the SQL through the connection's quoting.

// "Filtrer etter ...": document number or text containing the text ("%" and "_" stay
// wildcards); nothing for an empty text.
std::optional<QString> DocumentSearchFilter(const QString& text, const db::Connection& connection);

// "status='A' OR status='B'", each status quoted.
QString StatusCondition(const db::Connection& connection, const QStringList& statuses);

// "companyid=<id>" of the current document of `kind`; empty when there is none.
QString CompanyCondition(crm::DocumentKind kind);
// The caption of the company filter's menu item: the current document's company name.
QString CompanyFilterCaption(crm::DocumentKind kind);

// Sets the condition on a document table, saving a document being edited first and opening
// the table with the user's rights when it is closed; "" shows every document. A statement the
// server refuses is shown, so that the list is never silently empty.
bool SetDocumentListFilter(db::Table& documents, const QString& condition);
bool SetDocumentListFilter(crm::DocumentKind kind, const QString& condition);
// "Filtrer etter ...": asks "Søk etter:" and filters with the answer.
bool SearchDocumentsCommand(crm::DocumentKind kind);

// The collation named after a quoted text, so that a text the column's character set cannot
// hold compares as unequal instead of failing the statement (æ, ø and å stay apart from a and o).
inline const QString kTextCollate = QStringLiteral(" COLLATE utf8mb4_danish_ci");

}  // namespace sales
