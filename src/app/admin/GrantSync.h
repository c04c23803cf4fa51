#pragma once

#include <QString>
#include <QStringList>

#include "app/admin/AdminCommand.h"

namespace db {
class Connection;
}

namespace admin {

// What comparing the staff's accounts with their rights found: a line per account.
struct GrantsReport {
    bool ok = true;
    QString error;  // the staff or the grant tables could not be read, or a change failed
    QStringList lines;
    int differing = 0;  // staff accounts whose privileges differed from their rights
    int failed = 0;     // of those, the ones a sync could not change
    int inOrder = 0;
};

// Compares each staff account (the account username@'%' of a row of `users`) with what the
// row's rights give on the connection's schema (data/Grants.h) and, with `apply`, brings the
// ones that differ to it, touching only the tables that differ. Accounts with privileges on the
// schema and no staff row are reported and left alone, as is the account the connection is
// logged on with.
GrantsReport SyncGrants(db::Connection& connection, bool apply);

// The report's lines on out, then how many accounts differed (or were changed, and could not
// be) and how many were in order.
void PrintGrantsReport(const GrantsReport& report, bool applied, AdminIo& io);

}  // namespace admin
