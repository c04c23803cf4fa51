#pragma once

#include <functional>
#include <optional>

#include "crm/DocumentCompany.h"
#include "frame/Result.h"

namespace sales {

// The units of work of a document window: what belongs together is written in one
// transaction, all or nothing.

// Saves the line being edited (a locked line, LockedLineCondition, is refused with a message
// and what was typed into it dropped): the document header first when it is being inserted (so the
// line carries its id, and the window's open id becomes it), then the line, then the
// document's totals (when the document table stands on the open document). On a failure everything
// is rolled back, the header and the lines are read again and put back into editing with every
// value the user typed, and the server's reason is shown (a save the user chose to go on editing
// shows nothing).
frame::Status SaveLine(crm::DocumentKind kind);

// Deletes the current line (after "Slette denne varelinjen?" while ConfirmDelete is on) and
// updates the document's totals, in one transaction. A locked line is refused with a message.
frame::Status DeleteLine(crm::DocumentKind kind);

// "Oppdater status og summer vareliste" (F5): the totals of the first open document, in the
// order order, purchase order, offer, invoice; with none open the lines are read again.
frame::Status UpdateOpenDocumentTotals();

// For the commands that change many lines of the open document: ItemsQuery is restricted to
// the first open document's own lines, `work` runs on them and the document's totals
// follow, in one transaction. Without an open document nothing runs. On a failure the
// transaction is rolled back, the lines are read again and the reason is shown.
frame::Status RunOnOpenDocumentLines(const std::function<frame::Status(crm::DocumentKind)>& work);

// Fails with LockedLineError when ItemsQuery's current line is locked seen from `viewer`'s
// window (or the lock could not be read); shows nothing.
frame::Status RefuseLockedLine(std::optional<crm::DocumentKind> viewer);

// Runs `work` in a transaction of its own unless the caller holds one; a failure rolls back
// the transaction begun here.
frame::Status InTransaction(const std::function<frame::Status()>& work);

}  // namespace sales
