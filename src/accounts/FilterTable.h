#pragma once

#include <QString>

namespace db {
class Table;
}

namespace accounts {

// Sets `condition` (and `order` unless empty) on a list's table, saving a row being edited
// first and opening the table with the user's rights when it is closed. A statement the
// server refuses is shown with `what`, so that a list is never silently empty.
bool SetTableFilter(db::Table& table, const QString& condition, const QString& order,
                    const QString& what);

}  // namespace accounts
