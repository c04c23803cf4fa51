#pragma once

#include <QString>

#include "frame/Result.h"

namespace db {
class Connection;
}

namespace accounts {

// Entry numbers count in the counter row "entries" of the table `numbering`, as document
// numbers do (data/NumberCounter.h): one above the highest `entryno` and the last number
// drawn, never the same number on two workstations.
inline const QString kEntryCounter = QStringLiteral("entries");

// Draws the next entry number on `connection`, inside the transaction it holds or in one of
// its own.
frame::Result<int> NextEntryNo(db::Connection& connection);

// The number of an entry deleted (or of a new entry given up) is given again when it is still
// the last one drawn: the counter goes one down, in one statement, only while it holds that
// number and no entry carries it. Otherwise the number stays a gap.
frame::Status ReleaseEntryNo(db::Connection& connection, int entryNo);

}  // namespace accounts
