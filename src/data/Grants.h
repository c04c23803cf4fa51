#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <set>
#include <tuple>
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
// the document tables, and whoever writes a document or an entry may draw numbers (SELECT,
// INSERT, UPDATE on the numbering table). Each user reads and changes the secrets of their
// own staff row only, through the view `own_user` (data/schema/Views.h). An administrator (A on
// "users") gets every privilege on the schema with the right to grant them, and may create
// accounts.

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

// Runs a plan: the revokes, where "no such grant" is expected and passed over, then the grants.
frame::Status RunGrantPlan(db::Connection& connection, const GrantPlan& plan);

// A schema's name as a grant on "schema.*" names it: "_", "%" and "\" escaped, so that it
// matches this schema alone.
QString SchemaPattern(const QString& schema);

// One privilege an account holds, as the server keeps it: server-wide, on the whole company
// schema, on one of its tables (or views), or on one column of one. Two accounts' sets compare
// directly, whatever order the rights or the server gave them in.
inline const QString kOnServer = QStringLiteral("*.*");
inline const QString kOnSchema = QStringLiteral("*");
struct SchemaPrivilege {
    QString table;      // kOnServer, kOnSchema or a table's name
    QString column;     // empty for the whole table
    QString privilege;  // as GRANT names it: "SELECT", "GRANT OPTION", "ALL PRIVILEGES", ...
    bool operator==(const SchemaPrivilege&) const = default;
    bool operator<(const SchemaPrivilege& o) const {
        return std::tie(table, column, privilege) < std::tie(o.table, o.column, o.privilege);
    }
};
using SchemaPrivileges = std::set<SchemaPrivilege>;

// What GrantStatements gives an account, as such a set. Of the server-wide privileges only
// the ones it grants or takes are in it: CREATE USER and GRANT OPTION, an administrator's.
SchemaPrivileges PrivilegesOf(const AccountGrants& grants);

}  // namespace data
