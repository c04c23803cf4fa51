// Datasets on a real server: reading every kind of column, posting only what changed,
// failures that keep the edited values, events in order, locate, lookup and calculated
// fields, master-detail, and the query face.
#include <gtest/gtest.h>

#include "DatasetHandlers.h"
#include "DbTestSupport.h"
#include "TestDatabase.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/Table.h"

using namespace frame;
using namespace db;

namespace {

using testsupport::TestDatabase;

// Fixture giving each test a fresh TestDatabase and conn_ connected to it. The product table holds
// three rows: one with ordinary values, one with zero dates and zero stock, and one with NULL in
// every optional column. Tests that need more tables create them in their own body before opening
// datasets.
class DatasetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The rows get ids 1, 2 and 3 in insertion order. Later tests rely on that, and on the
        // defaults 9.50, 7 and the zero date, which the insert test reads back.
        db_.Exec(
            "CREATE TABLE product (id INT AUTO_INCREMENT PRIMARY KEY,"
            " productcode VARCHAR(10) NOT NULL DEFAULT '', name VARCHAR(40),"
            " price DECIMAL(15,2) DEFAULT 9.50, weight DOUBLE, stock INT DEFAULT 7,"
            " created DATE DEFAULT '0000-00-00', changed DATETIME, note TEXT, data BLOB,"
            " t TIME) ENGINE=InnoDB;"
            "INSERT INTO product (productcode, name, price, weight, stock, created, changed, note)"
            " VALUES ('A1', 'Øl', 12.50, 0.5, 3, '2024-02-29', '2024-03-01 12:34:56', 'x'),"
            " ('b2', 'Brus', 20, 1.25, 0, '0000-00-00', '0000-00-00 00:00:00', NULL),"
            " ('C3', NULL, NULL, NULL, NULL, NULL, NULL, NULL);");
        // Connecting after the schema exists means conn_ sees the tables. The ASSERT ends the test
        // with the connection's own error text if connecting fails.
        ASSERT_TRUE(conn_.Connect(dbtest::SocketParams(db_))) << conn_.LastError().toStdString();
    }
    // db_ is declared before conn_, so it is built first and destroyed last; the connection closes
    // before the database goes away.
    TestDatabase db_;
    Connection conn_;
};

TEST_F(DatasetTest, ReadsEveryKindOfColumnWithNullAndZeroDates) {
    Table t(conn_, "product");
    EXPECT_TRUE(t.SetOrder("id"));
    // SetOrder("id") before Open fixes the row order, so row 1 is A1, row 2 is b2 and row 3 is C3.
    ASSERT_TRUE(t.Open()) << t.LastError().toStdString();
    EXPECT_EQ(3, t.RecordCount());
    EXPECT_EQ(DatasetState::Browse, t.State());
    EXPECT_EQ("A1", t.AsString("productcode"));
    // Field lookup ignores case, so "NAME" finds the name column.
    EXPECT_EQ("Øl", t.AsString("NAME"));
    EXPECT_DOUBLE_EQ(12.5, t.AsFloat("price"));
    EXPECT_EQ("12.50", t.AsString("price"));
    // The integer view rounds rather than truncates: 12.50 gives 13.
    EXPECT_EQ(13, t.AsInteger("price"));  // rounded
    EXPECT_EQ(QDate(2024, 2, 29), t.AsDate("created"));
    EXPECT_EQ(QDateTime(QDate(2024, 3, 1), QTime(12, 34, 56)), t.AsDateTime("changed"));
    EXPECT_EQ(FieldType::Decimal, t.FieldByName("price")->Type());
    EXPECT_EQ(FieldType::Date, t.FieldByName("created")->Type());
    EXPECT_EQ(FieldType::Bytes, t.FieldByName("data")->Type());

    // Row 2 stores '0000-00-00' dates. They read as NULL, as invalid QDate and QDateTime values,
    // and as empty text, not as an error.
    ASSERT_TRUE(t.Next());  // zero dates
    EXPECT_TRUE(t.IsNull("created"));
    EXPECT_FALSE(t.AsDate("created").isValid());
    EXPECT_FALSE(t.AsDateTime("changed").isValid());
    EXPECT_EQ("", t.AsString("created"));

    // Row 3: every nullable column reports IsNull, and the typed getters fall back to empty text,
    // 0, 0.0 or an invalid date.
    ASSERT_TRUE(t.Next());  // NULL in every kind of column
    for (const char* c :
         {"name", "price", "weight", "stock", "created", "changed", "note", "data", "t"}) {
        EXPECT_TRUE(t.IsNull(c)) << c;
    }
    EXPECT_EQ("", t.AsString("name"));
    EXPECT_EQ(0, t.AsInteger("stock"));
    EXPECT_EQ(0.0, t.AsFloat("weight"));
    EXPECT_FALSE(t.AsDateTime("changed").isValid());
    EXPECT_TRUE(t.FieldByName("t")->AsVariant().isNull());

    // An unknown field reads as null and sets LastError to a message naming the field, so callers
    // must check LastError to tell it from a real NULL.
    EXPECT_TRUE(t.IsNull("nosuchfield"));
    EXPECT_EQ("Ukjent felt: nosuchfield", t.LastError());
}

TEST_F(DatasetTest, DecimalsAreReadAndWrittenAsText) {
    Table t(conn_, "product");
    EXPECT_TRUE(t.SetOrder("id"));
    ASSERT_TRUE(t.Open()) << t.LastError().toStdString();
    // AsDecimal keeps the scale the column declares. A second argument sets the decimals instead,
    // so weight 0.5 with 2 gives "0.50".
    EXPECT_EQ("12.50", t.AsDecimal("price").ToString());  // the column's scale is kept
    EXPECT_EQ("0.5", t.AsDecimal("weight").ToString());
    EXPECT_EQ("0.50", t.AsDecimal("weight", 2).ToString());
    EXPECT_EQ("3", t.AsDecimal("stock").ToString());
    // Each case edits row 1, posts it, then compares the text the server stored and the value the
    // dataset reads back. The first value shows that FromText accepts spaces between digit groups
    // and a comma as the decimal mark. -99.005 becomes -99.01 at scale 2. 0.1 + 0.2 stays exactly
    // 0.3 because Decimal is not binary floating point. 2.5 in an INT column becomes 3.
    const struct {
        const char* field;
        Decimal value;
        const char* stored;
    } cases[] = {
        {"price", Decimal::FromText(u"9 999 999 999 999,99"), "9999999999999.99"},
        {"price", Decimal::FromText(u"-99.005"), "-99.01"},  // to the column's decimals
        {"weight", Decimal::FromText(u"0.1") + Decimal::FromText(u"0.2"), "0.3"},
        {"stock", Decimal::FromText(u"2.5"), "3"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(t.Edit());
        ASSERT_TRUE(t.SetDecimal(c.field, c.value)) << c.field;
        ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
        EXPECT_EQ(db_.Scalar(std::string("SELECT ") + c.field + " FROM product WHERE id=1"),
                  c.stored);
        EXPECT_EQ(t.AsDecimal(c.field).ToString(), QString::fromLatin1(c.stored));
    }
    // An invalid Decimal is refused before anything is sent: SetDecimal returns false and sets
    // LastError. The field keeps -99.01, the last price posted by the cases above.
    ASSERT_TRUE(t.Edit());
    EXPECT_FALSE(t.SetDecimal("price", Decimal::Invalid(Decimal::Status::Overflow)));
    EXPECT_FALSE(t.LastError().isEmpty());
    EXPECT_EQ("-99.01", t.AsDecimal("price").ToString());
    t.Cancel();
    // Row 3 has a NULL price, which reads as zero; an unknown field instead gives an invalid
    // Decimal, not zero.
    ASSERT_TRUE(t.Last());  // NULL reads as 0
    EXPECT_TRUE(t.AsDecimal("price").IsZero());
    EXPECT_EQ("0.00", t.AsDecimal("price", 2).ToString());
    EXPECT_FALSE(t.AsDecimal("nosuchfield").IsValid());
}

TEST_F(DatasetTest, NavigationFollowsEofAndBof) {
    Table t(conn_, "product");
    EXPECT_TRUE(t.SetOrder("id"));
    ASSERT_TRUE(t.Open());
    // Right after Open the cursor is on row 1 with Bof set and Eof clear.
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    QStringList seen;
    for (t.First(); !t.Eof(); t.Next()) seen << t.AsString("productcode");
    EXPECT_EQ((QStringList{"A1", "b2", "C3"}), seen);
    // After the loop has run off the end, RecNo still reports 3 and a further Next returns false.
    EXPECT_EQ(3, t.RecNo());
    EXPECT_FALSE(t.Next());
    ASSERT_TRUE(t.Prior());
    EXPECT_EQ(2, t.RecNo());
    t.Last();
    EXPECT_TRUE(t.Eof());
    // SetRecNo is 1-based; a Prior from row 1 fails and sets Bof.
    EXPECT_TRUE(t.SetRecNo(1));
    EXPECT_FALSE(t.Prior());
    EXPECT_TRUE(t.Bof());
    // A filter that matches nothing leaves an empty dataset where Eof and Bof both hold and RecNo
    // is 0. Edit is refused because there is no row to edit.
    ASSERT_TRUE(t.SetFilterSql("productcode = " + conn_.Quote("nothing")));
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof() && t.Bof());
    EXPECT_EQ(0, t.RecNo());
    EXPECT_FALSE(t.Edit());
}

TEST_F(DatasetTest, PostWritesOnlyTheChangedColumns) {
    Table t(conn_, "product");
    EXPECT_TRUE(t.SetOrder("id"));
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Edit());
    ASSERT_TRUE(t.SetString("name", "O'Brien \\ æøå 😀"));
    // Assigning the value already read is not counted as a change, so the UPDATE leaves
    // productcode out.
    EXPECT_TRUE(t.SetString("productcode", "A1"));  // same value: not a change
    EXPECT_FALSE(t.IsFieldChanged(*t.FieldByName("productcode")));
    // Another workstation changes other columns of the same row meanwhile.
    db_.Exec("UPDATE product SET stock = 99, productcode = 'Z9' WHERE id = 1");
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    EXPECT_EQ(DatasetState::Browse, t.State());
    EXPECT_EQ("O'Brien \\ æøå 😀", t.AsString("name"));
    EXPECT_EQ("O'Brien \\ æøå 😀",
              QString::fromStdString(db_.Scalar("SELECT name FROM product WHERE id=1")));
    EXPECT_EQ("99", db_.Scalar("SELECT stock FROM product WHERE id=1"));
    EXPECT_EQ("Z9", db_.Scalar("SELECT productcode FROM product WHERE id=1"));
    // An edit that changes nothing sends nothing and keeps the other's change.
    ASSERT_TRUE(t.Edit());
    ASSERT_TRUE(t.Post());
    EXPECT_EQ("Z9", db_.Scalar("SELECT productcode FROM product WHERE id=1"));
}

TEST_F(DatasetTest, InsertShowsTheServersIdAndDefaults) {
    Table t(conn_, "product");
    // No SetOrder here. After Post the dataset shows the values the server filled in, not only
    // those set by hand.
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Append());
    EXPECT_EQ(DatasetState::Insert, t.State());
    ASSERT_TRUE(t.SetString("productcode", "NEW"));
    ASSERT_TRUE(t.SetFloat("weight", 2.25));
    ASSERT_TRUE(t.SetDate("changed", QDate(2025, 1, 2)));
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    // id 4 comes from AUTO_INCREMENT continuing after the three fixture rows. price, stock and
    // created come from the column defaults.
    EXPECT_EQ(4, t.AsInteger("id"));
    EXPECT_EQ(4, t.RecordCount());
    EXPECT_EQ(4, t.RecNo());
    EXPECT_EQ("9.50", t.AsString("price"));
    EXPECT_EQ(7, t.AsInteger("stock"));
    EXPECT_TRUE(t.IsNull("created"));  // the zero-date default
    // SetDate on a DATETIME column stores midnight of that day.
    EXPECT_EQ(QDateTime(QDate(2025, 1, 2), QTime(0, 0)), t.AsDateTime("changed"));
    EXPECT_EQ("2.25", db_.Scalar("SELECT weight FROM product WHERE id=4"));
    // Insert puts the row before the current one.
    t.First();
    // Insert on row 1 places the new row at position 1 and pushes A1 to position 2, although the
    // server gives the row id 5.
    ASSERT_TRUE(t.Insert());
    ASSERT_TRUE(t.SetString("productcode", "FIRST"));
    ASSERT_TRUE(t.Post());
    EXPECT_EQ(1, t.RecNo());
    EXPECT_EQ(5, t.AsInteger("id"));
    t.Next();
    EXPECT_EQ("A1", t.AsString("productcode"));
}

TEST_F(DatasetTest, FailedPostKeepsTheEditedValuesAndReportsTheServer) {
    Table t(conn_, "product");
    EXPECT_TRUE(t.SetOrder("id"));
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Edit());
    ASSERT_TRUE(t.SetString("name", "kept"));
    // productcode is VARCHAR(10), so the server refuses this value and Post returns false. The
    // state stays Edit, both edited values stay in the buffer, and the stored row still has its
    // old name.
    ASSERT_TRUE(t.SetString("productcode", "far too long for ten"));
    EXPECT_FALSE(t.Post());
    EXPECT_TRUE(t.LastError().contains("productcode")) << t.LastError().toStdString();
    EXPECT_EQ(DatasetState::Edit, t.State());
    EXPECT_EQ("kept", t.AsString("name"));
    EXPECT_EQ("far too long for ten", t.AsString("productcode"));
    EXPECT_EQ("Øl", QString::fromStdString(db_.Scalar("SELECT name FROM product WHERE id=1")));
    // Moving away tries to post and stays when that fails.
    EXPECT_FALSE(t.Next());
    EXPECT_EQ(DatasetState::Edit, t.State());
    ASSERT_TRUE(t.SetString("productcode", "OK"));
    ASSERT_TRUE(t.Post());
    EXPECT_EQ("OK", db_.Scalar("SELECT productcode FROM product WHERE id=1"));

    // A refused insert leaves the dataset in Insert with RecordCount still 3 and no row on the
    // server. Cancel drops the new row and returns to row 1, which now holds OK.
    ASSERT_TRUE(t.Append());
    ASSERT_TRUE(t.SetString("productcode", "far too long for ten"));
    EXPECT_FALSE(t.Post());
    EXPECT_EQ(DatasetState::Insert, t.State());
    EXPECT_EQ(3, t.RecordCount());
    EXPECT_EQ("3", db_.Scalar("SELECT COUNT(*) FROM product"));
    t.Cancel();
    EXPECT_EQ(DatasetState::Browse, t.State());
    EXPECT_EQ("OK", t.AsString("productcode"));
}

TEST_F(DatasetTest, APostsStatusCarriesTheServersTextAndNumberAndASuccessNone) {
    Table t(conn_, "product");
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Edit());
    ASSERT_TRUE(t.SetString("productcode", "TOO LONG FOR TEN"));
    // Post returns a Status that is false on failure and carries the server's error number and
    // text; LastError holds the same text. A successful Status has empty text, and success clears
    // LastError.
    const Status refused = t.Post();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().number, 1406u);  // ER_DATA_TOO_LONG
    EXPECT_TRUE(refused.error().text.contains("productcode")) << refused.error().text.toStdString();
    EXPECT_EQ(t.LastError(), refused.error().text);
    ASSERT_TRUE(t.SetString("productcode", "OK"));
    const Status saved = t.Post();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved.error().text.isEmpty());
    EXPECT_TRUE(t.LastError().isEmpty());
}

TEST_F(DatasetTest, PostAfterTheServerDroppedTheSessionFailsThenWorks) {
    Table t(conn_, "product");
    EXPECT_TRUE(t.SetOrder("id"));
    ASSERT_TRUE(t.Open());
    Connection killer;
    // A second connection to the same server ends conn_'s session by its thread id, so conn_
    // learns of the loss only on its next statement.
    ASSERT_TRUE(killer.Connect(testsupport::SameServerAs(dbtest::SocketParams(db_), conn_)));
    ASSERT_TRUE(killer.Exec("KILL " + QString::number(conn_.ThreadId())));
    ASSERT_TRUE(t.Edit());
    ASSERT_TRUE(t.SetString("name", "after loss"));
    // The first Post after the loss fails with the connection-lost message and keeps the edit. The
    // next Post succeeds, so the dataset connects again and the same edit can simply be posted
    // again.
    EXPECT_FALSE(t.Post());
    EXPECT_TRUE(t.LastError().startsWith("Forbindelsen til databasen ble brutt"))
        << t.LastError().toStdString();
    EXPECT_EQ("after loss", t.AsString("name"));
    ASSERT_TRUE(t.Post()) << t.LastError().toStdString();
    EXPECT_EQ("after loss",
              QString::fromStdString(db_.Scalar("SELECT name FROM product WHERE id=1")));
}

TEST_F(DatasetTest, RowDeletedElsewhereIsNotReportedAsSaved) {
    Table t(conn_, "product");
    EXPECT_TRUE(t.SetOrder("id"));
    ASSERT_TRUE(t.Open());
    // Row 1 is deleted by another session, so the UPDATE matches no row. Post must report that as
    // a failure and stay in Edit, not as a save.
    db_.Exec("DELETE FROM product WHERE id = 1");
    ASSERT_TRUE(t.Edit());
    ASSERT_TRUE(t.SetString("name", "lost"));
    EXPECT_FALSE(t.Post());
    EXPECT_EQ(DatasetState::Edit, t.State());
}

TEST_F(DatasetTest, EventsRunInOrderAndBeforePostCanRefuse) {
    Table t(conn_, "product");
    EXPECT_TRUE(t.SetOrder("id"));
    QStringList log;
    // Maps each state to a name for the event log; the empty string after the switch is reached
    // only by a value outside the four listed.
    auto state = [](DatasetState s) {
        switch (s) {
            case DatasetState::Inactive:
                return QString("Inactive");
            case DatasetState::Browse:
                return QString("Browse");
            case DatasetState::Edit:
                return QString("Edit");
            case DatasetState::Insert:
                return QString("Insert");
        }
        return QString();
    };
    // refuse decides whether the BeforePost and BeforeDelete handlers veto, so each refused call
    // can be followed by one that goes through.
    bool refuse = true;
    // handlers owns every subscription made here and removes the handlers when it is destroyed at
    // the end of the test.
    Subscriptions handlers;
    handlers += t.OnStateChange().Add([&](Dataset& d) { log << "state:" + state(d.State()); });
    handlers += t.BeforeInsert().Add([&](Dataset&, Veto&) { log << "beforeInsert"; });
    handlers += t.OnNewRecord().Add([&](Dataset& d) {
        log << "newRecord";
        // OnNewRecord runs after the row enters Insert, so the default set here is what BeforePost
        // later sees as DEF.
        d.SetString("productcode", "DEF");
    });
    handlers += t.BeforePost().Add([&](Dataset& d, Veto& v) {
        log << "beforePost:" + d.AsString("productcode");
        // Refusing with a text makes Post fail and sets LastError to that text. The silent Refuse
        // in BeforeDelete leaves LastError empty.
        if (refuse) v.Refuse("Varenummer mangler");
    });
    handlers += t.AfterPost().Add([&](Dataset& d) { log << "afterPost:" + d.AsString("id"); });
    handlers += t.BeforeDelete().Add([&](Dataset&, Veto& v) {
        log << "beforeDelete";
        if (refuse) v.Refuse();  // a declined confirmation: silent
    });
    handlers += t.AfterDelete().Add([&](Dataset&) { log << "afterDelete"; });
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Append());
    EXPECT_FALSE(t.Post());
    EXPECT_EQ("Varenummer mangler", t.LastError());
    EXPECT_EQ(DatasetState::Insert, t.State());
    refuse = false;
    ASSERT_TRUE(t.Post());
    refuse = true;
    EXPECT_FALSE(t.Delete());
    EXPECT_EQ("", t.LastError());
    refuse = false;
    ASSERT_TRUE(t.Delete());
    // Open logs state:Browse. Append runs beforeInsert, then the state change to Insert, then
    // newRecord. The vetoed Post logs beforePost and changes no state. The accepted Post logs
    // beforePost, state:Browse, then afterPost with the new id 4. The refused Delete logs only
    // beforeDelete. The accepted Delete logs beforeDelete and afterDelete, with no state change
    // logged, and leaves three rows on both sides.
    EXPECT_EQ((QStringList{"state:Browse", "beforeInsert", "state:Insert", "newRecord",
                           "beforePost:DEF", "beforePost:DEF", "state:Browse", "afterPost:4",
                           "beforeDelete", "beforeDelete", "afterDelete"}),
              log);
    EXPECT_EQ("3", db_.Scalar("SELECT COUNT(*) FROM product"));
    EXPECT_EQ(3, t.RecordCount());
}

TEST_F(DatasetTest, LocateByTextCaseAndNumber) {
    Table t(conn_, "product");
    EXPECT_TRUE(t.SetOrder("id"));
    ASSERT_TRUE(t.Open());
    // Locate is case-sensitive by default, and a miss leaves the cursor where it was. With the
    // third argument true it matches any case, including non-ASCII letters such as Ø against ø.
    EXPECT_TRUE(t.Locate("productcode", "C3"));
    EXPECT_EQ(3, t.RecNo());
    EXPECT_FALSE(t.Locate("productcode", "B2"));
    EXPECT_EQ(3, t.RecNo());  // stays
    EXPECT_TRUE(t.Locate("productcode", "B2", true));
    EXPECT_EQ(2, t.RecNo());
    EXPECT_TRUE(t.Locate("name", "øL", true));
    EXPECT_EQ(1, t.RecNo());
    // Values compare by meaning, not by type: 20 matches the decimal 20.00, the text "3" matches
    // integer id 3, and a null QVariant matches the NULL name in row 3.
    EXPECT_TRUE(t.Locate("price", 20));
    EXPECT_EQ(2, t.RecNo());
    EXPECT_TRUE(t.Locate("id", "3"));
    EXPECT_TRUE(t.Locate("name", QVariant()));  // the NULL one
    EXPECT_EQ(3, t.RecNo());
    // The index follows changes.
    t.First();
    ASSERT_TRUE(t.Edit());
    ASSERT_TRUE(t.SetString("productcode", "NEW1"));
    ASSERT_TRUE(t.Post());
    EXPECT_FALSE(t.Locate("productcode", "A1"));
    EXPECT_TRUE(t.Locate("productcode", "new1", true));
    EXPECT_EQ(1, t.RecNo());
    // An unknown field makes Locate return false rather than move.
    EXPECT_FALSE(t.Locate("nosuch", "x"));
}

TEST_F(DatasetTest, LookupAndCalculatedFields) {
    // The items rows point to product 2, product 1, a product id that does not exist, and NULL,
    // covering found, missing and null lookups.
    db_.Exec(
        "CREATE TABLE items (id INT AUTO_INCREMENT PRIMARY KEY, productid INT, qty INT);"
        "INSERT INTO items (productid, qty) VALUES (2, 3), (1, 4), (9, 1), (NULL, 2);");
    Table products(conn_, "product");
    ASSERT_TRUE(products.Open());
    Table items(conn_, "items");
    EXPECT_TRUE(items.SetOrder("id"));
    // productname shows products.name for the products row whose id equals items.productid. A
    // missing row or a NULL key gives empty text.
    items.AddLookupField("productname", "productid", products, "id", "name");
    items.AddCalculatedField("double", FieldType::Integer);
    int calculations = 0;
    // The handler fills the calculated field. The count of 4 after a full walk shows it ran once
    // per row, not on every read.
    const Subscription calc = items.OnCalcFields().Add([&](Dataset& d) {
        ++calculations;
        d.FieldByName("double")->SetInteger(d.AsInteger("qty") * 2);
    });
    ASSERT_TRUE(items.Open());
    QStringList names;
    QList<qint64> doubles;
    for (items.First(); !items.Eof(); items.Next()) {
        names << items.AsString("productname");
        doubles << items.AsInteger("double");
    }
    EXPECT_EQ((QStringList{"Brus", "Øl", "", ""}), names);
    EXPECT_EQ((QList<qint64>{6, 8, 2, 4}), doubles);
    EXPECT_EQ(4, calculations);
    // A grid reads the looked-up value of every row, the cursor staying where it is.
    items.First();
    // TextAt reads by 0-based row index without moving the cursor, which stays on RecNo 1.
    EXPECT_EQ((QStringList{items.TextAt(0, "productname"), items.TextAt(1, "productname"),
                           items.TextAt(2, "productname"), items.TextAt(3, "productname")}),
              (QStringList{"Brus", "Øl", "", ""}));
    EXPECT_EQ(1, items.RecNo());
    // While editing, the calculated value follows the typed value.
    items.First();
    // While editing, a change to qty recalculates double at once (10 gives 20), and a change to
    // productid redoes the lookup. Lookup and calculated fields refuse writes, so Post sends only
    // qty.
    ASSERT_TRUE(items.Edit());
    ASSERT_TRUE(items.SetInteger("qty", 10));
    EXPECT_EQ(20, items.AsInteger("double"));
    ASSERT_TRUE(items.SetInteger("productid", 1));
    EXPECT_EQ("Øl", items.AsString("productname"));
    EXPECT_FALSE(items.SetString("productname", "x"));
    EXPECT_FALSE(items.FieldByName("double")->SetInteger(1));
    ASSERT_TRUE(items.Post());
    EXPECT_EQ("10", db_.Scalar("SELECT qty FROM items WHERE id=1"));
}

TEST_F(DatasetTest, DetailFollowsItsMaster) {
    db_.Exec(
        "CREATE TABLE sublines (id INT AUTO_INCREMENT PRIMARY KEY, productid INT, txt VARCHAR(10));"
        "INSERT INTO sublines (productid, txt) VALUES (1, 'a'), (1, 'b'), (2, 'c');");
    Table master(conn_, "product");
    EXPECT_TRUE(master.SetOrder("id"));
    Table detail(conn_, "sublines");
    EXPECT_TRUE(detail.SetOrder("id"));
    // The detail shows only sublines whose productid equals the id of the master's current row,
    // and it is requeried as the master moves.
    detail.SetMasterLink(&master, "id", "productid");
    ASSERT_TRUE(detail.Open());
    // A detail opened before its master is open holds no rows.
    EXPECT_EQ(0, detail.RecordCount());  // master closed
    ASSERT_TRUE(master.Open());
    EXPECT_EQ(2, detail.RecordCount());
    master.Next();
    EXPECT_EQ(1, detail.RecordCount());
    EXPECT_EQ("c", detail.AsString("txt"));
    master.Next();
    EXPECT_TRUE(detail.IsEmpty());
    // Append on the detail fills productid from the master's current id, here 3.
    ASSERT_TRUE(detail.Append());
    EXPECT_EQ(3, detail.AsInteger("productid"));
    ASSERT_TRUE(detail.SetString("txt", "d"));
    ASSERT_TRUE(detail.Post());
    EXPECT_EQ("3", db_.Scalar("SELECT productid FROM sublines WHERE txt='d'"));
    // A new master row has no sublines until it is saved.
    ASSERT_TRUE(master.Append());
    ASSERT_TRUE(master.SetString("productcode", "M"));
    ASSERT_TRUE(master.Post());
    EXPECT_TRUE(detail.IsEmpty());
    master.First();
    EXPECT_EQ(2, detail.RecordCount());
    master.Close();
    EXPECT_TRUE(detail.IsEmpty());
}

TEST_F(DatasetTest, ReadOnlyAndRefresh) {
    Table t(conn_, "product");
    EXPECT_TRUE(t.SetOrder("id"));
    // Read-only must be set before Open. Edit, Append and Delete then fail with the same read-only
    // message.
    t.SetReadOnly(true);
    ASSERT_TRUE(t.Open());
    EXPECT_FALSE(t.Edit());
    EXPECT_FALSE(t.Append());
    EXPECT_FALSE(t.Delete());
    EXPECT_EQ("Datasettet er skrivebeskyttet", t.LastError());
    t.Locate("productcode", "b2");
    // Another session adds a row and changes row 2 while the cursor sits on b2.
    db_.Exec(
        "INSERT INTO product (id, productcode) VALUES (0, 'first') ;"
        "UPDATE product SET name = 'changed' WHERE id = 2");
    // Refresh reads the table again: it sees the added row and the changed name, and puts the
    // cursor back on the row it was on.
    ASSERT_TRUE(t.Refresh());
    EXPECT_EQ(4, t.RecordCount());
    EXPECT_EQ("b2", t.AsString("productcode"));  // still on the same row
    EXPECT_EQ("changed", t.AsString("name"));
}

TEST_F(DatasetTest, QueryWritesOnlyItsOwnTable) {
    db_.Exec(
        "CREATE TABLE sublines (id INT AUTO_INCREMENT PRIMARY KEY, productid INT, txt VARCHAR(10));"
        "INSERT INTO sublines (productid, txt) VALUES (1, 'a'), (2, 'c');");
    // The query joins two tables, but writes go to sublines only. The joined name column refuses
    // edits, the product row stays unchanged, and Append inserts a sublines row that gets id 3.
    Query q(conn_,
            "SELECT sublines.*, product.name FROM sublines LEFT JOIN product ON product.id = "
            "sublines.productid"
            " ORDER BY sublines.id");
    ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
    EXPECT_EQ("Øl", q.AsString("name"));
    ASSERT_TRUE(q.Edit());
    EXPECT_FALSE(q.SetString("name", "x"));
    ASSERT_TRUE(q.SetString("txt", "z"));
    ASSERT_TRUE(q.Post()) << q.LastError().toStdString();
    EXPECT_EQ("z", db_.Scalar("SELECT txt FROM sublines WHERE id=1"));
    EXPECT_EQ("Øl", QString::fromStdString(db_.Scalar("SELECT name FROM product WHERE id=1")));
    ASSERT_TRUE(q.Append());
    ASSERT_TRUE(q.SetInteger("productid", 2));
    ASSERT_TRUE(q.Post());
    EXPECT_EQ(3, q.AsInteger("id"));

    // SetSql replaces the statement. An aggregate has no row of a table behind it, so CanModify is
    // false and Edit is refused.
    q.SetSql("SELECT COUNT(*) AS n FROM sublines");
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(3, q.AsInteger("n"));
    EXPECT_FALSE(q.CanModify());
    EXPECT_FALSE(q.Edit());

    // An Open that fails leaves the query Inactive with the server's error in LastError.
    q.SetSql("SELECT * FROM nosuch");
    EXPECT_FALSE(q.Open());
    EXPECT_FALSE(q.LastError().isEmpty());
    EXPECT_EQ(DatasetState::Inactive, q.State());
}

TEST_F(DatasetTest, TableStillBeingReadGivesWayToOtherStatements) {
    // 3000 rows generated from the server's sequence table, enough that they are still arriving
    // after Open and one Next.
    db_.Exec(
        "CREATE TABLE many (id INT AUTO_INCREMENT PRIMARY KEY, n INT);"
        "INSERT INTO many (n) SELECT seq FROM seq_1_to_3000;");
    Table many(conn_, "many");
    EXPECT_TRUE(many.SetOrder("id"));
    ASSERT_TRUE(many.Open());
    many.Next();
    // Other work on the same connection while the rows are still arriving.
    EXPECT_EQ("3", conn_.Query("SELECT COUNT(*) FROM product").Scalar());
    Table other(conn_, "product");
    ASSERT_TRUE(other.Open());
    ASSERT_TRUE(conn_.Exec("UPDATE many SET n = 0 WHERE id = 3000"));
    EXPECT_EQ(3000, many.RecordCount());
    EXPECT_EQ(2, many.RecNo());
    EXPECT_TRUE(many.Locate("n", 2999));
    int walked = 0;
    for (many.First(); !many.Eof(); many.Next()) ++walked;
    EXPECT_EQ(3000, walked);

    // Walking to the end reads the rest as it goes; closing early drops it.
    Table walk(conn_, "many");
    ASSERT_TRUE(walk.Open());
    int count = 0;
    // Walking to the end reads the remaining rows as the walk goes. Closing early, or destroying
    // an open dataset at the end of a scope, gives the connection back for the next statement.
    for (walk.First(); !walk.Eof(); walk.Next()) ++count;
    EXPECT_EQ(3000, count);
    Table dropped(conn_, "many");
    ASSERT_TRUE(dropped.Open());
    dropped.Close();
    EXPECT_TRUE(conn_.Exec("UPDATE many SET n = 1 WHERE id = 1"));
    {
        Table gone(conn_, "many");
        ASSERT_TRUE(gone.Open());
    }
    EXPECT_EQ("1", conn_.Query("SELECT n FROM many WHERE id = 1").Scalar());
}

TEST_F(DatasetTest, ConnectionLostWhileRowsArriveIsReported) {
    // 20000 rows of 200 characters make a stream large enough that the kill can land while rows
    // are still arriving.
    db_.Exec(
        "CREATE TABLE many (id INT AUTO_INCREMENT PRIMARY KEY, txt VARCHAR(200));"
        "INSERT INTO many (txt) SELECT REPEAT('x', 200) FROM seq_1_to_20000;");
    Table many(conn_, "many");
    ASSERT_TRUE(many.Open());
    Connection killer;
    ASSERT_TRUE(killer.Connect(testsupport::SameServerAs(dbtest::SocketParams(db_), conn_)));
    ASSERT_TRUE(killer.Exec("KILL " + QString::number(conn_.ThreadId())));
    int count = 0;
    // The walk may stop early, but it must end without a crash. When it stops short, LastError
    // carries the connection-lost message.
    for (many.First(); !many.Eof(); many.Next()) ++count;  // never a crash
    EXPECT_LE(count, 20000);
    if (count < 20000) {
        EXPECT_TRUE(many.LastError().startsWith("Forbindelsen til databasen ble brutt"))
            << many.LastError().toStdString();
    }
    // The next operation connects again.
    EXPECT_TRUE(many.Refresh()) << many.LastError().toStdString();
    EXPECT_EQ(20000, many.RecordCount());
}

TEST_F(DatasetTest, SubscriptionsEndTheirHandlersAndMayOutliveTheDataset) {
    int calls = 0;
    Subscriptions outliving;
    {
        Table t(conn_, "product");
        {
            // Destroying window removes both of its handlers: the count drops from 2 to 0 and Open
            // no longer calls the AfterOpen handler.
            Subscriptions window;
            window += t.AfterOpen().Add([&](Dataset&) { ++calls; });
            window += t.BeforePost().Add([&](Dataset&, Veto& v) { v.Refuse("nei"); });
            EXPECT_EQ(testsupport::HandlersOn(t), 2u);
        }
        EXPECT_EQ(testsupport::HandlersOn(t), 0u);
        ASSERT_TRUE(t.Open());
        EXPECT_EQ(calls, 0);

        // Moved, a subscription still ends its handler once; a handler ended by an earlier
        // one while the event runs is not called.
        Subscription second;
        // During one AfterScroll, first's handler resets second, so second is not called and calls
        // stays 0. Moving first leaves it inactive, and only the moved-to subscription can then
        // remove the handler.
        Subscription first = t.AfterScroll().Add([&](Dataset&) { second.Reset(); });
        second = t.AfterScroll().Add([&](Dataset&) { ++calls; });
        Subscription moved = std::move(first);
        EXPECT_FALSE(first.Active());
        EXPECT_TRUE(t.Next());
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(t.AfterScroll().Size(), 1u);
        moved.Reset();
        EXPECT_EQ(t.AfterScroll().Size(), 0u);

        // These subscriptions outlive t, which is destroyed at the end of the block. Clear
        // afterwards must find nothing to remove and must not touch the destroyed dataset.
        outliving += t.AfterClose().Add([&](Dataset&) { ++calls; });
        outliving += t.BeforeDelete().Add([&](Dataset&, Veto&) { ++calls; });
    }
    // The dataset is gone first: ending its subscriptions finds nothing to remove.
    outliving.Clear();
    EXPECT_TRUE(outliving.Empty());
}

}  // namespace
