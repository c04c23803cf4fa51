/*
 * Builds and applies the account list's search filter and copies account sums into last year's
 * sums. The search text becomes a condition, the condition is set on the data module's account
 * table, and the transfer reuses that table's current filter so it touches only the listed
 * accounts.
 */
#include "accounts/AccountFilters.h"

#include "accounts/FilterTable.h"
#include "data/DataModule.h"
#include "data/SearchCondition.h"
#include "frame/Prompter.h"

using namespace frame;
using namespace db;
using namespace data;

namespace accounts {

std::optional<QString> AccountSearchFilter(const QString& text, const Connection& connection) {
    // An empty text yields no condition, so the caller leaves the current filter as it is.
    if (text.isEmpty()) return std::nullopt;
    return ContainsAnyCondition(
        connection, {QStringLiteral("accountname"), QStringLiteral("object_text")}, text);
}

bool SetAccountListFilter(const QString& condition) {
    return SetTableFilter(DM().AccountTable(), condition, QString(),
                          QStringLiteral("Kontoplanen kunne ikke leses:"));
}

bool SearchAccountsCommand() {
    const auto condition =
        AccountSearchFilter(AskInput(QStringLiteral("Søk etter:")), DM().connection());
    // A cancelled or empty answer returns false without changing the filter.
    return condition && SetAccountListFilter(*condition);
}

Status TransferSumsToLastYear() {
    DataModule& dm = DM();
    Table& accounts = dm.AccountTable();
    const QString filter = accounts.FilterSql();
    // The list's filter is wrapped in parentheses so that an OR inside it stays within the WHERE;
    // with no filter every account is updated.
    if (!dm.ExecSql(QStringLiteral("UPDATE accounts SET lastyearsum=sum") +
                    (filter.isEmpty() ? QString()
                                      : QStringLiteral(" WHERE (") + filter + QLatin1Char(')'))))
        return Error{dm.LastSqlError(), dm.connection().LastErrno(),
                     QStringLiteral("Kan ikke overføre summene til forrige år")};
    // The list is read again only when it is open and not being edited, so an unsaved edit is not
    // thrown away.
    if (accounts.IsActive() && !accounts.IsEditing()) return accounts.Refresh();
    return {};
}

}  // namespace accounts
