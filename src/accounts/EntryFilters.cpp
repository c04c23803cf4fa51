/*
 * Builds the entry list's SQL conditions and applies them to the entries table. The search and
 * account conditions are bare. WithinPeriod joins any of them to the program-wide period filter.
 * SetEntriesFilter passes the result to SetTableFilter, with kReadFailure as the heading of a
 * refused statement. The three commands at the end only gather input and call SetEntriesFilter.
 */
#include "accounts/EntryFilters.h"

#include "accounts/AccountsModule.h"
#include "accounts/FilterTable.h"
#include "data/DataModule.h"
#include "data/SearchCondition.h"
#include "db/Decimal.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"

using namespace frame;
using namespace db;
using namespace data;

namespace accounts {

namespace {
const QString kReadFailure = QStringLiteral("Posteringslisten kunne ikke leses:");
}

std::optional<QString> EntrySearchFilter(const QString& text, bool numeric,
                                         const Connection& connection) {
    if (text.isEmpty()) return std::nullopt;
    // The text columns are matched through ContainsAnyCondition on the connection, so the typed
    // text is quoted there rather than pasted in.
    QString condition =
        ContainsAnyCondition(connection,
                             {QStringLiteral("object_text"), QStringLiteral("department"),
                              QStringLiteral("invoiceno"), QStringLiteral("entrytext")},
                             text);
    if (!numeric) return condition;
    bool whole = false;
    // Trimmed so that " 12 " still counts as account 12. "12,50" fails toInt, so such an answer
    // adds only the amount test below.
    const int account = text.trimmed().toInt(&whole);
    if (whole)
        condition += QStringLiteral(" OR to_account=") + QString::number(account) +
                     QStringLiteral(" OR from_account=") + QString::number(account);
    // Added only when the text parses as an amount. An answer like "1500" passes both tests and
    // matches account 1500 as well as a sum of 1500.
    const Decimal amount = Decimal::FromText(text);
    if (amount.IsValid()) condition += QStringLiteral(" OR sum=") + amount.ToString();
    return condition;
}

QString AccountEntriesCondition(int account) {
    const QString a = QString::number(account);
    return QStringLiteral("(to_account=") + a + QStringLiteral(" OR from_account=") + a +
           QLatin1Char(')');
}

QString WithinPeriod(const QString& condition) {
    const QString& period = Ctx().period().PeriodFilter();
    if (condition.isEmpty()) return period;
    // The parentheses keep an OR inside the condition from escaping the AND. Without them, "a OR b
    // AND period" would bring in rows of `a` from outside the period.
    return QStringLiteral("(") + condition + QStringLiteral(") AND (") + period + QLatin1Char(')');
}

bool SetEntriesFilter(const QString& condition, const QString& order) {
    return SetTableFilter(DM().EntriesTable(), WithinPeriod(condition), order, kReadFailure);
}

bool ShowAllEntries() { return SetEntriesFilter(QString()); }

bool SearchEntriesCommand() {
    const QString text = AskInput(QStringLiteral("Søk etter:"));
    const auto condition = EntrySearchFilter(text, LastInputWasNumeric(), DM().connection());
    // An empty answer gives nullopt, so the command returns false without touching the current
    // filter.
    return condition && SetEntriesFilter(*condition);
}

bool PrepareBalanceList(const QString& accountText) {
    bool whole = false;
    const int account = accountText.trimmed().toInt(&whole);
    // Set before any check, so a text that is not a number leaves BalanceListAccount at 0 rather
    // than at the previous account.
    Accounts().SetBalanceListAccount(whole ? account : 0);
    if (!whole) {
        // A blank answer is refused silently. Any other text that is not a whole number is
        // reported.
        if (!accountText.trimmed().isEmpty())
            ReportError(QStringLiteral("\"") + accountText +
                        QStringLiteral("\" er ikke et kontonummer"));
        return false;
    }
    return SetEntriesFilter(AccountEntriesCondition(account), QStringLiteral("entrydate"));
}

}  // namespace accounts
