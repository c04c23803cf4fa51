// What was typed into a row survives the rows being read again: taken, then put back.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "TestDatabase.h"
#include "db/Table.h"
#include "db/TypedValues.h"

using namespace frame;
using namespace db;

namespace {

class TypedValuesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two rows: "a" with a note, and "b" with a NULL note. Price is a DOUBLE with a default.
        db_.Exec(
            "CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(5),"
            " price DOUBLE DEFAULT 1, note TEXT) ENGINE=InnoDB;"
            "INSERT INTO t (name, price, note) VALUES ('a', 2, 'n'), ('b', 3, NULL)");
        ASSERT_TRUE(conn_.Connect(dbtest::SocketParams(db_)));
        ASSERT_TRUE(table_.Open());
    }
    testsupport::TestDatabase db_;
    Connection conn_;
    Table table_{conn_, QStringLiteral("t")};
};

TEST_F(TypedValuesTest, EditedAndInsertedRowsComeBack) {
    ASSERT_TRUE(table_.Locate(QStringLiteral("name"), QStringLiteral("b")));
    ASSERT_TRUE(table_.Edit());
    table_.SetString(QStringLiteral("note"), QStringLiteral("ny ; \"tekst\""));
    table_.SetNull(QStringLiteral("price"));
    // Only the fields changed in the edit are taken: note and the NULLed price, not the unchanged
    // name.
    const TypedRow edited = TakeTypedValues(table_);
    EXPECT_EQ(edited.values.size(), 2u);
    table_.Cancel();
    // After Cancel and Refresh the cursor is on row "a". PutBackTypedValues must find row "b" by
    // the taken id, re-enter Edit and apply both values again.
    ASSERT_TRUE(table_.Refresh());
    table_.First();
    ASSERT_TRUE(PutBackTypedValues(table_, edited));
    EXPECT_EQ(table_.State(), DatasetState::Edit);
    EXPECT_EQ(table_.AsString(QStringLiteral("name")), QStringLiteral("b"));
    EXPECT_EQ(table_.AsString(QStringLiteral("note")), QStringLiteral("ny ; \"tekst\""));
    EXPECT_TRUE(table_.IsNull(QStringLiteral("price")));
    ASSERT_TRUE(table_.Post());

    ASSERT_TRUE(table_.Append());
    table_.SetString(QStringLiteral("name"), QStringLiteral("c"));
    // Taken while appending, the values are put back into a fresh Insert after the Cancel.
    const TypedRow inserted = TakeTypedValues(table_);
    table_.Cancel();
    ASSERT_TRUE(PutBackTypedValues(table_, inserted));
    EXPECT_EQ(table_.State(), DatasetState::Insert);
    EXPECT_EQ(table_.AsString(QStringLiteral("name")), QStringLiteral("c"));

    // A row gone meanwhile cannot be edited again; nothing typed is nothing to put back.
    TypedRow gone = edited;
    // No row has id 999, so the put-back fails with kRowGoneError. An empty TypedRow succeeds and
    // leaves the table browsing.
    gone.id = "999";
    table_.Cancel();
    EXPECT_EQ(PutBackTypedValues(table_, gone).error().number, kRowGoneError);
    EXPECT_TRUE(PutBackTypedValues(table_, TypedRow{}));
    EXPECT_EQ(table_.State(), DatasetState::Browse);
}

}  // namespace
