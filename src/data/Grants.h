#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "frame/Result.h"

namespace db {
class Connection;
}

namespace data {

// The server enforces a user's table rights: an account gets, table by table of the company
// schema, the privileges its rights string gives (read → SELECT; write → SELECT, INSERT,
// UPDATE, DELETE), so no other client reaches more than the program lets that user reach.
// What every log-on reads (the lookup columns, the staff and group registers without their
// secrets, the company's id, name and ini text) is readable by all; the line table follows
// the document tables. Each user reads and changes the secrets of their own staff row only,
// through the view `own_user` (data/schema/Views.h). An administrator (A on "users") gets every
// privilege on the schema with the right to grant them, and may create accounts.

// The columns of `users` and `groups` only administrators read.
const QStringList& SecretUserColumns();
const QStringList& SecretGroupColumns();

// The columns of `table` every account reads: all but the secrets of `users` and `groups`.
QStringList OpenColumns(const QString& table);

// One table's privileges: on the whole table, and on some columns only.
struct TableGrant {
    QString table;
    QStringList privileges;     // of SELECT, INSERT, UPDATE, DELETE on the whole table
    QStringList readColumns;    // SELECT on these columns (when the table's SELECT is not given)
    QStringList writeColumns;   // INSERT and UPDATE on these columns
    QStringList updateColumns;  // UPDATE only
    bool operator==(const TableGrant&) const = default;
};

struct AccountGrants {
    bool administrator = false;
    std::vector<TableGrant> tables;  // in the order of the schema's tables, then the view
    bool operator==(const AccountGrants&) const = default;
};

// What a rights string gives (as the program reads it: a missing key falls back to the
// administrator right).
AccountGrants GrantsForRights(const QString& rights);

// The statements that give the account `user`@`host` these grants on `schema`: every privilege
// it had on the schema and its tables is revoked first (statements that find none are
// expected to fail with "no such grant"), other schemas are left alone.
struct GrantPlan {
    QStringList revokes;
    QStringList grants;
};
GrantPlan GrantStatements(const db::Connection& connection, const QString& user,
                          const QString& host, const QString& schema, const AccountGrants& grants);

// Runs the plan for one account on the connection's schema.
frame::Status ApplyGrants(db::Connection& connection, const QString& user, const QString& host,
                          const QString& rights);

}  // namespace data
