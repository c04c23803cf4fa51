// Entries the program writes (InsertEntry) and the posting settings they book on.
#include <gtest/gtest.h>

#include <QDate>

#include "AccountsFixture.h"
#include "accounts/Entries.h"

namespace {

using EntriesTest = AccountsFixture;

TEST_F(EntriesTest, AnEntryIsWrittenAsGivenWithItsOwnVatAndTheNextNumber) {
    // With entry 41 already present, the written entry must get 42, one above the highest.
    AddEntry(41, "2026-01-05", 1, 2, "1");
    EntryValues v;
    v.date = QDate(2026, 2, 28);
    v.companyId = 5;
    v.sum = Decimal::FromText(u"-1000.50");
    v.vatsum = Decimal::FromText(u"-123.45");  // the document's own VAT, not 25 %
    v.vatCode = 0;
    v.fromAccount = 3000;
    v.toAccount = 1500;
    v.text = "Fakturaen's tekst";
    v.invoiceNo = "1007";
    v.department = "Service";
    v.projectId = 3;
    v.subprojectId = 4;
    v.assetId = 6;
    const Result<WrittenEntry> written = InsertEntry(dm_.connection(), v);
    ASSERT_TRUE(written) << written.error().Message().toStdString();
    EXPECT_EQ(42, written->entryNo);
    const QString row = "id=" + QString::number(written->id);
    // The columns are read back joined by '|', so one string compare checks every field, including
    // user 7 and group 3 set by the fixture and rwx_all 0.
    EXPECT_EQ(
        "2026-02-28|5|-1000.50|-123.45|0|3000|1500|Fakturaen's tekst|1007|Service|3|4|6|42|7|3|0",
        Of("entries",
           "CONCAT_WS('|', entrydate, companyid, sum, vatsum, vatcode, from_account, to_account, "
           "entrytext, invoiceno, department, projectid, subprojectid, assetid, entryno, user, "
           "usergroup, rwx_all)",
           row));

    EntryValues notANumber;
    notANumber.sum = Decimal::FromText(u"x");
    // A sum that does not parse must make InsertEntry fail without writing; the count stays at 2,
    // entries 41 and 42.
    EXPECT_FALSE(InsertEntry(dm_.connection(), notANumber)) << "an amount that is no number";
    EXPECT_EQ("2", Scalar("SELECT COUNT(*) FROM entries"));
}

TEST_F(EntriesTest, APostingAccountIsReadFromItsSettingAndAMissingOneIsNamed) {
    const struct {
        const char* value;  // nullptr: not set
        int account;        // 0: refused
    } cases[] = {{nullptr, 0}, {"", 0}, {"0", 0}, {"tre tusen", 0}, {"-3000", 0}, {" 3000 ", 3000}};
    const QString key = "PosteringKontoFordring";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(not set)");
        // Each value is written over the previous case's; the unset case runs first, before
        // anything is written.
        if (c.value) ctx_.config().WriteKey(ConfigStore::StandardSection, key, c.value);
        // PostingAccount reads the key from the config's standard section, where the loop writes
        // it.
        const Result<int> account = PostingAccount(key);
        if (c.account > 0) {
            ASSERT_TRUE(account) << account.error().Message().toStdString();
            EXPECT_EQ(c.account, *account);
        } else {
            ASSERT_FALSE(account);
            // A refusal's message must name the setting key in quotes, whatever made the value
            // unusable.
            EXPECT_TRUE(account.error().Message().contains("\"PosteringKontoFordring\""));
            EXPECT_TRUE(account.error().Message().contains("Kundefordringer:"));
            EXPECT_TRUE(account.error().Message().contains("programoppsettet"));
        }
    }
}

}  // namespace
