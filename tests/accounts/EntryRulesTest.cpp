// The rules of the entries and accounts tables: a new row's defaults, the VAT of a typed entry,
// the date the next entry takes, the company's name and the amount with VAT.
#include <gtest/gtest.h>

#include <QDate>

#include "AccountsFixture.h"

namespace {

class EntryRulesTest : public AccountsFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(dm_.OpenTableWithRights(Entries(), false, false)); }
};

TEST_F(EntryRulesTest, ANewEntryTakesTheLastSavedDateANumberAndVatCodeZero) {
    ASSERT_TRUE(Entries().Append());
    EXPECT_EQ(QDate::currentDate(), Entries().AsDate("entrydate")) << "today before any save";
    EXPECT_EQ(1, Entries().AsInteger("entryno"));
    EXPECT_EQ(0, Entries().AsInteger("vatcode"));
    Entries().SetDate("entrydate", QDate(2026, 3, 15));
    ASSERT_TRUE(Entries().Post());
    EXPECT_EQ(QDate(2026, 3, 15), accounts_.LastEntryDate());

    ASSERT_TRUE(Entries().Append());
    EXPECT_EQ(QDate(2026, 3, 15), Entries().AsDate("entrydate"));
    EXPECT_EQ(2, Entries().AsInteger("entryno"));
    ASSERT_TRUE(Entries().Post());
    EXPECT_EQ("7|3|0", Of("entries", "CONCAT_WS('|', user, usergroup, rwx_all)", "entryno=2"));
}

// Whatever VAT was typed, a saved entry's VAT is its sum at the rate of its code.
TEST_F(EntryRulesTest, TheVatOfATypedEntryIsComputedOnEverySave) {
    const struct {
        const char* sum;
        int code;
        const char* vat;
        const char* inclVat;
    } cases[] = {
        {"1000", 0, "250.00", "1250.00"}, {"1000", 1, "150.00", "1150.00"},
        {"99.99", 2, "12.00", "111.99"},  {"-1000", 0, "-250.00", "-1250.00"},
        {"1000", 4, "0.00", "1000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sum + std::string(" code ") + std::to_string(c.code));
        ASSERT_TRUE(Entries().Append());
        Entries().SetString("sum", c.sum);
        Entries().SetInteger("vatcode", c.code);
        Entries().SetString("vatsum", "999");
        ASSERT_TRUE(Entries().Post());
        EXPECT_EQ(c.vat, Of("entries", "vatsum", "id=" + Entries().AsString("id")));
        EXPECT_EQ(c.inclVat, Entries().AsDecimal("inclvat").Round(2).ToString());
    }
    // A payment's entry keeps the document's VAT once.
    ASSERT_TRUE(Entries().Append());
    Entries().SetString("sum", "1000");
    Entries().SetString("vatsum", "240.10");
    accounts_.entries().KeepVatOnce();
    ASSERT_TRUE(Entries().Post());
    EXPECT_EQ("240.10", Of("entries", "vatsum", "id=" + Entries().AsString("id")));
    ASSERT_TRUE(Entries().Edit());
    ASSERT_TRUE(Entries().Post());
    EXPECT_EQ("250.00", Of("entries", "vatsum", "id=" + Entries().AsString("id")));
}

TEST_F(EntryRulesTest, AnEntryShowsItsCompanyByName) {
    Exec("INSERT INTO company (id, companyname) VALUES (5, 'Fjordbakst AS')");
    AddEntry(1, "2026-01-05", 3000, 1500, "10");
    Exec("UPDATE entries SET companyid=5");
    ASSERT_TRUE(dm_.OpenLookups());
    ASSERT_TRUE(Entries().Refresh());
    EXPECT_EQ("Fjordbakst AS", Entries().AsString("companyname"));
}

TEST_F(EntryRulesTest, ANewAccountIsNoBankAccountAndBelongsToTheOpenProject) {
    accounts_.SetOpenProjectId(12);
    ASSERT_TRUE(dm_.OpenTableWithRights(AccountRows(), false, false));
    ASSERT_TRUE(AccountRows().Append());
    AccountRows().SetInteger("account", 1920);
    ASSERT_TRUE(AccountRows().Post());
    EXPECT_EQ("0|12|7|3|0",
              Of("accounts", "CONCAT_WS('|', bankaccount, projectid, user, usergroup, rwx_all)",
                 "account=1920"));
}

}  // namespace
