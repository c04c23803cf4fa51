// Two workstations on one row: the dataset here, the test database's own connection as the
// other workstation. A save merges columns changed elsewhere and not here, and never writes
// over a column changed elsewhere after it was read without saying so.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "TestDatabase.h"
#include "db/Connection.h"
#include "db/Table.h"

using namespace frame;
using namespace db;

namespace {

using testsupport::TestDatabase;

class DatasetConflictTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_.Exec(
            "CREATE TABLE company (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(40),"
            " city VARCHAR(40) CHARACTER SET latin1, phone VARCHAR(20), note TEXT,"
            " weight DOUBLE, amount DECIMAL(30,6), qty FLOAT, big BIGINT, born DATE,"
            " instock DOUBLE DEFAULT 0, updated TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP"
            " ON UPDATE CURRENT_TIMESTAMP) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;"
            "INSERT INTO company (name, city, phone, note, weight, amount, qty, big, born)"
            " VALUES ('Acme', 'Bø', '123', 'It''s «æøå»', 0.1e0 + 0.2e0,"
            " 1234567890123456.123456, 123456.789, 9007199254740993, '2024-02-29');");
        ASSERT_TRUE(conn_.Connect(dbtest::SocketParams(db_))) << conn_.LastError().toStdString();
        t_.SetCounterColumns({"instock"});
        ASSERT_TRUE(t_.Open()) << t_.LastError().toStdString();
    }
    std::string InDb(const std::string& column) const {
        return db_.Scalar("SELECT COALESCE(" + column + ", 'NULL') FROM company WHERE id = 1");
    }
    TestDatabase db_;
    Connection conn_;
    Table t_{conn_, "company"};
};

TEST_F(DatasetConflictTest, ColumnsChangedOnlyElsewhereAreMergedAndNoConflictIsSeen) {
    ASSERT_TRUE(t_.Edit());
    ASSERT_TRUE(t_.SetString("city", "Ål"));
    db_.Exec("UPDATE company SET phone = '999' WHERE id = 1");
    // Changed elsewhere and back again: the value read still holds.
    db_.Exec("UPDATE company SET city = 'Oslo' WHERE id = 1");
    db_.Exec("UPDATE company SET city = 'Bø' WHERE id = 1");
    ASSERT_TRUE(t_.Post()) << t_.LastError().toStdString();
    EXPECT_EQ("Ål", InDb("city"));
    EXPECT_EQ("999", InDb("phone"));
    EXPECT_TRUE(t_.Conflicts().empty());
}

// Each kind of column: a value typed here and saved compares equal to itself at the next save
// (even where the server keeps it in another form), and a change made elsewhere after it was
// read is a conflict.
TEST_F(DatasetConflictTest, EveryKindOfColumnComparesEqualToItselfAndSeesAChange) {
    struct Case {
        const char* column;
        const char* first;      // typed and saved
        const char* second;     // typed after the change elsewhere
        const char* elsewhere;  // the other workstation's SQL value
        bool conflict;
    } cases[] = {
        {"name", "Acme", "Acme AS", "'ACME'", true},   // case only
        {"name", "Acme", "Acme AS", "'Acme '", true},  // a trailing blank
        {"city", "Bø", "Bodø", "'Bo'", true},          // latin1 column, æøå
        {"note", "«ny» 'tekst'", "x", "'«ny» ''tekst'''", false},
        {"note", "«ny» 'tekst'", "x", "'«ny» ''tekst'' '", true},
        {"weight", "0.30000000000000004", "2", "0.1e0 + 0.2e0", false},
        {"weight", "1.50", "2", "1.5e0 + 1e-15", true},
        {"amount", "1.0000004", "2", "1", false},  // stored rounded
        {"amount", "1234567890123456.123456", "2", "1234567890123456.123457", true},
        {"qty", "123456.789", "2", "qty", false},  // the server shows "123457"
        {"qty", "0.1", "2", "0.2", true},
        {"big", "9007199254740993", "2", "9007199254740992", true},
        {"big", "7.6", "2", "8", false},  // stored rounded
        {"born", "2025-01-01", "2025-02-02", "'2024-03-01'", true},
        {"phone", "123", "555", "NULL", true},  // a value to NULL
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.first + ", elsewhere " + c.elsewhere);
        ASSERT_TRUE(t_.Edit());
        ASSERT_TRUE(t_.SetString(c.column, c.first));
        ASSERT_TRUE(t_.Post()) << t_.LastError().toStdString();
        db_.Exec(std::string("UPDATE company SET ") + c.column + " = " + c.elsewhere +
                 " WHERE id = 1");
        const std::string theirs = InDb(c.column);
        ASSERT_TRUE(t_.Edit());
        ASSERT_TRUE(t_.SetString(c.column, c.second));
        const Status saved = t_.Post();
        if (!c.conflict) {
            ASSERT_TRUE(saved) << saved.error().text.toStdString();
            EXPECT_NE(theirs, InDb(c.column));
            continue;
        }
        ASSERT_FALSE(saved);
        EXPECT_EQ(kChangedElsewhereError, saved.error().number);
        EXPECT_EQ(DatasetState::Edit, t_.State());
        EXPECT_EQ(c.second, t_.AsString(c.column));  // the typed value is kept
        EXPECT_EQ(theirs, InDb(c.column));           // nothing was written
        ASSERT_EQ(1u, t_.Conflicts().size());
        EXPECT_EQ(c.column, t_.Conflicts()[0].field->Name());
        EXPECT_EQ(QByteArray(c.first), t_.Conflicts()[0].read);
        EXPECT_EQ(QByteArray(c.second), t_.Conflicts()[0].typed);
        t_.Cancel();
        ASSERT_TRUE(t_.RefreshRecord());
    }
}

TEST_F(DatasetConflictTest, NullReadAndChangedElsewhereIsAConflictAndNamesAllThreeValues) {
    db_.Exec("UPDATE company SET phone = NULL WHERE id = 1");
    ASSERT_TRUE(t_.RefreshRecord());
    ASSERT_TRUE(t_.Edit());
    ASSERT_TRUE(t_.SetString("phone", "mine"));
    ASSERT_TRUE(t_.SetString("city", "Vik"));
    db_.Exec("UPDATE company SET phone = 'theirs' WHERE id = 1");
    const Status saved = t_.Post();
    ASSERT_FALSE(saved);
    EXPECT_EQ("Bø", InDb("city"));  // nothing of the save was written
    EXPECT_TRUE(saved.error().text.startsWith("Posten er endret fra en annen arbeidsstasjon"));
    EXPECT_TRUE(saved.error().text.contains("phone: lest (tom), nå «theirs», din «mine»"))
        << saved.error().text.toStdString();
    ASSERT_EQ(1u, t_.Conflicts().size());
    EXPECT_FALSE(t_.Conflicts()[0].read.has_value());
    EXPECT_EQ(QByteArray("theirs"), t_.Conflicts()[0].now);
}

TEST_F(DatasetConflictTest, TheirValuesTakeTheConflictAndKeepTheOtherTypedChanges) {
    ASSERT_TRUE(t_.Edit());
    ASSERT_TRUE(t_.SetString("name", "Mine AS"));
    ASSERT_TRUE(t_.SetString("city", "Vik"));
    db_.Exec("UPDATE company SET name = 'Theirs AS', phone = '777' WHERE id = 1");
    ASSERT_FALSE(t_.Post());
    ASSERT_TRUE(t_.ResolveConflict(ConflictChoice::TheirValues));
    EXPECT_EQ(DatasetState::Edit, t_.State());
    EXPECT_EQ("Theirs AS", t_.AsString("name"));
    EXPECT_EQ("Vik", t_.AsString("city"));
    EXPECT_EQ("777", t_.AsString("phone"));  // read again
    EXPECT_FALSE(t_.IsFieldChanged(*t_.FieldByName("name")));
    ASSERT_TRUE(t_.Post()) << t_.LastError().toStdString();
    EXPECT_EQ("Theirs AS", InDb("name"));
    EXPECT_EQ("Vik", InDb("city"));
}

TEST_F(DatasetConflictTest, MyValuesAreSavedOverWhatWasShownButNotOverALaterChange) {
    ASSERT_TRUE(t_.Edit());
    ASSERT_TRUE(t_.SetString("name", "Mine AS"));
    db_.Exec("UPDATE company SET name = 'Theirs AS' WHERE id = 1");
    ASSERT_FALSE(t_.Post());
    // A third change before the answer: asked again, with the value as it is now.
    db_.Exec("UPDATE company SET name = 'Third AS' WHERE id = 1");
    const Status again = t_.ResolveConflict(ConflictChoice::MyValues);
    ASSERT_FALSE(again);
    EXPECT_EQ(kChangedElsewhereError, again.error().number);
    EXPECT_EQ(QByteArray("Third AS"), t_.Conflicts().at(0).now);
    EXPECT_EQ("Third AS", InDb("name"));
    ASSERT_TRUE(t_.ResolveConflict(ConflictChoice::MyValues));
    ASSERT_TRUE(t_.Post()) << t_.LastError().toStdString();
    EXPECT_EQ("Mine AS", InDb("name"));
}

TEST_F(DatasetConflictTest, ARowDeletedMeanwhileIsGoneNotAConflict) {
    ASSERT_TRUE(t_.Edit());
    ASSERT_TRUE(t_.SetString("name", "lost?"));
    db_.Exec("DELETE FROM company WHERE id = 1");
    const Status saved = t_.Post();
    ASSERT_FALSE(saved);
    EXPECT_EQ(kRowGoneError, saved.error().number);
    EXPECT_TRUE(saved.error().text.startsWith("Posten finnes ikke lenger"));
    EXPECT_EQ("lost?", t_.AsString("name"));
    EXPECT_EQ(kRowGoneError, t_.ResolveConflict(ConflictChoice::MyValues).error().number);
}

TEST_F(DatasetConflictTest, ACounterIsNeverComparedAndATypedChangeAddsToTheBookings) {
    ASSERT_TRUE(t_.Edit());
    ASSERT_TRUE(t_.SetString("instock", "10"));  // read 0: ten more
    ASSERT_TRUE(t_.SetString("phone", "1"));
    db_.Exec("UPDATE company SET instock = instock - 3 WHERE id = 1");  // a sale elsewhere
    ASSERT_TRUE(t_.Post()) << t_.LastError().toStdString();
    EXPECT_EQ("7", InDb("instock"));
    EXPECT_EQ("7", t_.AsString("instock"));  // read back: the bookings show
    // A counter changed elsewhere is no reason to refuse deleting the row either.
    db_.Exec("UPDATE company SET instock = 1 WHERE id = 1");
    ASSERT_TRUE(t_.Delete()) << t_.LastError().toStdString();
    EXPECT_EQ("0", db_.Scalar("SELECT COUNT(*) FROM company"));
}

TEST_F(DatasetConflictTest, DeletingARowChangedElsewhereNeedsTheRowAsItNowStands) {
    db_.Exec("UPDATE company SET note = 'changed' WHERE id = 1");
    const Status deleted = t_.Delete();
    ASSERT_FALSE(deleted);
    EXPECT_EQ(kChangedElsewhereError, deleted.error().number);
    EXPECT_EQ("1", db_.Scalar("SELECT COUNT(*) FROM company"));
    ASSERT_EQ(1u, t_.Conflicts().size());
    EXPECT_EQ("note", t_.Conflicts()[0].field->Name());
    EXPECT_EQ(1, t_.RecordCount());

    ASSERT_TRUE(t_.RefreshRecord());
    ASSERT_TRUE(t_.Delete(DeleteQuestion::Answered)) << t_.LastError().toStdString();
    EXPECT_EQ("0", db_.Scalar("SELECT COUNT(*) FROM company"));
    EXPECT_TRUE(t_.IsEmpty());
}

// The server stamps a row it changes; that stamp, changed by this workstation's own save, is
// no reason to ask before deleting the row.
TEST_F(DatasetConflictTest, ARowSavedHereIsDeletedWithoutAQuestion) {
    db_.Exec("UPDATE company SET updated = '2020-01-01 00:00:00' WHERE id = 1");
    ASSERT_TRUE(t_.RefreshRecord());
    ASSERT_TRUE(t_.Edit());
    ASSERT_TRUE(t_.SetString("name", "Stemplet"));
    ASSERT_TRUE(t_.Post());
    EXPECT_NE("2020-01-01 00:00:00", InDb("updated"));
    ASSERT_TRUE(t_.Delete()) << t_.LastError().toStdString();
    EXPECT_EQ("0", db_.Scalar("SELECT COUNT(*) FROM company"));
}

TEST_F(DatasetConflictTest, DeletingARowAlreadyGoneSucceeds) {
    db_.Exec("DELETE FROM company WHERE id = 1");
    ASSERT_TRUE(t_.Delete()) << t_.LastError().toStdString();
    EXPECT_TRUE(t_.IsEmpty());
}

}  // namespace
