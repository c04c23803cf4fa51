/*
 * Builds the users register's SQL pieces and actions through the connection's quoting.
 * CreateServerAccount goes through the program-wide data module DM(): it runs the statement from
 * CreateAccountSql, then ApplyGrants, and reports each outcome with ReportError or ShowMessage.
 * SwitchToUser copies the users table's current row into the log-on values and then refilters that
 * table by the new default group.
 */
#include "data/Users.h"

#include "data/DataModule.h"
#include "data/Grants.h"
#include "db/Connection.h"
#include "db/Table.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;

namespace data {

QString UserSearchFilter(const Connection& connection, const QString& text) {
    // The pattern is quoted once and used for all four columns; text "ola" gives '%ola%' in each
    // test.
    const QString pattern = connection.QuoteLike(QStringLiteral("%") + text + QStringLiteral("%"));
    return QStringLiteral("realname like ") + pattern + QStringLiteral(" OR department like ") +
           pattern + QStringLiteral(" OR title like ") + pattern +
           QStringLiteral(" OR username like ") + pattern;
}

QString CreateAccountSql(const Connection& connection, const QString& userName,
                         const QString& password) {
    // The host '%' in MySQL lets the account log on from any host.
    return QStringLiteral("CREATE USER ") + connection.Quote(userName) +
           QStringLiteral("@'%' IDENTIFIED BY ") + connection.Quote(password);
}

AccountResult CreateServerAccount(const QString& userName, const QString& password,
                                  const QString& rights) {
    // Only the name is trimmed; blanks in the password count toward its length.
    const QString name = userName.trimmed();
    // A password of 3 characters is refused and one of 4 passes; a name is refused at 2 characters
    // and passes at 3.
    if (password.size() <= 3 || name.size() < 3) {
        ReportError(QStringLiteral("Passord eller brukernavn er for kort"));
        return AccountResult::TooShort;
    }
    DataModule& dm = DM();
    if (!dm.ExecSql(CreateAccountSql(dm.connection(), name, password))) {
        QString error = dm.LastSqlError();
        // The server's text may quote the statement: never show the password in it.
        error.replace(password, QStringLiteral("***"));
        // The escaped form is replaced as well, because it differs from the plain password when
        // the password holds characters the quoting escapes.
        error.replace(dm.connection().Escape(password), QStringLiteral("***"));
        ReportError(error);
        return AccountResult::Refused;
    }
    // The account reaches what the user's rights give, on this schema alone.
    if (const Status granted = ApplyGrants(dm.connection(), name, QStringLiteral("%"), rights);
        !granted) {
        ReportError(granted.error().In(QStringLiteral("Brukeren ") + name +
                                       QStringLiteral(" er opprettet, men rettighetene kunne "
                                                      "ikke settes:")));
        return AccountResult::Refused;
    }
    ShowMessage(QStringLiteral("Informasjon"),
                QStringLiteral("Brukeren ") + name + QStringLiteral(" er opprettet på serveren."));
    return AccountResult::Created;
}

bool SwitchToUser(Table& users, LogonValues& logon) {
    // An inactive table or record number 0 counts as no row, and logon is left untouched.
    if (!users.IsActive() || users.RecNo() == 0) return false;
    logon.CurrentUserId = static_cast<int>(users.AsInteger(QStringLiteral("id")));
    logon.CurrentGroupId = static_cast<int>(users.AsInteger(QStringLiteral("defaultgroup")));
    logon.CurrentInitials = users.AsString(QStringLiteral("initials"));
    logon.CurrentRealName = users.AsString(QStringLiteral("realname"));
    logon.CurrentUserName = users.AsString(QStringLiteral("username"));
    logon.CurrentDepartment = users.AsString(QStringLiteral("department"));
    const int company = static_cast<int>(users.AsInteger(QStringLiteral("companyid")));
    // Company id 0 keeps the company the log-on values already had.
    if (company != 0) logon.CurrentCompanyId = company;
    logon.UserRights = users.AsString(QStringLiteral("parameter"));
    // The log-on values are already replaced at this point, so false here reports only that the
    // filter failed.
    return users
        .SetFilterSql(QStringLiteral("defaultgroup=") + QString::number(logon.CurrentGroupId))
        .ok();
}

}  // namespace data
