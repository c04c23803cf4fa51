// Pictures of the account and entry windows with a few realistic rows, for looking at them:
// written when VARLOKKEN_RENDER_DIR names a folder, skipped otherwise.
#include <QPixmap>

#include "AccountsWindowsFixture.h"
#include "accounts/Balances.h"
#include "ui/DetailSlider.h"

using namespace ui;

namespace {

// The shared fixture is used as it is; the only test here writes PNG files.
class AccountWindowsRenderTest : public AccountsWindowsFixture {};

TEST_F(AccountWindowsRenderTest, AccountListAccountWindowEntryListAndEntryWindow) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    // Both an unset and an empty variable skip the test.
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    // Budget and last year's sum are derived from the account number, so each row shows different,
    // non-zero figures.
    Exec("UPDATE accounts SET budget=account*100, lastyearsum=account*37.5, vatcode=0");
    Exec(
        "UPDATE accounts SET bankaccountnumber='1503.12.34567', mortage=2.5, credit=50000 "
        "WHERE account=1920");
    AddEntry(1, "2026-01-10", 3000, 1500, "12500", "7, 'Faktura 1001 Fjordbakst AS'");
    AddEntry(2, "2026-01-31", 1500, 1920, "12500", "7, 'Betaling faktura 1001'");
    AddEntry(3, "2026-02-03", 1920, 4000, "4380.50", "0, 'Varekjøp Grossisten'");
    AddEntry(4, "2026-02-14", 3000, 1500, "-2000", "7, 'Kreditnota 1004'");
    Exec("UPDATE entries SET invoiceno='1001', department='Salg' WHERE entryno IN (1, 2)");
    Exec("UPDATE entries SET object_text='Bilag 14 i perm for februar' WHERE entryno=3");
    // The look-ups are opened and the balances recomputed before any window is shown, so the
    // grabbed lists show names and sums.
    ASSERT_TRUE(dm_.OpenLookups());
    ASSERT_TRUE(RecomputeAllBalances());

    accountList_.show();
    // Processing events lets the window lay itself out and paint before grab() copies it.
    QApplication::processEvents();
    EXPECT_TRUE(accountList_.grab().save(folder + "/accounts-list.png"));
    // Account 1920 is the one given bank fields above, so the account window is grabbed with its
    // bank panel filled.
    ASSERT_TRUE(dm_.AccountTable().Locate("account", 1920));
    accountData_.show();
    accountData_.detailSlider()->SetLevel(1);
    // adjustSize runs after the detail level is set, so the window's size follows what that level
    // shows.
    accountData_.adjustSize();
    QApplication::processEvents();
    EXPECT_TRUE(accountData_.grab().save(folder + "/accounts-data.png"));

    entriesList_.show();
    QApplication::processEvents();
    EXPECT_TRUE(entriesList_.grab().save(folder + "/entries-list.png"));
    // Entry 3 carries the long note set above.
    ASSERT_TRUE(dm_.EntriesTable().Locate("entryno", 3));
    entriesData_.show();
    entriesData_.detailSlider()->SetLevel(2);
    entriesData_.adjustSize();
    QApplication::processEvents();
    EXPECT_TRUE(entriesData_.grab().save(folder + "/entries-data.png"));
}

}  // namespace
