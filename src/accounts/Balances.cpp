/*
 * Recomputes account sums from the entries. One server-side grouped query gives each account
 * number its net and gross movement, the accounts selected by a condition are read, each account's
 * expected sum is compared with its stored one, and the changed sums are written in one CASE
 * update. The two public entry points differ only in the account and entry conditions they pass.
 * The account table is refreshed only when something was written.
 */
#include "accounts/Balances.h"

#include <QStringList>
#include <map>

#include "accounts/EntryFilters.h"
#include "data/DataModule.h"
#include "data/Rights.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace data;

namespace accounts {

namespace {

// The account whose sums include VAT besides the bank accounts: the receivables.
constexpr int kGrossAccount = 1500;

// Wraps a non-empty condition in parentheses after WHERE so an OR inside it cannot widen the
// query; an empty condition adds nothing.
QString Where(const QString& condition) {
    return condition.isEmpty() ? QString()
                               : QStringLiteral(" WHERE (") + condition + QLatin1Char(')');
}

// An amount of a result as the server wrote it; NULL counts as 0.
Decimal AmountAt(const QueryResult& r, int row, int column) {
    return r.IsNull(row, column) ? Decimal() : Decimal::FromText(r.Text(row, column));
}

Status Recompute(const QString& accountCondition, const QString& entryCondition) {
    // Without the write right this returns success and changes nothing.
    if (!HasWriteRight(QStringLiteral("account"))) return {};
    DataModule& dm = DM();
    Connection& c = dm.connection();
    const QString what = QStringLiteral("Kan ikke regne ut kontoenes summer");
    // Plain reads: the entries are not locked while the sums are worked out.
    const QueryResult sums = c.Query(GroupedSumsSql(entryCondition));
    if (!sums) return sums.error().In(what);
    std::map<qint64, std::pair<Decimal, Decimal>> moved;  // account: net, gross
    for (int i = 0; i < sums.RowCount(); ++i)
        if (!sums.IsNull(i, 0))
            moved[sums.Text(i, 0).toLongLong()] = {AmountAt(sums, i, 1), AmountAt(sums, i, 2)};
    const QueryResult accounts =
        c.Query(QStringLiteral("SELECT id, account, bankaccount, sum FROM accounts") +
                Where(accountCondition));
    if (!accounts) return accounts.error().In(what);
    // Only the accounts whose sum changes are written, in one statement.
    QStringList ids, cases;
    for (int i = 0; i < accounts.RowCount(); ++i) {
        const qint64 account = accounts.Text(i, 1).toLongLong();
        // The account is gross when its bankaccount flag reads "1" or it is account 1500.
        const bool gross = accounts.Text(i, 2) == u"1" || account == kGrossAccount;
        const auto found = accounts.IsNull(i, 1) ? moved.end() : moved.find(account);
        // An account with no movement in the period gets 0.00 rather than keeping its old sum.
        const Decimal balance = found == moved.end() ? Decimal::FromUnits(0, 2)
                                : gross              ? found->second.second
                                                     : found->second.first;
        // Unchanged sums are skipped: a stored 120.00 compared with a computed 120.00 writes
        // nothing. A NULL stored sum is always rewritten.
        if (!accounts.IsNull(i, 3) && AmountAt(accounts, i, 3) == balance) continue;
        ids << accounts.Text(i, 0);
        cases << QStringLiteral(" WHEN ") + ids.last() + QStringLiteral(" THEN ") +
                     balance.Round(2).ToString();
    }
    if (!ids.isEmpty()) {
        // For ids 7 and 9 this gives "UPDATE accounts SET sum=CASE id WHEN 7 THEN 120.00 WHEN 9
        // THEN -50.00 END WHERE id IN (7,9)".
        const QString update = QStringLiteral("UPDATE accounts SET sum=CASE id") +
                               cases.join(QString()) + QStringLiteral(" END WHERE id IN (") +
                               ids.join(QLatin1Char(',')) + QLatin1Char(')');
        if (!dm.ExecSql(update)) {
            const Error failed{dm.LastSqlError(), c.LastErrno(), what};
            // The failure is logged as well as returned, so it is recorded even when the caller
            // ignores the status.
            Ctx().log().WriteLog(QStringLiteral("FEIL: ") + failed.Message());
            return failed;
        }
    }
    Table& table = dm.AccountTable();
    // Nothing written means nothing to reread, so an unchanged table is not refreshed.
    if (!ids.isEmpty() && table.IsActive() && !table.IsEditing()) return table.Refresh();
    return {};
}

}  // namespace

QString GroupedSumsSql(const QString& entryCondition) {
    // Grouped by each side first, so that only a few rows per account are summed again.
    const QString where = Where(entryCondition);
    // Each entry adds its amount to its to_account and subtracts it from its from_account. An
    // entry of 100 with vatsum 25 from 3000 to 1500 gives 1500 net +100 and gross +125, and 3000
    // net -100 and gross -125; an entry from an account to itself nets to 0. The same condition
    // filters both halves, so it must be valid against the entries table alone.
    return QStringLiteral(
               "SELECT acc, SUM(net) AS net, SUM(gross) AS gross FROM ("
               "SELECT to_account AS acc, SUM(sum) AS net, SUM(sum+IFNULL(vatsum,0)) AS gross "
               "FROM entries") +
           where +
           QStringLiteral(
               " GROUP BY to_account UNION ALL SELECT from_account, -SUM(sum), "
               "-SUM(sum+IFNULL(vatsum,0)) FROM entries") +
           where + QStringLiteral(" GROUP BY from_account) moved GROUP BY acc");
}

Status RecomputeAllBalances() {
    return Recompute(DM().AccountTable().FilterSql(), WithinPeriod(QString()));
}

Status RecomputeAccountBalance(int account) {
    // The column is qualified with the table name; every account row carrying that number is
    // recomputed.
    return Recompute(QStringLiteral("accounts.account=") + QString::number(account),
                     WithinPeriod(AccountEntriesCondition(account)));
}

}  // namespace accounts
