#include "accounts/Balances.h"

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

QString Where(const QString& condition) {
    return condition.isEmpty() ? QString()
                               : QStringLiteral(" WHERE (") + condition + QLatin1Char(')');
}

Status Recompute(const QString& accountCondition, const QString& entryCondition) {
    if (!HasWriteRight(QStringLiteral("account"))) return {};
    DataModule& dm = DM();
    if (!dm.ExecSql(RecomputeSql(accountCondition, entryCondition))) {
        const Error failed{dm.LastSqlError(), dm.connection().LastErrno(),
                           QStringLiteral("Kan ikke regne ut kontoenes summer")};
        Ctx().log().WriteLog(QStringLiteral("FEIL: ") + failed.Message());
        return failed;
    }
    Table& accounts = dm.AccountTable();
    if (accounts.IsActive() && !accounts.IsEditing()) return accounts.Refresh();
    return {};
}

}  // namespace

QString GroupedSumsSql(const QString& entryCondition) {
    const QString where = Where(entryCondition);
    return QStringLiteral(
               "SELECT acc, SUM(net) AS net, SUM(gross) AS gross FROM ("
               "SELECT to_account AS acc, sum AS net, sum+IFNULL(vatsum,0) AS gross "
               "FROM entries") +
           where +
           QStringLiteral(
               " UNION ALL SELECT from_account, -sum, -(sum+IFNULL(vatsum,0)) "
               "FROM entries") +
           where + QStringLiteral(") moved GROUP BY acc");
}

QString RecomputeSql(const QString& accountCondition, const QString& entryCondition) {
    const QString balance =
        QStringLiteral("IFNULL(IF(accounts.bankaccount=1 OR accounts.account=") +
        QString::number(kGrossAccount) + QStringLiteral(", sums.gross, sums.net), 0)");
    QString where = QStringLiteral(" WHERE NOT (accounts.sum <=> ") + balance + QLatin1Char(')');
    if (!accountCondition.isEmpty())
        where += QStringLiteral(" AND (") + accountCondition + QLatin1Char(')');
    return QStringLiteral("UPDATE accounts LEFT JOIN (") + GroupedSumsSql(entryCondition) +
           QStringLiteral(") sums ON sums.acc=accounts.account SET accounts.sum=") + balance +
           where;
}

Status RecomputeAllBalances() {
    return Recompute(DM().AccountTable().FilterSql(), WithinPeriod(QString()));
}

Status RecomputeAccountBalance(int account) {
    return Recompute(QStringLiteral("accounts.account=") + QString::number(account),
                     WithinPeriod(AccountEntriesCondition(account)));
}

}  // namespace accounts
