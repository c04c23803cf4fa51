#pragma once

#include <QString>
#include <functional>

#include "crm/DocumentCompany.h"
#include "frame/Result.h"

namespace sales_ui {

class LineGrid;

// What the item frame's buttons and the line menu share: the commands that are more than
// one call of the line rules. Each saves the line being edited first (through the grid) and
// does nothing when that fails; the rules ask their questions and show their failures.
namespace linecommands {

// Runs a line operation once the line being edited is saved.
void Run(LineGrid* grid, const std::function<void()>& operation);

// "Slett vare", "Slett post": a new line not yet saved is dropped, a saved one deleted (after
// its question) with the document's totals.
void DeleteCurrentLine(crm::DocumentKind kind);
// A failure the line rules return without showing it.
void Report(const frame::Status& status);

// "Oppdater status og summer vareliste": the totals of the first open document in the order
// order, purchase order, offer, invoice; with none open the lines are read again.
void UpdateOpenDocumentTotals();
// "Samle alle like varelinjer": asks whether only within sections, then merges.
void MergeAfterQuestion();
// "i": the lines for a quick-checkout till on the system clipboard.
void CopyTillTextToClipboard();
// "Legg inn varelinje i vareregisteret": the product window on a new product prefilled from
// the current line; the user saves it there.
void NewProductFromLine();
// "Hent inn vare med varenummer" and "Vareregister".
void OpenCodeLookup();
void ShowProductRegister();
// "Les inn fra Håndterminal" aimed at the document: order 1, purchase order 2, invoice 3;
// 0 for a document the terminal does not serve.
int TerminalTarget(crm::DocumentKind kind);
void ShowTerminalImport(crm::DocumentKind kind);

}  // namespace linecommands

}  // namespace sales_ui
