/*
 * Turns a user's rights string into the privileges a server account should hold on the company
 * schema, and into the REVOKE and GRANT statements that give them. GrantsForRights walks the
 * schema's tables and picks, for each one, whole-table privileges, column privileges or nothing,
 * then adds the own-user view. The line table, the numbering table and the staff and group
 * registers are special cases. GrantStatements turns those grants into a plan that first revokes
 * everything on the schema and on each table, then grants. RunGrantPlan runs the plan and passes
 * over the no-such-grant errors of its revokes, and ApplyGrants chains the three. PrivilegesOf
 * gives the same grants as a set, to compare with what the server reports.
 */
#include "data/Grants.h"

#include "data/Lookups.h"
#include "data/Rights.h"
#include "data/schema/Tables.h"
#include "data/schema/Views.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace data {

namespace {

// Server error numbers of a REVOKE that finds nothing to revoke.
constexpr unsigned kNoSuchGrant = 1141;
constexpr unsigned kNoSuchTableGrant = 1147;

const QStringList kRead = {QStringLiteral("SELECT")};
const QStringList kWrite = {QStringLiteral("SELECT"), QStringLiteral("INSERT"),
                            QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
// Drawing a document number reads and writes its counter row; no one deletes one.
const QStringList kDrawNumbers = {QStringLiteral("SELECT"), QStringLiteral("INSERT"),
                                  QStringLiteral("UPDATE")};
// The document tables whose rights also decide the grants on the line table and the numbering
// table.
const QStringList kDocumentKeys = {QStringLiteral("offer"), QStringLiteral("orders"),
                                   QStringLiteral("po"), QStringLiteral("invoice")};

// The columns every log-on reads of a table whatever the rights: its look-up lists, and the
// company's ini text that the log-on applies.
QStringList LogonColumns(const QString& table) {
    QStringList columns;
    // Collects the columns of every lookup that reads this table, without duplicates and in lookup
    // order. A table that no lookup reads gives an empty list, apart from company's inifile.
    for (std::size_t i = 0; i < kLookupCount; ++i) {
        const Lookup which = static_cast<Lookup>(i);
        if (LookupTableKey(which) != table) continue;
        for (const QString& c : LookupColumns(which))
            if (!columns.contains(c)) columns << c;
    }
    if (table == QLatin1String("company")) columns << QStringLiteral("inifile");
    return columns;
}

QStringList ColumnsWithout(const QString& table, const QStringList& left) {
    QStringList out;
    // Keeps the schema's column order. A table the schema does not know gives an empty list.
    if (const schema::TableDef* def = schema::FindTable(table)) {
        for (const schema::ColumnDef& c : def->columns)
            if (!left.contains(c.name)) out << c.name;
    }
    return out;
}

QString List(const QStringList& columns) {
    QStringList quoted;
    // Each column is quoted as an identifier, and the results are joined with ", ".
    for (const QString& c : columns) quoted << Connection::QuoteIdentifier(c);
    return quoted.join(QStringLiteral(", "));
}

}  // namespace

// In a grant on "schema.*", "_" and "%" are wildcards; escaped, it names this schema alone.
QString SchemaPattern(const QString& schema) {
    QString out;
    for (QChar c : schema) {
        // For example, "my_db" becomes "my\_db", and a backslash is doubled so it stays literal.
        if (c == u'_' || c == u'%' || c == u'\\') out += u'\\';
        out += c;
    }
    return out;
}

const QStringList& SecretUserColumns() {
    // The list is built once, on first call, and the same list is returned after that.
    static const QStringList columns = {
        QStringLiteral("passwd"),       QStringLiteral("inifile"),  QStringLiteral("sql_hostname"),
        QStringLiteral("sql_database"), QStringLiteral("sql_user"), QStringLiteral("sql_passwd")};
    return columns;
}

const QStringList& SecretGroupColumns() {
    static const QStringList columns = {QStringLiteral("passwd")};
    return columns;
}

QStringList OpenColumns(const QString& table) {
    if (table == QLatin1String("users")) return ColumnsWithout(table, SecretUserColumns());
    if (table == QLatin1String("groups")) return ColumnsWithout(table, SecretGroupColumns());
    // Every other table gets all its schema columns, or an empty list when the schema does not
    // know it.
    return ColumnsWithout(table, {});
}

AccountGrants GrantsForRights(const QString& rights) {
    // A LogonValues holding only the rights string lets the program's own right checks decide each
    // table. An administrator returns with no table entries at all.
    LogonValues logon;
    logon.UserRights = rights;
    AccountGrants out;
    out.administrator = HasAdminRight(logon, QStringLiteral("users"));
    // Every privilege on the schema covers each table.
    if (out.administrator) return out;
    auto anyDocument = [&](QChar letter) {
        for (const QString& key : kDocumentKeys)
            if (HasRight(logon, key, letter)) return true;
        return false;
    };
    for (const schema::TableDef& def : schema::AllTables()) {
        TableGrant g;
        g.table = def.name;
        bool write = HasWriteRight(logon, def.name);
        // A write right implies reading.
        bool read = write || HasReadRight(logon, def.name);
        if (def.name == QLatin1String("items")) {
            // The lines belong to the documents: whoever may write one writes its lines.
            write = write || HasAdminRight(logon, def.name) || anyDocument(u'W');
            read = read || write || anyDocument(u'R');
        }
        // The numbering table gets only the three numbering privileges, or no entry at all,
        // whatever its own rights say.
        if (def.name == schema::kNumberingTable) {
            // Whoever may write a document or an entry draws its numbers.
            if (anyDocument(u'W') || HasWriteRight(logon, QStringLiteral("entries"))) {
                g.privileges = kDrawNumbers;
                out.tables.push_back(g);
            }
            continue;
        }
        const bool users = def.name == QLatin1String("users");
        const bool groups = def.name == QLatin1String("groups");
        // Neither register ever gets whole-table SELECT, and without the write right only their
        // open columns are readable. A writer of groups gets the open columns to write plus
        // DELETE, while a writer of users gets no DELETE.
        if (users || groups) {
            // Every log-on reads the staff and groups; their secrets are the administrator's.
            const QStringList open = OpenColumns(def.name);
            g.readColumns = open;
            if (write && users) {
                // A row's rights and account name decide an account's privileges, and a staff
                // member leaves with the administrator's delete: those stay theirs.
                g.writeColumns = open;
                g.writeColumns.removeAll(QStringLiteral("parameter"));
                g.writeColumns.removeAll(QStringLiteral("username"));
            } else if (write) {
                g.writeColumns = open;
                g.privileges = {QStringLiteral("DELETE")};
            }
        } else if (write) {
            g.privileges = kWrite;
        } else if (read) {
            g.privileges = kRead;
        } else {
            // A table with neither right still gets SELECT on the lookup columns every log-on
            // reads. When there are none, the check below pushes no entry.
            g.readColumns = LogonColumns(def.name);
        }
        if (!g.privileges.isEmpty() || !g.readColumns.isEmpty()) out.tables.push_back(g);
    }
    {
        // Every non-administrator gets SELECT on the own-user view and UPDATE on its passwd and
        // inifile.
        TableGrant own;
        own.table = schema::kOwnUserView;
        own.privileges = kRead;
        own.updateColumns = {QStringLiteral("passwd"), QStringLiteral("inifile")};
        out.tables.push_back(own);
    }
    return out;
}

GrantPlan GrantStatements(const Connection& connection, const QString& user, const QString& host,
                          const QString& schema, const AccountGrants& grants) {
    // The account is written as the quoted user and host joined by "@".
    const QString account = connection.Quote(user) + QLatin1Char('@') + connection.Quote(host);
    // Schema-wide statements use the escaped pattern: "a_b" becomes the quoted "a\_b" followed by
    // ".*". Table statements name the schema as it is.
    const QString onSchema = Connection::QuoteIdentifier(SchemaPattern(schema)) + ".*";
    auto on = [&](const QString& table) {
        return Connection::QuoteIdentifier(schema) + QLatin1Char('.') +
               Connection::QuoteIdentifier(table);
    };
    GrantPlan plan;
    for (const char* what : {"ALL PRIVILEGES", "GRANT OPTION"})
        plan.revokes << QStringLiteral("REVOKE ") + QLatin1String(what) + QStringLiteral(" ON ") +
                            onSchema + QStringLiteral(" FROM ") + account;
    // A table's ALL PRIVILEGES takes its column privileges with it.
    for (const schema::TableDef& def : schema::AllTables())
        plan.revokes << QStringLiteral("REVOKE ALL PRIVILEGES ON ") + on(def.name) +
                            QStringLiteral(" FROM ") + account;
    plan.revokes << QStringLiteral("REVOKE ALL PRIVILEGES ON ") + on(schema::kOwnUserView) +
                        QStringLiteral(" FROM ") + account;
    if (grants.administrator) {
        plan.grants << QStringLiteral("GRANT ALL PRIVILEGES ON ") + onSchema +
                           QStringLiteral(" TO ") + account + QStringLiteral(" WITH GRANT OPTION");
        // Creating accounts (and administrators) is a server-wide right; it reaches no data.
        plan.grants << QStringLiteral("GRANT CREATE USER ON *.* TO ") + account +
                           QStringLiteral(" WITH GRANT OPTION");
    } else {
        // A non-administrator also loses any server-wide CREATE USER and grant option, so a former
        // administrator keeps neither.
        for (const char* what : {"CREATE USER", "GRANT OPTION"})
            plan.revokes << QStringLiteral("REVOKE ") + QLatin1String(what) +
                                QStringLiteral(" ON *.* FROM ") + account;
    }
    // Each entry gives exactly one GRANT. Its whole-table privileges, its read columns as SELECT
    // and its write columns as INSERT are joined into one statement. Write and update-only columns
    // share a single UPDATE clause.
    for (const TableGrant& g : grants.tables) {
        QStringList parts = g.privileges;
        if (!g.readColumns.isEmpty())
            parts << QStringLiteral("SELECT (") + List(g.readColumns) + QLatin1Char(')');
        if (!g.writeColumns.isEmpty())
            parts << QStringLiteral("INSERT (") + List(g.writeColumns) + QLatin1Char(')');
        const QStringList updated = g.writeColumns + g.updateColumns;
        if (!updated.isEmpty())
            parts << QStringLiteral("UPDATE (") + List(updated) + QLatin1Char(')');
        plan.grants << QStringLiteral("GRANT ") + parts.join(QStringLiteral(", ")) +
                           QStringLiteral(" ON ") + on(g.table) + QStringLiteral(" TO ") + account;
    }
    return plan;
}

// Mirrors GrantStatements clause by clause, so the set can be compared with one read from the
// server. The server-wide revokes of a non-administrator add nothing to it, and each write column
// gives both INSERT and UPDATE.
SchemaPrivileges PrivilegesOf(const AccountGrants& grants) {
    SchemaPrivileges out;
    auto add = [&out](const QString& table, const QString& column, const QString& privilege) {
        out.insert({table, column, privilege});
    };
    const QString grantOption = QStringLiteral("GRANT OPTION");
    if (grants.administrator) {
        add(kOnSchema, {}, QStringLiteral("ALL PRIVILEGES"));
        add(kOnSchema, {}, grantOption);
        add(kOnServer, {}, QStringLiteral("CREATE USER"));
        add(kOnServer, {}, grantOption);
    }
    for (const TableGrant& g : grants.tables) {
        for (const QString& p : g.privileges) add(g.table, {}, p);
        for (const QString& c : g.readColumns) add(g.table, c, QStringLiteral("SELECT"));
        for (const QString& c : g.writeColumns) {
            add(g.table, c, QStringLiteral("INSERT"));
            add(g.table, c, QStringLiteral("UPDATE"));
        }
        for (const QString& c : g.updateColumns) add(g.table, c, QStringLiteral("UPDATE"));
    }
    return out;
}

Status ApplyGrants(Connection& connection, const QString& user, const QString& host,
                   const QString& rights) {
    // The schema comes from the connection's own parameters.
    return RunGrantPlan(connection,
                        GrantStatements(connection, user, host, connection.Params().database,
                                        GrantsForRights(rights)));
}

Status RunGrantPlan(Connection& connection, const GrantPlan& plan) {
    // Any revoke error other than the two no-such-grant numbers stops the run before any grant.
    // The first failing grant also stops it, leaving the revokes and earlier grants done. An empty
    // Status means success.
    for (const QString& sql : plan.revokes) {
        if (Status done = connection.Exec(sql); !done) {
            const unsigned n = done.error().number;
            if (n != kNoSuchGrant && n != kNoSuchTableGrant) return done;
        }
    }
    for (const QString& sql : plan.grants)
        if (Status done = connection.Exec(sql); !done) return done;
    return {};
}

}  // namespace data
