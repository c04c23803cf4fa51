#pragma once

#include <QString>
#include <map>
#include <tuple>
#include <vector>

#include "data/Grants.h"
#include "frame/Result.h"

namespace db {
class Connection;
}

namespace data {

// The privileges the server's accounts hold on the company schema, read from the server's
// grant tables, and the statements that bring one account's to what its rights give.

struct ServerAccount {
    QString user;
    QString host;
    bool operator==(const ServerAccount&) const = default;
    bool operator<(const ServerAccount& o) const {
        return std::tie(user, host) < std::tie(o.user, o.host);
    }
    // "user@host", as the server's messages name an account.
    QString Text() const { return user + QLatin1Char('@') + host; }
};

using AccountPrivileges = std::map<ServerAccount, SchemaPrivileges>;

// Every account of the server, with what it holds on `schema`: the schema-wide grants (on the
// name as it is and with its wildcards escaped), the table and column grants, and of the
// server-wide privileges CREATE USER and GRANT OPTION. An account holding none has an empty
// set. Fails when the grant tables cannot be read.
frame::Result<AccountPrivileges> ReadAccountPrivileges(db::Connection& connection,
                                                       const QString& schema);

// The privileges on one table as GRANT lists them: whole-table ones, then each column
// privilege with its columns ("DELETE, SELECT (`id`, `name`)"; "USAGE" for none). For people
// (forSql false) the names are not quoted, GRANT OPTION is among them and more than six
// columns are counted ("SELECT (53 kolonner)").
QString PrivilegeList(const SchemaPrivileges& onOneTable, bool forSql);

// The statements that take the accounts, which all hold `holds` on `schema`, to the privileges
// they are `given`: on each table (or the schema, or the server) where the two differ, what
// they hold is revoked and what they are given is granted, in one statement for all of them;
// everything else is left as it is. Run them with RunGrantPlan. (A statement the server refuses
// for one account of several stops there for the rest: run a plan for several accounts
// without passing over any failure, and each account's own when one comes.)
GrantPlan StatementsToReach(const db::Connection& connection,
                            const std::vector<ServerAccount>& accounts, const QString& schema,
                            const SchemaPrivileges& holds, const SchemaPrivileges& given);

}  // namespace data
