#include "app/admin/GrantSync.h"

#include <QHash>
#include <QMap>
#include <map>
#include <utility>
#include <vector>

#include "data/Grants.h"
#include "data/GrantsOnServer.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace data;

namespace admin {

namespace {

// Staff accounts are reached from any host.
const QString kStaffHost = QStringLiteral("%");

// The users rows that name one account, and their rights (each text once).
struct StaffRows {
    QStringList ids;
    QStringList rights;
};

QString Where(const QString& table, const QString& schema) {
    if (table == kOnServer) return kOnServer;
    if (table == kOnSchema) return schema + QStringLiteral(".*");
    return table;
}

// "+SELECT på orders, −INSERT på company": what the account is to get, then what it is to lose.
QString Differences(const SchemaPrivileges& held, const SchemaPrivileges& wanted,
                    const QString& schema) {
    QStringList parts;
    auto describe = [&](const SchemaPrivileges& from, const SchemaPrivileges& without,
                        const QString& sign) {
        std::map<QString, SchemaPrivileges> byTable;
        for (const SchemaPrivilege& p : from)
            if (!without.contains(p)) byTable[p.table].insert(p);
        for (const auto& [table, privileges] : byTable)
            parts << sign + PrivilegeList(privileges, false) + QStringLiteral(" på ") +
                         Where(table, schema);
    };
    describe(wanted, held, QStringLiteral("+"));
    describe(held, wanted, QStringLiteral("−"));
    return parts.join(QStringLiteral(", "));
}

// Whether the account holds anything on the schema itself (not only server-wide).
bool HoldsOnSchema(const SchemaPrivileges& held) {
    for (const SchemaPrivilege& p : held)
        if (p.table != kOnServer) return true;
    return false;
}

// Brings accounts that hold the same to the same: one plan for all of them, run without
// passing over any failure; when one comes (the server stops a statement at the first account
// it refuses), each account's own plan instead. The outcome of each account.
std::vector<Status> Bring(Connection& connection, const std::vector<ServerAccount>& accounts,
                          const QString& schema, const SchemaPrivileges& held,
                          const SchemaPrivileges& wanted) {
    if (accounts.size() > 1) {
        const GrantPlan plan = StatementsToReach(connection, accounts, schema, held, wanted);
        bool done = true;
        for (const QString& sql : plan.revokes + plan.grants)
            if (!(done = connection.Exec(sql).ok())) break;
        if (done) return std::vector<Status>(accounts.size());
    }
    std::vector<Status> outcomes;
    for (const ServerAccount& account : accounts)
        outcomes.push_back(RunGrantPlan(
            connection, StatementsToReach(connection, {account}, schema, held, wanted)));
    return outcomes;
}

// Accounts that hold the same and are to get the same, and their lines of the report.
struct Change {
    QString text;  // " (+SELECT på orders, ...)"
    std::vector<ServerAccount> accounts;
    std::vector<qsizetype> lines;
};

}  // namespace

GrantsReport SyncGrants(Connection& connection, bool apply) {
    GrantsReport report;
    auto fail = [&report](const Error& error) {
        report.ok = false;
        report.error = error.text;
        return report;
    };
    const QString schema = connection.Params().database;
    const QueryResult self = connection.Query(QStringLiteral("SELECT CURRENT_USER()"));
    if (!self) return fail(self.error());
    const QueryResult users = connection.Query(QStringLiteral(
        "SELECT id, username, parameter FROM users WHERE username <> '' ORDER BY id"));
    if (!users) return fail(users.error());
    const Result<AccountPrivileges> accounts = ReadAccountPrivileges(connection, schema);
    if (!accounts) return fail(accounts.error());

    QMap<QString, StaffRows> staff;  // by account name
    for (int i = 0; i < users.RowCount(); ++i) {
        StaffRows& rows = staff[users.Text(i, 1)];
        rows.ids << users.Text(i, 0);
        if (!rows.rights.contains(users.Text(i, 2))) rows.rights << users.Text(i, 2);
    }
    QHash<QString, SchemaPrivileges> given;  // by rights text
    // Changed together: the server takes a statement for many accounts about as fast as for one.
    std::map<std::pair<SchemaPrivileges, SchemaPrivileges>, Change> changes;
    for (auto it = staff.cbegin(); it != staff.cend(); ++it) {
        const ServerAccount account{it.key(), kStaffHost};
        auto say = [&](const QString& what) { report.lines << account.Text() + ": " + what; };
        const auto found = accounts->find(account);
        if (it->rights.size() > 1) {
            say("står på flere ansatte med ulike rettigheter (id " + it->ids.join(", ") +
                "); ikke endret");
            continue;
        }
        if (account.Text() == self.Scalar()) {
            say("verktøyet er logget på med denne kontoen; ikke endret");
            continue;
        }
        if (found == accounts->end()) {
            say("finnes ikke på serveren");
            continue;
        }
        const QString& rights = it->rights.first();
        if (!given.contains(rights)) given.insert(rights, PrivilegesOf(GrantsForRights(rights)));
        const SchemaPrivileges& wanted = given[rights];
        const SchemaPrivileges& held = found->second;
        if (held == wanted) {
            ++report.inOrder;
            say("i orden");
            continue;
        }
        ++report.differing;
        Change& change = changes[{held, wanted}];
        if (change.text.isEmpty()) change.text = " (" + Differences(held, wanted, schema) + ')';
        if (!apply) {
            say("avviker" + change.text);
            continue;
        }
        change.accounts.push_back(account);
        change.lines.push_back(report.lines.size());
        say("endret" + change.text);
    }
    for (const auto& [sets, change] : changes) {
        const std::vector<Status> outcomes =
            Bring(connection, change.accounts, schema, sets.first, sets.second);
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            if (outcomes[i]) continue;
            const QString who = change.accounts[i].Text();
            report.lines[change.lines[i]] =
                who + ": kunne ikke endres: " + outcomes[i].error().text.simplified();
            ++report.failed;
            report.ok = false;
            report.error = "rettighetene til " + who + " kunne ikke endres";
        }
    }
    for (const auto& [account, held] : *accounts) {
        const bool isStaff = account.host == kStaffHost && staff.contains(account.user);
        if (isStaff || account.Text() == self.Scalar() || !HoldsOnSchema(held)) continue;
        report.lines << account.Text() + ": hører ikke til noen ansatt; ikke endret";
    }
    return report;
}

void PrintGrantsReport(const GrantsReport& report, bool applied, AdminIo& io) {
    for (const QString& line : report.lines) io.out << line << '\n';
    io.out << "Brukerkontoer: " << report.differing - report.failed
           << (applied ? " endret, " : " avviker, ");
    if (report.failed > 0) io.out << report.failed << " kunne ikke endres, ";
    io.out << report.inOrder << " i orden.\n";
    io.out.flush();
}

}  // namespace admin
