/*
 * Reads from the server's grant tables the privileges each account holds on a company schema, in
 * the SchemaPrivilege form PrivilegesOf uses. It also builds the statements that take a group of
 * accounts from their held privileges to the wanted ones. ReadAccountPrivileges queries
 * mysql.user, mysql.db, mysql.tables_priv and mysql.columns_priv in turn, keyed by user and host.
 * StatementsToReach compares the held and wanted sets table by table, and for each table that
 * differs it revokes what is held and grants the wanted set in one statement. PrivilegeList writes
 * one table's set either as a GRANT clause or as text for people to read.
 */
#include "data/GrantsOnServer.h"

#include <QMap>

#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace data {

namespace {

const QString kGrantOption = QStringLiteral("GRANT OPTION");

// A name in backquotes, as one part (a "." in it stays in the name).
QString Name(const QString& name) {
    // A backquote inside the name is doubled, so a`b becomes `a``b`.
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QLatin1String("``")) +
           QLatin1Char('`');
}

// A privilege as the grant tables write it ("Select", "Create_tmp_table", "Show view",
// "Grant") as GRANT names it ("SELECT", "CREATE TEMPORARY TABLES", "SHOW VIEW",
// "GRANT OPTION").
QString PrivilegeName(QString word) {
    // For example, "Create_tmp_table" becomes "CREATE TMP TABLE" and then "CREATE TEMPORARY
    // TABLES", and "Grant" becomes "GRANT OPTION".
    word = word.replace(QLatin1Char('_'), QLatin1Char(' ')).toUpper();
    if (word == QLatin1String("GRANT")) return kGrantOption;
    if (word == QLatin1String("CREATE TMP TABLE")) return QStringLiteral("CREATE TEMPORARY TABLES");
    if (word == QLatin1String("DELETE VERSIONING ROWS")) return QStringLiteral("DELETE HISTORY");
    return word;
}

// The privileges of a set of the grant tables ("Select,Insert").
void AddSet(SchemaPrivileges& held, const QString& table, const QString& column,
            const QString& set) {
    // Empty pieces are skipped, so an empty set adds nothing. Every privilege of the set gets the
    // same table and column.
    for (const QString& word : set.split(QLatin1Char(','), Qt::SkipEmptyParts))
        held.insert({table, column, PrivilegeName(word)});
}

bool HoldsMoreThanGrantOption(const SchemaPrivileges& held) {
    // Counts column privileges as well. This decides whether a REVOKE ALL PRIVILEGES is needed.
    for (const SchemaPrivilege& p : held)
        if (p.privilege != kGrantOption) return true;
    return false;
}

bool HoldsGrantOption(const SchemaPrivileges& held) {
    for (const SchemaPrivilege& p : held)
        if (p.privilege == kGrantOption && p.column.isEmpty()) return true;
    return false;
}

}  // namespace

// Whole-table privileges come first in set order, followed by one clause for each column
// privilege, with the privileges sorted by the QMap. With forSql, column names are backquoted, the
// grant option is left out and given as WITH GRANT OPTION instead, and an empty list becomes
// USAGE. For display, more than six columns print as their count, so SELECT on nine columns shows
// the number nine instead of the names.
QString PrivilegeList(const SchemaPrivileges& onOneTable, bool forSql) {
    QStringList parts;
    QMap<QString, QStringList> columns;  // privilege → its columns
    for (const SchemaPrivilege& p : onOneTable) {
        if (!p.column.isEmpty())
            columns[p.privilege] << (forSql ? Name(p.column) : p.column);
        else if (!forSql || p.privilege != kGrantOption)
            parts << p.privilege;
    }
    // People read a long list of columns as its count.
    constexpr qsizetype kListedColumns = 6;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        parts << it.key() + QStringLiteral(" (") +
                     (forSql || it->size() <= kListedColumns
                          ? it->join(QStringLiteral(", "))
                          : QString::number(it->size()) + QStringLiteral(" kolonner")) +
                     QLatin1Char(')');
    if (parts.isEmpty() && forSql) parts << QStringLiteral("USAGE");
    return parts.join(QStringLiteral(", "));
}

// Any failing query returns its error and no partial result.
Result<AccountPrivileges> ReadAccountPrivileges(Connection& connection, const QString& schema) {
    AccountPrivileges out;
    const QueryResult accounts =
        connection.Query(QStringLiteral("SELECT User, Host, Create_user_priv, Grant_priv "
                                        "FROM mysql.user"));
    if (!accounts) return accounts.error();
    for (int i = 0; i < accounts.RowCount(); ++i) {
        // The subscript creates an entry, so every account in mysql.user appears, even one with no
        // privileges on the schema.
        SchemaPrivileges& held = out[{accounts.Text(i, 0), accounts.Text(i, 1)}];
        if (accounts.Text(i, 2) == QLatin1String("Y"))
            held.insert({kOnServer, {}, QStringLiteral("CREATE USER")});
        if (accounts.Text(i, 3) == QLatin1String("Y")) held.insert({kOnServer, {}, kGrantOption});
    }

    // Schema-wide grants: a row per account and spelling of the name, a column per privilege.
    const QueryResult onSchema = connection.Query(
        QStringLiteral("SELECT * FROM mysql.db WHERE Db IN (") + connection.Quote(schema) +
        QLatin1Char(',') + connection.Quote(SchemaPattern(schema)) + QLatin1Char(')'));
    if (!onSchema) return onSchema.error();
    const int user = onSchema.ColumnIndex(QStringLiteral("User"));
    const int host = onSchema.ColumnIndex(QStringLiteral("Host"));
    // The rows matched are those for the plain name and for the escaped pattern. Each column
    // ending in "_priv" becomes one privilege, with the suffix chopped before the name is
    // converted.
    for (int i = 0; i < onSchema.RowCount(); ++i) {
        SchemaPrivileges row;
        bool all = true;
        for (int c = 0; c < onSchema.ColumnCount(); ++c) {
            QString column = onSchema.Columns()[c];
            if (!column.endsWith(QLatin1String("_priv"), Qt::CaseInsensitive)) continue;
            column.chop(5);
            const QString privilege = PrivilegeName(column);
            const bool yes = onSchema.Text(i, c) == QLatin1String("Y");
            if (yes) row.insert({kOnSchema, {}, privilege});
            // The grant option does not count toward "all".
            if (!yes && privilege != kGrantOption) all = false;
        }
        if (all) {
            // Every privilege there is: what GRANT ALL PRIVILEGES gave, on this server.
            const bool option = row.contains({kOnSchema, {}, kGrantOption});
            row = {{kOnSchema, {}, QStringLiteral("ALL PRIVILEGES")}};
            if (option) row.insert({kOnSchema, {}, kGrantOption});
        }
        // Merged, because one account may have a row for each spelling of the name.
        out[{onSchema.Text(i, user), onSchema.Text(i, host)}].merge(row);
    }

    // Table and column grants are read only for the plain schema name.
    const QString inSchema = QStringLiteral(" WHERE Db = ") + connection.Quote(schema);
    const QueryResult tables = connection.Query(
        QStringLiteral("SELECT User, Host, Table_name, Table_priv FROM mysql.tables_priv") +
        inSchema);
    if (!tables) return tables.error();
    // A table's privilege set is added with an empty column, meaning the whole table.
    for (int i = 0; i < tables.RowCount(); ++i)
        AddSet(out[{tables.Text(i, 0), tables.Text(i, 1)}], tables.Text(i, 2), {},
               tables.Text(i, 3));
    const QueryResult columns =
        connection.Query(QStringLiteral("SELECT User, Host, Table_name, Column_name, Column_priv "
                                        "FROM mysql.columns_priv") +
                         inSchema);
    if (!columns) return columns.error();
    for (int i = 0; i < columns.RowCount(); ++i)
        AddSet(out[{columns.Text(i, 0), columns.Text(i, 1)}], columns.Text(i, 2),
               columns.Text(i, 3), columns.Text(i, 4));
    return out;
}

// One plan serves every listed account, since all of them are named in each statement. Tables are
// handled in the map's key order, and a table whose held and wanted sets are equal gets no
// statement.
GrantPlan StatementsToReach(const Connection& connection,
                            const std::vector<ServerAccount>& accounts, const QString& schema,
                            const SchemaPrivileges& holds, const SchemaPrivileges& given) {
    QStringList names;
    for (const ServerAccount& a : accounts)
        names << connection.Quote(a.user) + QLatin1Char('@') + connection.Quote(a.host);
    const QString to = names.join(QStringLiteral(", "));
    std::map<QString, std::pair<SchemaPrivileges, SchemaPrivileges>> byTable;
    for (const SchemaPrivilege& p : holds) byTable[p.table].first.insert(p);
    for (const SchemaPrivilege& p : given) byTable[p.table].second.insert(p);
    GrantPlan plan;
    for (const auto& [table, sets] : byTable) {
        const auto& [held, wanted] = sets;
        if (held == wanted) continue;
        QString on;
        if (table == kOnServer) {
            // Only the server-wide privileges the set holds; the account's others stay.
            on = kOnServer;
            // Revokes exactly the held server-wide privileges by name. The display form keeps
            // GRANT OPTION as one of the listed privileges.
            if (!held.empty())
                plan.revokes << QStringLiteral("REVOKE ") + PrivilegeList(held, false) +
                                    QStringLiteral(" ON *.* FROM ") + to;
        } else {
            QStringList targets;
            if (table == kOnSchema) {
                // The schema-wide grants on the name with its wildcards escaped, and on the
                // name as it is (a wildcard that reaches this schema too).
                on = Name(SchemaPattern(schema)) + QStringLiteral(".*");
                targets << on;
                // Added only when escaping changed the name, as it does for "my_db".
                if (SchemaPattern(schema) != schema) targets << Name(schema) + QStringLiteral(".*");
            } else {
                on = Name(schema) + QLatin1Char('.') + Name(table);
                targets << on;
            }
            for (const QString& target : targets) {
                // ALL PRIVILEGES takes the column privileges with it, but not the grant option.
                if (HoldsMoreThanGrantOption(held))
                    plan.revokes << QStringLiteral("REVOKE ALL PRIVILEGES ON ") + target +
                                        QStringLiteral(" FROM ") + to;
                if (HoldsGrantOption(held))
                    plan.revokes << QStringLiteral("REVOKE GRANT OPTION ON ") + target +
                                        QStringLiteral(" FROM ") + to;
            }
        }
        // An empty wanted set only revokes.
        if (wanted.empty()) continue;
        // The grant goes to `on`, which is the escaped pattern for schema-wide privileges. WITH
        // GRANT OPTION is added when the wanted set holds a whole-table grant option, since the
        // clause itself leaves that option out.
        plan.grants << QStringLiteral("GRANT ") + PrivilegeList(wanted, true) +
                           QStringLiteral(" ON ") + on + QStringLiteral(" TO ") + to +
                           (HoldsGrantOption(wanted) ? QStringLiteral(" WITH GRANT OPTION")
                                                     : QString());
    }
    return plan;
}

}  // namespace data
