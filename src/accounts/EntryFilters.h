#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace accounts {

// The entry list's filters: conditions on DM().EntriesTable(), every one of them within the
// program-wide period (PeriodFilter); typed texts reach the SQL only through the quoting.

// "Filtrer etter ...": the note, department, invoice number or text containing the text; a
// `numeric` answer (digits, "," and "." only) also finds the entries of that amount ("12,50"
// is 12.50) and, when it is a whole number, those to or from that account. Nothing for an
// empty text.
std::optional<QString> EntrySearchFilter(const QString& text, bool numeric,
                                         const db::Connection& connection);

// The entries to or from account `account`: "(to_account=A OR from_account=A)".
QString AccountEntriesCondition(int account);

// "(" condition ") AND (" PeriodFilter ")", or the period alone for an empty condition.
QString WithinPeriod(const QString& condition);

// Sets WithinPeriod(condition) on the entries table in `order` ("" keeps the order), saving an
// entry being edited first and opening the table with the user's rights when it is closed; a
// refused statement is shown.
bool SetEntriesFilter(const QString& condition, const QString& order = QString());
// "Vis alle": every entry of the period.
bool ShowAllEntries();
// "Filtrer etter ...": asks "Søk etter:" and filters with a non-empty answer.
bool SearchEntriesCommand();

// "Saldoliste" for account `accountText` (as typed): the entries to or from it in the period by
// date, BalanceListAccount the account (0 when the text is not a whole number, and then no
// filter is set). False when nothing was set.
bool PrepareBalanceList(const QString& accountText);

}  // namespace accounts
