// Account sums recomputed from the period's entries: with VAT for 1500 and the bank accounts,
// without for the others, in one statement for the whole chart, only where a sum changed.
#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "accounts/Balances.h"

namespace {

class BalancesTest : public AccountsFixture {
  protected:
    BalancesTest() {
        AddAccount(1500, "Kundefordringer");
        AddAccount(1920, "Bank", 1);
        AddAccount(3000, "Salgsinntekt");
        AddAccount(4000, "Varekjøp");
        AddAccount(2400, "Leverandørgjeld");
        ctx_.period().SetFields("01.01.2026", "31.03.2026");
        EXPECT_TRUE(ctx_.period().WriteState());
        // Inside the period.
        AddEntry(1, "2026-01-10", 3000, 1500, "1000", "250");    // an invoice
        AddEntry(2, "2026-02-01", 1500, 1920, "400", "100");     // a payment
        AddEntry(3, "2026-03-31", 1920, 4000, "80", "20");       // a purchase
        AddEntry(4, "2026-03-01", 4000, 4000, "55", "0");        // from and to the same
        AddEntry(5, "2026-02-02", 3000, 1500, "-200", "-40.5");  // a credit note, own VAT
        // Outside it.
        AddEntry(6, "2025-12-31", 3000, 1500, "7777", "0");
        AddEntry(7, "2026-04-01", 1920, 4000, "9999", "0");
    }
    QString SumOf(int account) {
        return Of("accounts", "sum", "account=" + QString::number(account));
    }
};

TEST_F(BalancesTest, EverySumIsWhatThePeriodsEntriesMovedInLessWhatTheyMovedOut) {
    Exec(
        "UPDATE accounts SET sum=IF(account=2400, 0, 123); "
        "UPDATE accounts SET updated='2020-01-01 00:00:00'");
    ASSERT_TRUE(RecomputeAllBalances());
    const struct {
        int account;
        const char* sum;
    } expected[] = {
        {1500, "509.50"},   // gross: 1250 - 500 - 240.50
        {1920, "400.00"},   // bank, gross: 500 - 100
        {3000, "-800.00"},  // net: -1000 + 200
        {4000, "80.00"},    // net: 80, the entry to itself left alone
        {2400, "0.00"},     // no entries
    };
    for (const auto& e : expected) EXPECT_EQ(e.sum, SumOf(e.account)) << e.account;
    EXPECT_EQ("2020-01-01 00:00:00", Of("accounts", "updated", "account=2400"))
        << "an account whose sum stays is not written";
    EXPECT_EQ("0", Scalar("SELECT COUNT(*) FROM accounts WHERE account<>2400 AND "
                          "updated='2020-01-01 00:00:00'"));
}

TEST_F(BalancesTest, OneAccountOrTheListedOnesAloneAndNothingWithoutTheWriteRight) {
    Exec("UPDATE accounts SET sum=123");
    ASSERT_TRUE(RecomputeAccountBalance(1920));
    EXPECT_EQ("400.00", SumOf(1920));
    EXPECT_EQ("123.00", SumOf(1500));

    ASSERT_TRUE(dm_.OpenTableWithRights(AccountRows(), false, false));
    ASSERT_TRUE(AccountRows().SetFilterSql("accountname like 'Salg%' OR account=4000"));
    ASSERT_TRUE(RecomputeAllBalances());
    EXPECT_EQ("-800.00", SumOf(3000));
    EXPECT_EQ("80.00", SumOf(4000));
    EXPECT_EQ("123.00", SumOf(1500)) << "not listed";
    EXPECT_EQ("-800.00", AccountRows().AsString("sum")) << "the list reads the sums again";

    SetRights("accounts=R;\r\nentries=RW;\r\n");
    ASSERT_TRUE(AccountRows().SetFilterSql(""));
    ASSERT_TRUE(RecomputeAllBalances());
    ASSERT_TRUE(RecomputeAccountBalance(1500));
    EXPECT_EQ("123.00", SumOf(1500));
}

}  // namespace
