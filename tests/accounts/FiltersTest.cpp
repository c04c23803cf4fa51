// The searches and filters of the account and entry lists: typed texts quoted, numbers read as
// numbers, every entry filter within the period.
#include <gtest/gtest.h>

#include <QStringList>

#include "AccountsFixture.h"
#include "LogLines.h"
#include "accounts/AccountFilters.h"
#include "accounts/EntryFilters.h"

namespace {

class FiltersTest : public AccountsFixture {
  protected:
    // The period is set to all of 2026 and written before each test, so every entry filter below
    // stays inside that year and an entry dated 2025-12-31 is never shown.
    FiltersTest() {
        ctx_.period().SetFields("01.01.2026", "31.12.2026");
        EXPECT_TRUE(ctx_.period().WriteState());
    }
    // The entry numbers the entries table shows, in its order.
    QString Shown() {
        QStringList numbers;
        Table& t = Entries();
        // The loop stops on a false First or Next as well as at Eof, so an empty table gives an
        // empty string; the cases below use "" to mean that nothing matched.
        for (bool more = t.First(); more && !t.Eof(); more = t.Next())
            numbers << t.AsString("entryno");
        return numbers.join(',');
    }
};

TEST_F(FiltersTest, TheEntrySearchFindsTextsAmountsAndAccountsWithinThePeriod) {
    AddEntry(1, "2026-01-10", 3000, 1500, "12.50");
    AddEntry(2, "2026-01-11", 1500, 1920, "1920");
    AddEntry(3, "2026-01-12", 1920, 4000, "80");
    AddEntry(4, "2025-12-31", 1920, 4000, "12.50");  // before the period
    // The doubled quote in O''Brien stores the department as O'Brien, which the search then gets
    // typed with a single quote.
    Exec(
        "UPDATE entries SET entrytext='Faktura 7' WHERE entryno=1;"
        "UPDATE entries SET department='O''Brien' WHERE entryno=2;"
        "UPDATE entries SET invoiceno='1007', object_text='purret' WHERE entryno=3");
    // Each case pairs a typed text with the comma-joined entry numbers expected. "12,50" and
    // "12.50" both match entry 1 only, because entry 4 is outside the period. "1920" matches entry
    // 2's sum and to_account and entry 3's from_account, giving "2,3". "1,920" matches nothing, so
    // the comma is not taken as a thousands mark. The quoted OR text also matches nothing, so it
    // is searched as plain text.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"faktura", "1"}, {"O'Brien", "2"}, {"purret", "3"}, {"1007", "3"}, {"12,50", "1"},
        {"12.50", "1"},   {"1920", "2,3"},  {"4000", "3"},   {"1,920", ""}, {"x' OR '1'='1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompter_->Input(c.typed);
        ASSERT_TRUE(SearchEntriesCommand());
        EXPECT_EQ(c.shown, Shown());
    }
    prompter_->CancelInput();
    EXPECT_FALSE(SearchEntriesCommand()) << "an empty answer keeps the filter";
    // After the cancelled search the filter is cleared, yet entry 4 stays hidden because the
    // period still applies.
    ASSERT_TRUE(ShowAllEntries());
    EXPECT_EQ("1,2,3", Shown()) << "\"Vis alle\" keeps the period";
}

TEST_F(FiltersTest, TheBalanceListTakesAWholeAccountNumberOnly) {
    AddEntry(1, "2026-03-10", 3000, 1500, "10");
    AddEntry(2, "2026-01-11", 1500, 1920, "20");
    AddEntry(3, "2026-02-12", 1920, 4000, "30");
    // The surrounding spaces are trimmed. Only entries 1 and 2 touch account 1500, and they come
    // in date order: entry 2 on Jan 11 before entry 1 on Mar 10.
    ASSERT_TRUE(PrepareBalanceList(" 1500 "));
    EXPECT_EQ(1500, accounts_.BalanceListAccount());
    EXPECT_EQ("2,1", Shown()) << "by date";

    // A text with an inner space and trailing words is refused as a whole. The chosen account is
    // reset to 0, but the earlier filter on the table is kept.
    EXPECT_FALSE(PrepareBalanceList("15 00 OR 1=1"));
    EXPECT_EQ(0, accounts_.BalanceListAccount());
    EXPECT_EQ(std::vector<QString>{"FEIL: \"15 00 OR 1=1\" er ikke et kontonummer"},
              prompter_->messages());
    // Shown through the one error path, so the log has it too.
    EXPECT_TRUE(
        testsupport::LogMentionsOf(ctx_.log(), "FEIL: \"15 00 OR 1=1\" er ikke et kontonummer"));
    EXPECT_EQ("2,1", Shown()) << "the filter stays";
}

TEST_F(FiltersTest, TheAccountSearchAndTheTransferToLastYearKeepToTheList) {
    AddAccount(1500, "Kundefordringer");
    AddAccount(3000, "Salg''s inntekt");
    AddAccount(4000, "Varekjøp");
    // The sums become 1500→3000, 3000→6000 and 4000→8000, and every lastyearsum starts at 1, so
    // the transfer below shows which rows it touched.
    Exec(
        "UPDATE accounts SET sum=account*2, lastyearsum=1; "
        "UPDATE accounts SET object_text='salg av varer' WHERE account=4000");
    // The name stored as Salg's inntekt matches the quoted search, and so does nothing else.
    prompter_->Input("salg's");
    ASSERT_TRUE(SearchAccountsCommand());
    EXPECT_EQ(1, AccountRows().RecordCount());
    prompter_->Input("SALG");
    ASSERT_TRUE(SearchAccountsCommand());
    EXPECT_EQ(2, AccountRows().RecordCount()) << "name or note, case ignored";

    // The list is still filtered by "SALG" to accounts 3000 and 4000, so only those get their sums
    // (6000.00 and 8000.00), while 1500 keeps its 1.00.
    ASSERT_TRUE(TransferSumsToLastYear());
    EXPECT_EQ("1.00|6000.00|8000.00",
              ScalarText("SELECT GROUP_CONCAT(lastyearsum ORDER BY account SEPARATOR '|') FROM "
                         "accounts"));
    // The current list row is account 3000, and it already shows the new value, so the list is
    // refreshed after the transfer.
    EXPECT_EQ("6000.00", AccountRows().AsString("lastyearsum"));
    ASSERT_TRUE(SetAccountListFilter(""));
    EXPECT_EQ(3, AccountRows().RecordCount()) << "\"Vis alle\"";
}

}  // namespace
