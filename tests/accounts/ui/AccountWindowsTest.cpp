// The account list and window through their own commands: a new account, its VAT treatment
// and bank panel, the sums recomputed, the search, the transfer to last year, the account's
// entries and the print commands that come later.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>

#include "AccountsWindowsFixture.h"
#include "frame/WindowRegistry.h"
#include "ui/DbLineEdit.h"
#include "ui/DbValueCombo.h"

using namespace ui;

namespace {

class AccountWindowsTest : public AccountsWindowsFixture {
  protected:
    void SetUp() override { accountList_.show(); }
    // A command is found by its caption among the list's actions and triggered directly; a modal
    // window it opens blocks until closed.
    void Run(const char* command) { accountList_.Command(QString::fromUtf8(command))->trigger(); }
    Table& Accounts() { return dm_.AccountTable(); }
};

TEST_F(AccountWindowsTest, ANewAccountIsTypedInTheAccountWindowShownModally) {
    EXPECT_EQ("Kontoplan", accountList_.windowTitle());
    // The list shows the fixture's four accounts in account order.
    EXPECT_EQ((QStringList{"1500", "1920", "3000", "4000"}), Column(Accounts(), "account"));
    accounts_.SetOpenProjectId(0);
    // The callback runs once the "Ny" command shows the account window modally. It fills in and
    // saves the form, then closes it so that Run returns.
    WhenModalShown([this](QWidget* dialog) {
        EXPECT_EQ(dialog, &accountData_);
        EXPECT_EQ("Konto []", accountData_.windowTitle());
        auto* number = accountData_.Field<DbLineEdit>("account");
        // SetUserText reports false for text that is not a whole number, here both words and a
        // decimal.
        EXPECT_FALSE(number->SetUserText("tre tusen")) << "an account number is a whole number";
        EXPECT_FALSE(number->SetUserText("2400,5"));
        EXPECT_TRUE(number->SetUserText("2400"));
        accountData_.Field<DbLineEdit>("accountname")->SetUserText("Leverandørgjeld");
        auto* type = accountData_.Field<DbValueCombo>("vattype");
        QStringList captions;
        for (int i = 0; i < type->count(); ++i) captions << type->itemText(i);
        EXPECT_EQ((QStringList{"Ingen behandling", "Fradrag inngående avgift", "Utgående avgift",
                               "Særbehandling inngående avgift"}),
                  captions);
        EXPECT_TRUE(type->PickCaption("Utgående avgift"));
        EXPECT_FALSE(accountData_.bankPanel()->isVisible());
        // Clicking the check box both sets bankaccount and shows the bank panel, which starts
        // hidden.
        accountData_.findChild<QCheckBox*>("bankaccount")->click();
        EXPECT_TRUE(accountData_.bankPanel()->isVisible()) << "shown while Bankkonto is checked";
        accountData_.Field<DbLineEdit>("bankaccountnumber")->SetUserText("1503.12.34567");
        EXPECT_TRUE(accountData_.Save());
        dialog->close();
    });
    Run("Ny");
    // The stored row gives vattype 4 for the picked caption, bankaccount 1 from the click,
    // projectid 0 from SetOpenProjectId, and user 7 from the fixture's CurrentUserId.
    EXPECT_EQ("Leverandørgjeld|4|1|1503.12.34567|0|7",
              Of("accounts",
                 "CONCAT_WS('|', accountname, vattype, bankaccount, bankaccountnumber, "
                 "projectid, user)",
                 "account=2400"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

TEST_F(AccountWindowsTest, OppdaterRecomputesTheSumsOfThePeriodAndTheListFollowsThem) {
    // AddEntry stores vatsum as sum/4, so entry 1 carries 250 on 1000.
    AddEntry(1, "2026-02-01", 3000, 1500, "1000");
    AddEntry(2, "2025-02-01", 3000, 1500, "500");  // last year
    // Only entry 1 is in the period; the expected 1250.00 for account 1500 equals its 1000 plus
    // that 250, and 3000 gets -1000.00.
    Run("Oppdater");
    EXPECT_EQ((QStringList{"1250.00", "0.00", "-1000.00", "0.00"}), Column(Accounts(), "sum"));

    // The recomputed 1250.00 of account 1500 becomes its lastyearsum.
    Run("Overfør summer til forrige år");
    EXPECT_EQ("1250.00", Of("accounts", "lastyearsum", "account=1500"));

    // "salg" matches only 3000 Salgsinntekt; "Vis alle" then brings back all four accounts.
    prompter_->Input("salg");
    Run("Filtrer etter ...");
    EXPECT_EQ((QStringList{"3000"}), Column(Accounts(), "account"));
    Run("Vis alle");
    EXPECT_EQ(4, Accounts().RecordCount());
}

TEST_F(AccountWindowsTest, TheAccountsEntriesAndTheBalanceListKeepToThePeriod) {
    AddEntry(1, "2026-02-01", 3000, 1500, "1000");
    AddEntry(2, "2026-03-01", 1500, 1920, "400");
    AddEntry(3, "2025-03-01", 1500, 1920, "9");
    AddEntry(4, "2026-03-02", 4000, 1920, "80");
    ASSERT_TRUE(Accounts().Locate("account", 1500));
    // Only entries 1 and 2 involve 1500 within the period; entry 3 is dated 2025.
    Run("Vis posteringer for denne konto");
    EXPECT_TRUE(entriesList_.isVisible());
    EXPECT_EQ((QStringList{"1", "2"}), Column(dm_.EntriesTable(), "entryno"));

    ASSERT_TRUE(Accounts().Locate("account", 1920));
    // The balance list takes the current account, 1920, and shows entries 2 and 4, leaving out the
    // 2025 entry 3.
    Run("Saldoliste");
    EXPECT_EQ(1920, accounts_.BalanceListAccount());
    EXPECT_EQ((QStringList{"2", "4"}), Column(dm_.EntriesTable(), "entryno"));
    for (const char* later : {"Resultatregnskap", "Kontoliste"}) Run(later);
    // Three messages are expected: Saldoliste gives the same "later version" notice as the two
    // commands run in the loop.
    EXPECT_EQ((QStringList(3, "Varlokken 6: Kommer i en senere versjon")), Messages());
}

}  // namespace
