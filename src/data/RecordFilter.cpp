/*
 * Builds the SQL row-access condition as text from the log-on's user, group and initials. The
 * three convenience overloads all end in the first one: they supply the context's log-on values at
 * call time, or wrap the connection's Quote in a lambda that is used only during the call.
 */
#include "data/RecordFilter.h"

#include "frame/AppContext.h"

using namespace frame;
using namespace db;

namespace data {

namespace {

// The initials as the persons column is compared: without blanks.
QString PersonsEntry(const QString& initials) {
    // Removes only the blank character, while the persons helpers drop all whitespace.
    QString entry;
    for (QChar c : initials)
        if (c != u' ') entry.append(c);
    return entry;
}

}  // namespace

QString RecordFilter(const QString& table, bool withPersons, const LogonValues& logon,
                     const SqlQuote& quote) {
    const QString& t = table;
    // For table "orders", user 12 and group 3, this gives "(orders.user=12 OR (orders.usergroup=3
    // AND (orders.rwx_group>3)) OR (orders.rwx_all>3)". The outer parenthesis is still open here
    // and is closed below, after the optional persons term.
    QString filter = u'(' + t + QStringLiteral(".user=") + QString::number(logon.CurrentUserId) +
                     QStringLiteral(" OR (") + t + QStringLiteral(".usergroup=") +
                     QString::number(logon.CurrentGroupId) + QStringLiteral(" AND (") + t +
                     QStringLiteral(".rwx_group>3)) OR (") + t + QStringLiteral(".rwx_all>3)");
    const QString initials = PersonsEntry(logon.CurrentInitials.trimmed());
    if (withPersons && quote && !initials.isEmpty() && !initials.contains(u',')) {
        // Compared in utf8mb4, so initials outside a latin1 table's characters
        // match nothing instead of failing the statement.
        filter += QStringLiteral(" OR FIND_IN_SET(") + quote(initials) +
                  QStringLiteral(", REPLACE(CONVERT(") + t +
                  QStringLiteral(".persons USING utf8mb4), ' ', ''))>0");
    }
    filter += u')';
    return filter;
}

QString RecordFilter(const QString& table, bool withPersons, const SqlQuote& quote) {
    return RecordFilter(table, withPersons, Ctx().logon(), quote);
}

QString RecordFilter(const QString& table, bool withPersons, const LogonValues& logon,
                     const Connection& connection) {
    return RecordFilter(table, withPersons, logon,
                        [&connection](const QString& text) { return connection.Quote(text); });
}

QString RecordFilter(const QString& table, bool withPersons, const Connection& connection) {
    return RecordFilter(table, withPersons, Ctx().logon(), connection);
}

}  // namespace data
