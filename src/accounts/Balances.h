#pragma once

#include <QString>

#include "frame/Result.h"

namespace db {
class Connection;
}

namespace accounts {

// An account's sum is what its entries of the period moved into it less what they moved out
// of it (an entry from an account to itself leaves it alone). Account 1500 and every bank
// account sum the amounts with VAT (the entry's own `sum` + `vatsum`), every other account the
// amounts without. The sums are worked out by the server in one grouped query over the
// period's entries, whatever the size of the chart (a plain read: no entry is locked), and
// written in one statement, only to the accounts whose sum changed.

// The grouped query: per account number `acc`, what the entries meeting `entryCondition`
// moved, `net` without VAT and `gross` with it.
QString GroupedSumsSql(const QString& entryCondition);

// RecomputeAllBalances: every account the account list shows (its current filter), over the
// period's entries (PeriodFilter). RecomputeAccountBalance: the accounts numbered `account`.
// Without the right "W" on "account" nothing changes (and that is no failure). The account
// table is read again afterwards when it is open. A failure is logged and returned.
frame::Status RecomputeAllBalances();
frame::Status RecomputeAccountBalance(int account);

}  // namespace accounts
