#pragma once

#include <QString>

namespace db {
class Connection;
}
namespace db {
class Dataset;
}
namespace db {
class Table;
}
namespace frame {
struct LogonValues;
}

namespace data {

// The users register's operations: the list's filters, the database account of a user, and
// acting as another user.

// The list's fixed filters.
inline const QString kActiveUsersFilter = QStringLiteral("activ=1");
inline const QString kInactiveUsersFilter = QStringLiteral("activ=0");
inline const QString kPublishedUsersFilter = QStringLiteral("rwx_all>0");

// The filter of the list's search: the text anywhere in the name, department, title or log-on
// name. The text is quoted by the connection; "%" and "_" in it stay wildcards.
QString UserSearchFilter(const db::Connection& connection, const QString& text);

// The statement that creates the account `userName`@'%' with the password; the name and the
// password are quoted by the connection.
QString CreateAccountSql(const db::Connection& connection, const QString& userName,
                         const QString& password);

// "Opprett på server" through the current data module: a password of at most three
// characters or a name of fewer than three shows "Passord eller brukernavn er for kort"
// (caption "FEIL") and does nothing; otherwise the account is created and given, on the
// company's schema alone, the privileges the rights text gives (data/Grants.h), and the user is
// told whether the server did it ("Brukeren <name> er opprettet på serveren." or the server's
// refusal, caption "FEIL").
enum class AccountResult { TooShort, Refused, Created };
AccountResult CreateServerAccount(const QString& userName, const QString& password,
                                  const QString& rights);

// "Bytt til denne brukeren": the log-on values of the users table's current row (the
// server, the password, the administrator mode and the connection stay), then the users
// filter "defaultgroup=<group>". False, with nothing changed, when there is no row.
bool SwitchToUser(db::Table& users, frame::LogonValues& logon);

}  // namespace data
