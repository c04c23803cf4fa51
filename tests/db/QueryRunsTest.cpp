// Queries held around the cursor: a join read in runs as a table is (every row in its place
// by order and by position, Locate, the count before a row, a post to the query's table), and
// texts that cannot be read so are read whole as before.
#include <gtest/gtest.h>

#include <string>

#include "DbTestSupport.h"
#include "TestDatabase.h"
#include "db/Connection.h"
#include "db/Field.h"
#include "db/PageOrder.h"
#include "db/Query.h"

using namespace frame;
using namespace db;

namespace {

using testsupport::TestDatabase;

constexpr int kRows = 5000;
const QString kJoin = "SELECT person.*, fname FROM person LEFT JOIN firm ON person.firm = firm.id";

class QueryRunsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Names repeat and some are NULL; persons of firm 0 have none to join.
        db_.Exec(
            "CREATE TABLE firm (id INT PRIMARY KEY, fname VARCHAR(40)) DEFAULT CHARSET=utf8mb4;"
            "INSERT INTO firm SELECT seq, CONCAT('Firma ', LPAD(seq % 50, 2, '0')) FROM "
            "seq_1_to_300;"
            "CREATE TABLE person (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(40), firm INT,"
            " note VARCHAR(20), KEY (name)) DEFAULT CHARSET=utf8mb4;"
            "INSERT INTO person (name, firm) SELECT IF(seq % 41 = 0, NULL, CONCAT(ELT(1 + seq % 7,"
            " 'Ås', 'Berg', 'O''Hara', 'Dahl', 'Øye', 'Lie', 'Aas'), ' ', seq % 900)), seq % 301"
            " FROM seq_1_to_5000;");
        ASSERT_TRUE(conn_.Connect(dbtest::SocketParams(db_))) << conn_.LastError().toStdString();
    }

    QStringList ServerIds(const QString& sql) {
        const QueryResult r = conn_.Query(sql);
        EXPECT_TRUE(r.ok()) << r.error().text.toStdString();
        QStringList ids;
        for (int i = 0; i < r.RowCount(); ++i) ids << r.Text(i, 0);
        return ids;
    }

    TestDatabase db_;
    Connection conn_;
};

TEST_F(QueryRunsTest, AJoinHeldAroundHasEveryRowInItsPlace) {
    struct Case {
        QString sql;
        QString expected;  // the ids in the order with the tie-break, as the server sorts them
    };
    const Case cases[] = {
        {kJoin + " ORDER BY name",
         "SELECT person.id FROM person LEFT JOIN firm ON person.firm = firm.id ORDER BY name, "
         "person.id"},
        {kJoin + " WHERE person.firm <> 3 ORDER BY fname DESC, person.name",
         "SELECT person.id FROM person LEFT JOIN firm ON person.firm = firm.id WHERE person.firm "
         "<> 3 ORDER BY fname DESC, name, person.id"},
        {kJoin + " ORDER BY `name` DESC;",
         "SELECT person.id FROM person LEFT JOIN firm ON person.firm = firm.id ORDER BY name DESC, "
         "person.id DESC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QStringList expected = ServerIds(c.expected);
        Query q(conn_, c.sql);
        q.SetHoldRowsAround(true);
        ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
        ASSERT_TRUE(q.HoldsRowsAround());
        EXPECT_EQ(expected.size(), q.RecordCount());
        EXPECT_EQ("person", q.FieldByName("id")->OriginTable()) << "posts go to the person table";
        QStringList forward;
        for (q.First(); !q.Eof(); q.Next()) forward << q.AsString("id");
        EXPECT_EQ(expected, forward);
        for (int row : {4000, 17, 1024, 1023, 2049, static_cast<int>(expected.size()) - 1, 500}) {
            SCOPED_TRACE(row);
            ASSERT_TRUE(q.SetRecNo(row + 1));
            EXPECT_EQ(expected[row], q.AsString("id"));
            EXPECT_EQ(row, q.RowsBeforeId(expected[row].toUtf8()));
        }
        EXPECT_EQ(-1, q.RowsBeforeId("999999"));
        // Locate by the server: the first row of the value in the order.
        const QString name = q.TextAt(3210, "name");
        ASSERT_TRUE(q.Locate("name", name));
        EXPECT_EQ(name, q.AsString("name"));
        EXPECT_EQ(expected.indexOf(q.AsString("id")) + 1, q.RecNo());
    }
}

TEST_F(QueryRunsTest, APostThroughAHeldJoinWritesItsTableAndKeepsThePlaces) {
    const QString order = " ORDER BY name, person.id";
    Query q(conn_, kJoin + " ORDER BY name");
    q.SetHoldRowsAround(true);
    ASSERT_TRUE(q.Open());
    ASSERT_TRUE(q.SetRecNo(3001));
    const QString id = q.AsString("id");
    ASSERT_TRUE(q.Edit());
    ASSERT_TRUE(q.SetString("note", "endret"));
    ASSERT_TRUE(q.Post()) << q.LastError().toStdString();
    EXPECT_EQ("endret", conn_.Query("SELECT note FROM person WHERE id = " + id).Scalar());
    // A row added here near the start moves every row after it on by one: the server's
    // places are counted from signposts noted again, and a refresh shows every row there.
    ASSERT_TRUE(q.Append());
    ASSERT_TRUE(q.SetString("name", "Aaa først"));
    ASSERT_TRUE(q.Post()) << q.LastError().toStdString();
    EXPECT_EQ(kRows + 1, q.RecordCount());
    EXPECT_EQ("Aaa først", q.AsString("name"));
    const QStringList now =
        ServerIds("SELECT person.id FROM person LEFT JOIN firm ON person.firm = firm.id" + order);
    for (int row : {4500, 2, 2048, 3000}) EXPECT_EQ(row, q.RowsBeforeId(now[row].toUtf8())) << row;
    ASSERT_TRUE(q.Refresh());
    EXPECT_EQ("Aaa først", q.AsString("name"));
    EXPECT_EQ(now.indexOf(q.AsString("id")) + 1, q.RecNo());
    for (int row : {4500, 2, 2048, 3000}) {
        ASSERT_TRUE(q.SetRecNo(row + 1));
        EXPECT_EQ(now[row], q.AsString("id")) << row;
    }
}

TEST_F(QueryRunsTest, TextsThatCannotBeReadInRunsAreReadWhole) {
    const QString cases[] = {
        kJoin,                                // no order
        kJoin + " ORDER BY LOWER(name)",      // not plain columns
        kJoin + " ORDER BY name LIMIT 4000",  // a limit of its own
        "SELECT person.id, firm.id, name FROM person JOIN firm ON person.firm = firm.id ORDER BY "
        "name",                                              // two columns named id
        "SELECT id, name AS who FROM person ORDER BY name",  // the order column renamed
        "SELECT id, note FROM person ORDER BY name",         // the order column not shown
        "SELECT id, name FROM person ORDER BY name -- a comment",
    };
    for (const QString& sql : cases) {
        SCOPED_TRACE(sql.toStdString());
        Query q(conn_, sql);
        q.SetHoldRowsAround(true);
        ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
        EXPECT_FALSE(q.HoldsRowsAround());
        QStringList ids;
        for (q.First(); !q.Eof(); q.Next()) ids << q.AsString("id");
        EXPECT_EQ(ServerIds(sql), ids);
    }
    // A text the server refuses fails with its own message.
    Query bad(conn_, "SELECT id FROM nowhere ORDER BY id");
    bad.SetHoldRowsAround(true);
    EXPECT_FALSE(bad.Open());
    EXPECT_TRUE(bad.LastError().contains("nowhere")) << bad.LastError().toStdString();
}

TEST(SplitOrderByTest, TheStatementsOwnTrailingOrderOnly) {
    struct Case {
        const char* sql;
        bool split;
        const char* head;
        const char* order;
    };
    const Case cases[] = {
        {"SELECT a FROM t ORDER BY a, b DESC", true, "SELECT a FROM t", "a, b DESC"},
        {"select a from t order\n by t.a ;", true, "select a from t", "t.a"},
        {"SELECT (SELECT x FROM u ORDER BY x LIMIT 1) AS y FROM t", false, "", ""},
        {"SELECT a FROM t WHERE b = 'ORDER BY a' ORDER BY `order by`", true,
         "SELECT a FROM t WHERE b = 'ORDER BY a'", "`order by`"},
        {"SELECT a FROM t WHERE b = 'x\\' ORDER BY a'", false, "", ""},
        {"SELECT a FROM t ORDER BY a LIMIT 5", false, "", ""},
        {"SELECT a FROM t ORDER BY a FOR UPDATE", false, "", ""},
        {"SELECT a FROM t /* ORDER BY a */", false, "", ""},
        {"SELECT border_by FROM t", false, "", ""},
        {"SELECT a FROM t ORDER BY a # why", false, "", ""},
    };
    for (const Case& c : cases) {
        QString head, order;
        EXPECT_EQ(c.split, SplitOrderBy(c.sql, head, order)) << c.sql;
        if (!c.split) continue;
        EXPECT_EQ(QString(c.head), head) << c.sql;
        EXPECT_EQ(QString(c.order), order) << c.sql;
    }
    EXPECT_EQ("`a`, `b` DESC", UnqualifiedOrder("t.a, `t`.`b` DESC"));
    EXPECT_EQ("", UnqualifiedOrder("a + 1"));
}

}  // namespace
