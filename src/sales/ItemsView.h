#pragma once

#include <QString>
#include <optional>

#include "crm/DocumentCompany.h"

namespace sales {

// Which lines ItemsQuery shows.

// "orderid", "poid", "offerid", "invoiceid".
QString DocumentIdColumn(crm::DocumentKind kind);
// The id the document window of a kind shows (OpenOrderId ...), 0 when none.
int OpenDocumentId(crm::DocumentKind kind);
// The open id of a kind, to set.
int& OpenDocumentIdOf(data::OpenDocumentIds& open, crm::DocumentKind kind);
// The first document shown, in the order order, purchase order, offer, invoice.
std::optional<crm::DocumentKind> FirstOpenDocument();

// Runs ItemsQuery again with ItemsCondition and ItemsOrder. A failing statement leaves the
// query closed (the grid shows nothing); false then.
bool RequeryItems();
// The lines of one document: ItemsCondition := "<kind>id=<id>", or "id<1" (no lines) when
// the id is below 1; then RequeryItems, with the look-ups the grid shows opened.
bool ShowDocumentLines(crm::DocumentKind kind, int id);

// For the commands that change the lines of the open document: restricts ItemsQuery to the
// first open document's own lines and gives its kind; nothing when no document is open (the
// command then does nothing).
std::optional<crm::DocumentKind> ShowOpenDocumentLines();

}  // namespace sales
