// Document numbers: one above the highest whole number of the table and of the last one drawn,
// and never the same number twice, also when two workstations draw at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "ModuleTest.h"
#include "sales/DocumentNumbering.h"

using namespace crm;
using namespace sales;

namespace {

class DocumentNumberingTest : public testsupport::ModuleTest {
  protected:
    void AddOrders(const QStringList& numbers) {
        for (const QString& n : numbers)
            Exec("INSERT INTO orders (ordernumber) VALUES (" + dm_.connection().Quote(n) + ")");
    }
    qint64 Draw(DocumentKind kind = DocumentKind::Order) {
        const frame::Result<qint64> drawn = DrawDocumentNumber(kind);
        EXPECT_TRUE(drawn) << drawn.error().Message().toStdString();
        return drawn.value_or(-1);
    }
};

TEST_F(DocumentNumberingTest, OneAboveTheHighestWholeNumberAndTheLastOneDrawn) {
    const struct {
        const char* what;
        QStringList numbers;  // the orders' numbers, in the order they were saved
        qint64 drawnBefore;   // the counter's last number, 0 for no counter row
        qint64 next;
    } cases[] = {
        {"an empty table", {}, 0, 1},
        {"after 1 to 9", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, 0, 10},
        {"the highest, not the last row", {"12", "30", "7"}, 0, 31},
        {"blanks around a number", {" 41 "}, 0, 42},
        {"numbers drawn and not kept", {"3"}, 20, 21},
        {"a number imported above the counter", {"5", "100"}, 6, 101},
        {"a number imported below the counter", {"8", "2"}, 8, 9},
        {"as long as the counter and above it", {"99", "130"}, 120, 131},
        {"zeros in front, above the counter", {"00150"}, 120, 151},
        {"blanks in front, below the counter", {"  99"}, 120, 121},
        {"empty and missing numbers", {"", "4"}, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM orders; DELETE FROM numbering");
        AddOrders(c.numbers);
        if (c.drawnBefore > 0)
            Exec("INSERT INTO numbering VALUES ('orders', " + QString::number(c.drawnBefore) + ")");
        EXPECT_EQ(c.next, Draw());
        EXPECT_EQ(c.next + 1, Draw()) << "the number drawn is not given again";
    }
    EXPECT_FALSE(LogMentions("ADVARSEL")) << "empty numbers are no numbers, not wrong ones";
}

TEST_F(DocumentNumberingTest, NumbersThatAreNoWholeNumbersArePassedOverWithAWarning) {
    AddOrders({"7", "2024-A", "99999999999999999999"});
    EXPECT_EQ(8, Draw());
    EXPECT_TRUE(LogMentions("ADVARSEL: 2 nummer i orders er ikke heltall"))
        << LogMessages().join('\n').toStdString();
    EXPECT_TRUE(LogMentions("\"2024-A\""));
}

TEST_F(DocumentNumberingTest, EachKindOfDocumentCountsOnItsOwn) {
    AddOrders({"40"});
    Exec("INSERT INTO invoice (ordernumber) VALUES ('7')");
    EXPECT_EQ(41, Draw(DocumentKind::Order));
    EXPECT_EQ(8, Draw(DocumentKind::Invoice));
    EXPECT_EQ(1, Draw(DocumentKind::Offer));
    EXPECT_EQ(1, Draw(DocumentKind::PurchaseOrder));
    EXPECT_EQ(42, Draw(DocumentKind::Order));
}

// Inside a transaction of the caller the draw is part of it: rolled back, the number is free
// again.
TEST_F(DocumentNumberingTest, ADrawInTheCallersTransactionGoesWithIt) {
    ASSERT_TRUE(dm_.connection().Begin());
    EXPECT_EQ(1, Draw(DocumentKind::Invoice));
    ASSERT_TRUE(dm_.connection().InTransaction());
    ASSERT_TRUE(dm_.connection().Rollback());
    EXPECT_EQ(1, Draw(DocumentKind::Invoice));
}

// Two workstations, each on its own connection, start orders as fast as they can: every order
// gets a number of its own, and together they count 1, 2, 3 ... without a gap.
TEST_F(DocumentNumberingTest, TwoWorkstationsDrawingAtOnceNeverGetTheSameNumber) {
    constexpr int kEach = 40;
    std::vector<qint64> numbers[2];
    QString errors[2];
    auto workstation = [&](int w) {
        Connection c;
        if (!c.Connect(Params())) {
            errors[w] = c.LastError();
            return;
        }
        for (int i = 0; i < kEach; ++i) {
            const frame::Result<qint64> drawn = DrawDocumentNumber(c, DocumentKind::Order);
            if (!drawn) {
                errors[w] = drawn.error().Message();
                return;
            }
            numbers[w].push_back(*drawn);
            if (!c.Exec("INSERT INTO orders (ordernumber) VALUES ('" + QString::number(*drawn) +
                        "')")) {
                errors[w] = c.LastError();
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
    std::vector<qint64> all = numbers[0];
    all.insert(all.end(), numbers[1].begin(), numbers[1].end());
    std::sort(all.begin(), all.end());
    std::vector<qint64> expected(2 * kEach);
    for (int i = 0; i < 2 * kEach; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(expected, all);
    EXPECT_EQ("0", Scalar("SELECT COUNT(*) FROM (SELECT ordernumber FROM orders GROUP BY "
                          "ordernumber HAVING COUNT(*) > 1) d"));
}

}  // namespace
