// Entry numbers: one above the highest entry and the last number drawn, given again when the
// last entry goes, never the same number on two workstations.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "AccountsFixture.h"
#include "accounts/Entries.h"
#include "accounts/EntryNumbering.h"

namespace {

class EntryNumberingTest : public AccountsFixture {
  protected:
    int Draw() {
        const Result<int> drawn = NextEntryNo(dm_.connection());
        EXPECT_TRUE(drawn) << drawn.error().Message().toStdString();
        return drawn.value_or(-1);
    }
    // A new entry begun in the entries table and saved; its number.
    int SaveNewEntry() {
        EXPECT_TRUE(Entries().Append());
        Entries().SetString("sum", "10");
        EXPECT_TRUE(Entries().Post());
        return static_cast<int>(Entries().AsInteger("entryno"));
    }
};

TEST_F(EntryNumberingTest, OneAboveTheHighestEntryAndTheLastNumberDrawn) {
    const struct {
        const char* what;
        std::vector<int> entries;
        int drawnBefore;  // the counter's last number, 0 for no counter row
        int next;
    } cases[] = {
        {"no entries yet", {}, 0, 1},
        {"the highest, not the last row", {4, 12, 7}, 0, 13},
        {"numbers drawn and not kept", {3}, 20, 21},
        {"an entry imported above the counter", {5, 100}, 6, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM entries; DELETE FROM numbering");
        for (int n : c.entries) AddEntry(n, "2026-01-05", 1, 2, "1");
        if (c.drawnBefore > 0)
            Exec(QStringLiteral("INSERT INTO numbering VALUES ('entries', %1)").arg(c.drawnBefore));
        EXPECT_EQ(c.next, Draw());
        EXPECT_EQ(c.next + 1, Draw()) << "the number drawn is not given again";
    }
}

TEST_F(EntryNumberingTest, TheLastNumberIsGivenAgainWhenItsEntryIsDeletedOrGivenUp) {
    ASSERT_TRUE(dm_.OpenTableWithRights(Entries(), false, false));
    EXPECT_EQ(1, SaveNewEntry());
    EXPECT_EQ(2, SaveNewEntry());
    EXPECT_EQ(3, SaveNewEntry());
    ASSERT_TRUE(Entries().Delete(DeleteQuestion::Answered));
    EXPECT_EQ(3, SaveNewEntry()) << "the deleted last entry's number";

    ASSERT_TRUE(Entries().Append());
    EXPECT_EQ(4, Entries().AsInteger("entryno"));
    Entries().Cancel();
    EXPECT_EQ(4, SaveNewEntry()) << "the number of a new entry given up";

    ASSERT_TRUE(Entries().Locate("entryno", 2));
    ASSERT_TRUE(Entries().Delete(DeleteQuestion::Answered));
    EXPECT_EQ(5, SaveNewEntry()) << "a number below the last stays a gap";
}

// Two workstations, each on its own connection, write entries as fast as they can: every entry
// gets a number of its own, and together they count 1, 2, 3 ... without a gap. A number drawn in
// a transaction that is rolled back is free again.
TEST_F(EntryNumberingTest, TwoWorkstationsWritingEntriesAtOnceNeverShareANumber) {
    ASSERT_TRUE(dm_.connection().Begin());
    ASSERT_TRUE(InsertEntry(dm_.connection(), EntryValues{}));
    ASSERT_TRUE(dm_.connection().Rollback());

    constexpr int kEach = 30;
    QString errors[2];
    auto workstation = [&](int w) {
        Connection c;
        if (Status s = c.Connect(Params()); !s) {
            errors[w] = s.error().Message();
            return;
        }
        for (int i = 0; i < kEach; ++i) {
            EntryValues v;
            v.sum = Decimal::FromInteger(i);
            if (const Result<WrittenEntry> written = InsertEntry(c, v); !written) {
                errors[w] = written.error().Message();
                return;
            }
        }
    };
    std::thread a(workstation, 0);
    std::thread b(workstation, 1);
    a.join();
    b.join();
    ASSERT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    ASSERT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();
    EXPECT_EQ(std::to_string(2 * kEach),
              Scalar("SELECT COUNT(DISTINCT entryno) FROM entries WHERE entryno BETWEEN 1 AND " +
                     QString::number(2 * kEach)));
    EXPECT_EQ(std::to_string(2 * kEach), Scalar("SELECT COUNT(*) FROM entries"));
}

}  // namespace
