#pragma once

#include <QString>

#include "frame/Result.h"

namespace db {
class Table;
}

namespace sales {

// How a document's "Status:" is changed in its window: the drop-down writes the picked status
// into the edit before the document's rule runs.

// The status the document had before the user picked `picked`: the one the edit shows when it
// is not yet the picked one, else the one stored.
QString StatusBeforePick(db::Table& documents, const QString& picked);

// Puts `status` in the document's edit when it differs from what the document shows.
frame::Status SetStatusInEdit(db::Table& documents, const QString& status);

}  // namespace sales
