// Tables held around the cursor: every row at its place in the order wherever the cursor or a
// reader goes (the seams between runs, equal keys across them, a jump and back), a count from
// the start, Locate by the server, and rows changed here and elsewhere while runs are held.
#include <gtest/gtest.h>

#include <QSet>
#include <string>

#include "DbTestSupport.h"
#include "TestDatabase.h"
#include "db/Connection.h"
#include "db/Table.h"

using namespace frame;
using namespace db;

namespace {

using testsupport::TestDatabase;

constexpr int kRows = 6000;  // several runs apart

class DatasetRunsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Duplicates and NULLs in the order columns; a few texts with quotes, an emoji and
        // trailing blanks far down.
        db_.Exec(
            "CREATE TABLE big (id INT AUTO_INCREMENT PRIMARY KEY, grp INT, code VARCHAR(20),"
            " d DATE, f DOUBLE, txt VARCHAR(40), serial INT NOT NULL UNIQUE, KEY (grp), KEY (code))"
            " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;"
            "INSERT INTO big (serial, grp, code, d, f, txt) SELECT (seq * 7919) % 6007, IF(seq "
            "% 17 = 0, NULL, seq % 13),"
            " IF(seq % 2, CONCAT('C', LPAD((seq * 7) % 2000, 4, '0')), CONCAT('c', LPAD((seq * 7) "
            "% 2000, 4, '0'))),"
            " DATE '2020-01-01' + INTERVAL (seq % 50) DAY, (seq % 37) / 3, CONCAT('row ', seq)"
            " FROM seq_1_to_6000;"
            "UPDATE big SET txt = 'O''Brien \\\\ \"x\"' WHERE id = 4500;"
            "UPDATE big SET txt = 'Smil 😀' WHERE id = 5100;"
            "UPDATE big SET txt = 'blank ' WHERE id = 3900;");
        ASSERT_TRUE(conn_.Connect(dbtest::SocketParams(db_))) << conn_.LastError().toStdString();
        ASSERT_TRUE(other_.Connect(dbtest::SocketParams(db_))) << other_.LastError().toStdString();
    }

    // The ids in the order as the server sorts them now (ties by id, as the pages).
    QStringList ServerIds(const QString& orderWithId, const QString& where = QString()) {
        const QueryResult r =
            conn_.Query("SELECT id FROM big" + (where.isEmpty() ? QString() : " WHERE " + where) +
                        " ORDER BY " + orderWithId);
        EXPECT_TRUE(r.ok()) << r.error().text.toStdString();
        QStringList ids;
        for (int i = 0; i < r.RowCount(); ++i) ids << r.Text(i, 0);
        return ids;
    }

    void OpenHeld(Table& t, const QString& order) {
        t.SetHoldRowsAround(true);
        ASSERT_TRUE(t.SetOrder(order));
        ASSERT_TRUE(t.Open()) << t.LastError().toStdString();
        ASSERT_TRUE(t.HoldsRowsAround());
    }

    TestDatabase db_;
    Connection conn_;
    Connection other_;
};

TEST_F(DatasetRunsTest, EveryRowOnceInTheOrderForwardBackwardAndByPlace) {
    struct Case {
        const char* order;
        const char* withId;  // as the server sorts it with the tie-break
    };
    const Case cases[] = {
        {"", "id"},
        {"grp", "grp, id"},
        {"grp DESC", "grp DESC, id DESC"},
        {"grp, code", "grp, code, id"},
        {"code DESC, grp", "code DESC, grp, id"},
        {"d DESC", "d DESC, id DESC"},
        {"serial DESC", "serial DESC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        const QStringList expected = ServerIds(c.withId);
        Table t(conn_, "big");
        OpenHeld(t, c.order);
        // Counted from the start; every row reachable.
        EXPECT_EQ(kRows, t.RecordCount());
        EXPECT_EQ(kRows, t.FetchedCount());
        EXPECT_TRUE(t.AllFetched());
        QStringList forward;
        for (t.First(); !t.Eof(); t.Next()) forward << t.AsString("id");
        EXPECT_EQ(expected, forward);
        QStringList backward;
        for (t.Last(); !t.Bof(); t.Prior()) backward.prepend(t.AsString("id"));
        EXPECT_EQ(expected, backward);
        // By place, jumping about: the seams of the pages and runs (equal keys across them).
        for (int row : {5999, 0, 499, 500, 501, 2999, 3000, 1000, 2500, 5500, 4999, 5000, 1}) {
            SCOPED_TRACE(row);
            EXPECT_EQ(expected[row], t.TextAt(row, "id"));
            ASSERT_TRUE(t.SetRecNo(row + 1));
            EXPECT_EQ(row + 1, t.RecNo());
            EXPECT_EQ(expected[row], t.AsString("id"));
        }
        EXPECT_EQ("", t.TextAt(kRows, "id"));
    }
}

TEST_F(DatasetRunsTest, AJumpFarAndBackReadsTheRowsAroundItOnly) {
    const QStringList expected = ServerIds("code, id");
    Table t(conn_, "big");
    OpenHeld(t, "code");
    ASSERT_TRUE(t.SetRecNo(4001));
    EXPECT_EQ(expected[4000], t.AsString("id"));
    EXPECT_TRUE(t.Prior());
    EXPECT_EQ(expected[3999], t.AsString("id"));
    EXPECT_TRUE(t.MoveBy(-3000));
    EXPECT_EQ(expected[999], t.AsString("id"));
    EXPECT_EQ(1000, t.RecNo());
    EXPECT_TRUE(t.MoveBy(4000));
    EXPECT_EQ(expected[4999], t.AsString("id"));
    EXPECT_TRUE(t.First());
    EXPECT_EQ(expected[0], t.AsString("id"));
    EXPECT_TRUE(t.Bof());
    EXPECT_TRUE(t.Last());
    EXPECT_EQ(expected.last(), t.AsString("id"));
    EXPECT_EQ(kRows, t.RecNo());
    EXPECT_TRUE(t.Eof());
    EXPECT_FALSE(t.Next());
    // Far rows are read around themselves: the rows held stay far below the table's.
    for (int row = 0; row < kRows; row += 37) EXPECT_EQ(expected[row], t.TextAt(row, "id"));
    Table whole(conn_, "big");
    ASSERT_TRUE(whole.SetOrder("code"));
    ASSERT_TRUE(whole.Open());
    ASSERT_EQ(kRows, whole.RecordCount());
    EXPECT_LT(t.MemoryBytes(), whole.MemoryBytes());
}

TEST_F(DatasetRunsTest, LocateAsksTheServerAndFindsTheFirstRowOfTheValue) {
    const QStringList expected = ServerIds("txt, id");
    Table t(conn_, "big");
    OpenHeld(t, "txt");
    struct Case {
        const char* column;
        QVariant value;
        bool caseInsensitive;
        const char* id;  // "" when not found
    };
    const Case cases[] = {
        {"txt", QString::fromUtf8("O'Brien \\ \"x\""), false, "4500"},
        {"txt", QString::fromUtf8("smil 😀"), true, "5100"},
        {"txt", QString::fromUtf8("smil 😀"), false, ""},
        {"txt", QString("blank "), false, "3900"},
        {"txt", QString("blank"), false, ""},  // the blank is part of the value
        {"txt", QString("row 5999"), false, "5999"},
        {"txt", QString("nothing"), false, ""},
        {"serial", 17, false, ""},
        {"grp", QVariant(), false, ""},  // NULL: the first row without a group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.toString().toStdString());
        ASSERT_TRUE(t.SetRecNo(10));
        const QString before = t.AsString("id");
        const bool found = t.Locate(c.column, c.value, c.caseInsensitive);
        QString id = c.id;
        if (QString(c.column) == "serial" || !c.value.isValid()) {
            // The first row of the value in the table's order, by the server.
            const QString where = c.value.isValid() ? QString("serial = %1").arg(c.value.toInt())
                                                    : QString("grp IS NULL");
            id = ServerIds("txt, id", where).value(0);
        }
        EXPECT_EQ(!id.isEmpty(), found);
        if (id.isEmpty()) {
            EXPECT_EQ(before, t.AsString("id")) << "the cursor stays";
            continue;
        }
        EXPECT_EQ(id, t.AsString("id"));
        EXPECT_EQ(expected.indexOf(id) + 1, t.RecNo());
        EXPECT_EQ(expected.indexOf(id), t.FindRow(c.column, c.value, c.caseInsensitive));
    }
}

TEST_F(DatasetRunsTest, RowsInsertedAndDeletedElsewhereAreNeitherRepeatedNorSkippedAtASeam) {
    Table t(conn_, "big");
    OpenHeld(t, "grp");
    QStringList seen;
    ASSERT_TRUE(t.First());
    for (int i = 0; i < 400; ++i, t.Next()) seen << t.AsString("id");
    // At the seams of the pages still to be read and further on: rows deleted and added
    // elsewhere (the rows held already stay as they were read).
    const QStringList before = ServerIds("grp, id");
    ASSERT_TRUE(other_.Exec("DELETE FROM big WHERE id IN (" + before[999] + "," + before[1000] +
                            "," + before[3000] + ")"));
    ASSERT_TRUE(
        other_.Exec("INSERT INTO big (serial, grp, code, txt) VALUES (90001, 0, 'new', 'new 1'),"
                    " (90002, 12, 'new', 'new 2'), (90003, NULL, 'new', 'new 3')"));
    for (; !t.Eof(); t.Next()) seen << t.AsString("id");
    EXPECT_EQ(seen.size(), QSet<QString>(seen.begin(), seen.end()).size()) << "a row twice";
    // After the rows held, every row that now stands after them, in order.
    const QStringList now = ServerIds("grp, id");
    const QStringList expected = before.mid(400, 100) + now.mid(now.indexOf(before[499]) + 1);
    EXPECT_EQ(expected, seen.mid(400));
    EXPECT_TRUE(seen.contains(now[now.indexOf(before[499]) + 1]));
}

TEST_F(DatasetRunsTest, ACurrentRowDeletedElsewhereAndATableThatBecomesEmpty) {
    const QStringList expected = ServerIds("code, id");
    Table t(conn_, "big");
    OpenHeld(t, "code");
    ASSERT_TRUE(t.SetRecNo(3001));
    ASSERT_TRUE(other_.Exec("DELETE FROM big WHERE id = " + expected[3000]));
    ASSERT_TRUE(t.Refresh());
    EXPECT_EQ(kRows - 1, t.RecordCount());
    EXPECT_EQ(3001, t.RecNo()) << "the row after it takes its place";
    EXPECT_EQ(expected[3001], t.AsString("id"));
    // A row refreshed where it stands far down stays current.
    ASSERT_TRUE(t.SetRecNo(5001));
    const QString id = t.AsString("id");
    ASSERT_TRUE(t.Refresh());
    EXPECT_EQ(id, t.AsString("id"));
    EXPECT_EQ(5001, t.RecNo());
    // A row deleted here.
    ASSERT_TRUE(t.Delete(DeleteQuestion::Answered));
    EXPECT_EQ(kRows - 2, t.RecordCount());
    EXPECT_EQ(5001, t.RecNo());
    EXPECT_EQ(expected[5002], t.AsString("id"));
    ASSERT_TRUE(other_.Exec("DELETE FROM big"));
    ASSERT_TRUE(t.Refresh());
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ(0, t.RecordCount());
    EXPECT_EQ(0, t.RecNo());
    EXPECT_TRUE(t.Eof());
    EXPECT_FALSE(t.Next());
    EXPECT_FALSE(t.SetRecNo(1));
    EXPECT_EQ("", t.TextAt(0, "id"));
    EXPECT_TRUE(t.Last() == false);
}

TEST_F(DatasetRunsTest, EditedAndPostedWhileRunsAreReadAndReleased) {
    const QStringList expected = ServerIds("code, id");
    Table t(conn_, "big");
    OpenHeld(t, "code");
    ASSERT_TRUE(t.SetRecNo(2001));
    ASSERT_TRUE(t.Edit());
    ASSERT_TRUE(t.SetString("txt", "changed"));
    // The painted rows go far away and back meanwhile.
    for (int row : {5900, 100, 4000, 3500, 2100, 0})
        EXPECT_EQ(expected[row], t.TextAt(row, "id")) << row;
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    EXPECT_EQ(expected[2000], t.AsString("id"));
    EXPECT_EQ(2001, t.RecNo());
    EXPECT_EQ("changed", conn_.Query("SELECT txt FROM big WHERE id = " + expected[2000]).Scalar());
    // A key changed so that the row belongs further on: it is not read a second time.
    ASSERT_TRUE(t.Edit());
    ASSERT_TRUE(t.SetString("code", "c1999z"));
    ASSERT_TRUE(t.Post());
    QStringList rest;
    for (; !t.Eof(); t.Next()) rest << t.AsString("id");
    EXPECT_EQ(1, rest.count(expected[2000]));
    // A row added here is counted.
    ASSERT_TRUE(t.Append());
    ASSERT_TRUE(t.SetInteger("serial", 99999));
    ASSERT_TRUE(t.SetString("code", "zzz"));
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    EXPECT_EQ(kRows + 1, t.RecordCount());
    EXPECT_EQ("zzz", t.AsString("code"));
}

TEST_F(DatasetRunsTest, AnOrderThatIsNotPlainColumnsReadsAsBefore) {
    Table t(conn_, "big");
    t.SetHoldRowsAround(true);
    ASSERT_TRUE(t.SetOrder("LOWER(code)"));
    ASSERT_TRUE(t.Open());
    EXPECT_FALSE(t.HoldsRowsAround());
    EXPECT_LT(t.FetchedCount(), kRows);
    EXPECT_EQ(kRows, t.RecordCount());
}

}  // namespace
