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

// Whatever VAT was typed, a new entry's VAT is its sum at the rate of its code.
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
}

// An entry the program booked (a payment of a document with several VAT rates) keeps its VAT
// through saves that change neither its sum nor its VAT code; changing either computes it.
TEST_F(EntryRulesTest, ABookedEntryKeepsItsVatUntilItsSumOrCodeChanges) {
    AddEntry(90, "2026-03-10", 1500, 1920, "1000", "240.10");
    ASSERT_TRUE(Entries().Refresh());
    ASSERT_TRUE(Entries().Locate("entryno", 90));
    const struct {
        const char* column;
        const char* value;  // nullptr: saved as it is
        const char* vat;
    } saves[] = {
        {"entrytext", nullptr, "240.10"}, {"entrytext", "Innbetaling", "240.10"},
        {"vatsum", "239.99", "239.99"},   {"sum", "2000", "500.00"},
        {"vatsum", "1", "1.00"},          {"vatcode", "1", "300.00"},
    };
    for (const auto& c : saves) {
        SCOPED_TRACE(std::string(c.column) + " " + (c.value ? c.value : "unchanged"));
        ASSERT_TRUE(Entries().Edit());
        if (c.value) Entries().SetString(c.column, c.value);
        ASSERT_TRUE(Entries().Post());
        EXPECT_EQ(QString::fromLatin1(c.vat), Of("entries", "vatsum", "entryno=90"));
    }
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
