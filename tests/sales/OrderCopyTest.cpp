// The order copy file "orders.txt": what is written reads back, and files of older
// workstations read.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ModuleTest.h"
#include "sales/OrderCopy.h"
#include "sales/SalesModule.h"

using namespace sales;

namespace {

// Two orders serve the tests: order 1 is set up and written out, and order 2 receives what is read
// back. The table is opened with rights here so that Locate, Refresh and Post work on both rows.
class OrderCopyTest : public testsupport::ModuleTest {
  protected:
    OrderCopyTest() {
        Exec(
            "INSERT INTO orders (id, ordernumber, status) VALUES (1, '1', 'Pågående'), "
            "(2, '2', 'Ikke startet')");
        EXPECT_TRUE(dm_.OpenTableWithRights(Orders(), false, false));
    }
    Table& Orders() { return dm_.OrderTable(); }
    // Reads order 2 straight from the database, so it sees only what Post saved and not the
    // table's buffer.
    QString Copied(const QString& column) {
        return ScalarText("SELECT " + column + " FROM orders WHERE id=2");
    }
    // Reads the file into order 2 and saves it.
    void ReadIntoSecond(const QString& path) {
        // ReadOrderCopy fills the table's current record, so row 2 must be located first. Post
        // then saves it. On failure, the assertion prints the status's message.
        ASSERT_TRUE(Orders().Locate("id", 2));
        const frame::Status read = ReadOrderCopy(Orders(), path);
        ASSERT_TRUE(read) << read.error().Message().toStdString();
        ASSERT_TRUE(Orders().Post());
    }
    // Writes the bytes as given, with no encoding. This lets a test hand-craft a Windows-1252
    // file; the file is closed when f goes out of scope.
    void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Temporary directory for orders.txt, removed together with the fixture.
    QTemporaryDir dir_;
    SalesModule sales_{dm_};
};

TEST_F(OrderCopyTest, EveryFieldReadsBackAsWritten) {
    const QString path = dir_.filePath("orders.txt");
    const struct {
        const char* what;
        const char* set;  // SQL assignments on order 1
    } orders[] = {
        {"texts with ';', quotes and two-line texts",
         "companyid=5, external_contact=6, subject='\"Tak\"; takrenner', "
         "deliveryaddress='Fjordbakst AS\\r\\nStorgata 1\\r\\n0155 Oslo', payment='30 dager', "
         "object_text='Ring først; porten er låst\\r\\nNøkkel hos vakta', "
         "deliverycondition='EXW', department='Service', projectid=8, systemid=9, assetid=10, "
         "jobid=11, transport='Bil', weight=12.5, volume=0.75, pricelock=1, lockedprice=1500.5, "
         "pricelocktext='Fast; alt inkludert', vatcode=2, currency='EUR'"},
        {"an empty delivery address and empty numbers",
         "companyid=5, external_contact=0, subject='Tak', deliveryaddress='', payment='', "
         "object_text=NULL, deliverycondition='', department='', projectid=NULL, systemid=NULL, "
         "assetid=NULL, jobid=NULL, transport='', weight=NULL, volume=NULL, pricelock=0, "
         "lockedprice=NULL, pricelocktext='', vatcode=0, currency='NOK'"},
    };
    // The two cases run in turn on the same two rows. Each case's UPDATE sets every copied column
    // of order 1, so nothing of the first case is left in the second.
    for (const auto& o : orders) {
        SCOPED_TRACE(o.what);
        Exec(QString("UPDATE orders SET ") + o.set + " WHERE id=1");
        // The UPDATE went past the table, so it is read again before writing from it.
        ASSERT_TRUE(Orders().Refresh());
        ASSERT_TRUE(Orders().Locate("id", 1));
        ASSERT_TRUE(WriteOrderCopy(Orders(), path));
        // No leftover "orders.txt.tmp" may remain once the write succeeds.
        EXPECT_FALSE(QFile::exists(path + ".tmp"));
        ReadIntoSecond(path);
        for (const QString& column : OrderCopyColumns()) {
            const QString written = ScalarText("SELECT " + column + " FROM orders WHERE id=1");
            // A NULL text is written as an empty one.
            EXPECT_EQ(written == "NULL" && column == "object_text" ? "" : written, Copied(column))
                << column.toStdString();
        }
    }
    // After the second case, order 2's two-line address from the first case was replaced by the
    // empty one. An empty field in the file is therefore applied, not skipped.
    EXPECT_EQ("", Copied("deliveryaddress"));
    // Status and ordernumber are not among the copied columns, so order 2 keeps its own.
    EXPECT_EQ("Ikke startet", Copied("status")) << "the copy keeps its own status and number";
    EXPECT_EQ("2", Copied("ordernumber"));
}

// A file from an older workstation: Windows-1252, decimal commas, fields missing at the end.
TEST_F(OrderCopyTest, OlderFilesReadWithCommasWindows1252AndMissingFields) {
    const QString path = dir_.filePath("orders.txt");
    // The line reads: fields in copy order; "<br>" for a line break; bytes E5 for å; empty id
    // fields; and "1 500,50" with a space and a decimal comma.
    WriteFile(path,
              "5;6;Tak p\xE5 l\xE5ve;Storgata 1<br>0155 Oslo;14 dager;;FCA;Service;8;;;;Bil;"
              "12,5;0,75;1;1 500,50;Fastpris;2;NOK\r\n");
    ReadIntoSecond(path);
    EXPECT_EQ("Tak på låve", Copied("subject"));
    EXPECT_EQ("Storgata 1\r\n0155 Oslo", Copied("deliveryaddress"));
    EXPECT_EQ("12.500", Copied("weight"));
    EXPECT_EQ("0.750", Copied("volume"));
    EXPECT_EQ("1500.50", Copied("lockedprice"));
    // The empty tenth field (systemid) is stored as NULL, not 0.
    EXPECT_EQ("NULL", Copied("systemid"));
    EXPECT_EQ("NOK", Copied("currency"));

    // Only three fields are given, so only companyid, external_contact and subject change. Order 2
    // keeps the rest from the file read just before.
    WriteFile(path, "7;0;Kort linje\n");
    ReadIntoSecond(path);
    EXPECT_EQ("7", Copied("companyid"));
    EXPECT_EQ("Kort linje", Copied("subject"));
    EXPECT_EQ("Storgata 1\r\n0155 Oslo", Copied("deliveryaddress")) << "missing: left as it was";
    EXPECT_EQ("2", Copied("vatcode"));
}

// Joining quotes a field that holds ';' or starts with a quote, doubling its quotes. A quote in
// the middle stays bare. Splitting with a count gives the last field the rest of the line, so
// "1;2;3;4" with 2 gives "1" and "2;3;4". An unclosed quote is kept as plain text.
TEST(CopyFields, QuotedFieldsSplitBackAndTheLastFieldIsTheRest) {
    const QStringList fields = {"a;b", "\"sitat\" her", "vanlig \"midt\"", "", "slutt;"};
    const QString line = JoinCopyFields(fields);
    EXPECT_EQ("\"a;b\";\"\"\"sitat\"\" her\";vanlig \"midt\";;\"slutt;\"", line);
    EXPECT_EQ(fields, SplitCopyFields(line, 5));
    EXPECT_EQ(QStringList({"1", "2;3;4"}), SplitCopyFields("1;2;3;4", 2));
    EXPECT_EQ(QStringList({"\"open", "x"}), SplitCopyFields("\"open;x", 5));
}

}  // namespace
