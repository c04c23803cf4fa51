// The schema the program creates, checked against the documented tables
// (transcribed independently into documented_tables.txt), and how creation
// behaves on a fresh, a filled and a stricter session.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <string>
#include <vector>

#include "SchemaParams.h"
#include "TestDatabase.h"
#include "data/schema/Schema.h"
#include "data/schema/Tables.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace schema;

namespace {

// Both the fixture and the stand-alone tests take their connection parameters from this one place.
ConnectParams ParamsOf(const testsupport::TestDatabase& db) {
    return testsupport::SchemaParams(db);
}

// Converts a QStringList to std::vector<std::string> so that EXPECT_EQ failures print the entries
// themselves.
std::vector<std::string> Std(const QStringList& list) {
    std::vector<std::string> v;
    for (const QString& s : list) v.push_back(s.toStdString());
    return v;
}

struct DocColumn {
    QString name, type, null, defaultValue, extra;
};
struct DocTable {
    QString charset, collation;
    QList<DocColumn> columns;
    // Each key is built from the second and fourth fields of an "@key" line, joined by a blank.
    QStringList uniqueKeys;  // "name column"
};

// Reads the transcription; fails the test on a malformed line.
QMap<QString, DocTable> ReadDocumentedTables() {
    QMap<QString, DocTable> tables;
    QFile file(VARLOKKEN_DOCUMENTED_TABLES);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << VARLOKKEN_DOCUMENTED_TABLES;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        // The line is trimmed and not empty, so f[0] always exists. Missing fields read as empty
        // through value().
        const QStringList f = line.split(QRegularExpression("\\s+"));
        if (f[0] == "@table") {
            // operator[] creates the table on first use. A misspelt table name on an "@key" line
            // therefore adds a table, and the count check later fails.
            DocTable& t = tables[f.value(1)];
            t.charset = f.value(2);
            t.collation = f.value(3);
        } else if (f[0] == "@key") {
            tables[f.value(1)].uniqueKeys << f.value(2) + ' ' + f.value(4);
        } else if (f.size() == 6 && tables.contains(f[0])) {
            tables[f[0]].columns << DocColumn{f[1], f[2], f[3], f[4], f[5]};
        } else {
            ADD_FAILURE() << "bad line: " << line.toStdString();
        }
    }
    return tables;
}

// The server's collation for a documented character set.
QString ExpectedCollation(const DocTable& t) {
    // Any documented collation other than utf8_unicode_ci, including an empty one, expects
    // utf8mb3_general_ci for a non-latin1 table.
    if (t.charset == "latin1") return "latin1_swedish_ci";
    if (t.collation == "utf8_unicode_ci") return "utf8mb3_unicode_ci";
    return "utf8mb3_general_ci";
}

// The documented type as the server shows it: amounts are DECIMAL, integers carry
// their display width. A bare "varchar" takes any length.
bool TypeMatches(const QString& documented, const QString& actual) {
    // Unmapped types are compared verbatim. For example, "int" must show as "int(11)", while
    // "text" must equal "text".
    static const QMap<QString, QString> mapped{
        {"int", "int(11)"},
        {"tinyint", "tinyint(4)"},
        {"smallint", "smallint(6)"},
        {"float(15,2)", "decimal(15,2)"},
        {"float(15,3)", "decimal(15,3)"},
    };
    if (documented == "varchar")
        return QRegularExpression("^varchar\\(\\d+\\)$").match(actual).hasMatch();
    // A documented "float(15,2)" passes only if the column was created as "decimal(15,2)".
    return mapped.value(documented, documented) == actual;
}

// COLUMN_DEFAULT as MariaDB writes it: SQL NULL for none, "NULL" for DEFAULT NULL,
// numbers bare (0.00 for decimals), texts and dates quoted.
bool DefaultMatches(const QString& documented, const QueryResult::Value& actual) {
    // A documented "none" means COLUMN_DEFAULT is SQL NULL. Every other documented value needs a
    // present text.
    if (documented == "none") return !actual.has_value();
    if (!actual.has_value()) return false;
    if (documented == "NULL") return *actual == "NULL";
    if (documented == "CURRENT_TIMESTAMP") return *actual == "current_timestamp()";
    if (documented == "zero") return *actual == "'0000-00-00 00:00:00'";
    QString value = documented;
    // Only quoted signed decimals lose their quotes. For example, "'1.50'" becomes 1.50 and
    // compares numerically, while "'NOK'" stays quoted and is compared as text.
    if (QRegularExpression("^'-?[0-9.]+'$").match(value).hasMatch())
        value = value.mid(1, value.size() - 2);
    bool numeric = false;
    const double n = value.toDouble(&numeric);
    if (numeric) {
        bool ok = false;
        return actual->toDouble(&ok) == n && ok;
    }
    return *actual == value;
}

// Every documented value other than the two named here expects an empty EXTRA.
QString ExpectedExtra(const QString& documented) {
    if (documented == "auto_increment") return "auto_increment";
    if (documented == "on_update") return "on update current_timestamp()";
    return "";
}

// Each test gets a fresh database with the schema created once. An assertion failing in SetUp
// stops the test before its body runs. Members are destroyed in reverse order, so the connection
// closes before the test database goes.
class SchemaCreated : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db_.Connect(ParamsOf(server_))) << db_.LastError().toStdString();
        report_ = schema::CreateSchema(db_);
        ASSERT_TRUE(report_.ok) << report_.error.toStdString();
    }
    testsupport::TestDatabase server_;
    Connection db_;
    schema::SchemaReport report_;
};

TEST_F(SchemaCreated, MatchesTheDocumentedTablesColumnByColumn) {
    const QMap<QString, DocTable> documented = ReadDocumentedTables();
    // 24 guards against a truncated or misread transcription file.
    ASSERT_EQ(24, documented.size());

    // Only base tables are listed, so the own_user view stays out of the names and is checked on
    // its own below.
    const QueryResult tables = db_.Query(
        "SELECT TABLE_NAME, ENGINE, TABLE_COLLATION FROM information_schema.TABLES "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME");
    ASSERT_TRUE(tables.ok()) << tables.error().text.toStdString();
    QStringList names;
    for (int i = 0; i < tables.RowCount(); ++i) {
        const QString name = tables.Text(i, 0);
        if (name == schema::kNumberingTable) continue;  // the program's own, below
        names << name;
        EXPECT_EQ("InnoDB", tables.Text(i, 1).toStdString()) << name.toStdString();
        EXPECT_EQ(ExpectedCollation(documented.value(name)).toStdString(),
                  tables.Text(i, 2).toStdString())
            << name.toStdString();
    }
    // QMap keys come out sorted and the query orders by name, so the same set of tables gives the
    // same list.
    EXPECT_EQ(Std(documented.keys()), Std(names));
    // Beside the tables, the counters of the document numbers, keyed by document table.
    EXPECT_EQ("doctable varchar(20) NO,lastnumber bigint(20) NO",
              db_.Query("SELECT GROUP_CONCAT(CONCAT_WS(' ', COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE) "
                        "ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS WHERE "
                        "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'numbering'")
                  .Scalar()
                  .toStdString());
    // And the view of each account's own staff row.
    EXPECT_EQ(1, db_.Query("SELECT 1 FROM information_schema.VIEWS WHERE TABLE_SCHEMA = "
                           "DATABASE() AND TABLE_NAME = 'own_user'")
                     .RowCount());

    const QueryResult columns = db_.Query(
        "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA, "
        "CHARACTER_SET_NAME, COLLATION_NAME FROM information_schema.COLUMNS "
        "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION");
    ASSERT_TRUE(columns.ok()) << columns.error().text.toStdString();
    QMap<QString, QList<int>> rowsOf;
    // Groups the result rows by table in ordinal order. The numbering table's columns are grouped
    // too, but the loop below visits only documented tables.
    for (int i = 0; i < columns.RowCount(); ++i) rowsOf[columns.Text(i, 0)] << i;

    for (auto t = documented.begin(); t != documented.end(); ++t) {
        QList<int> rows = rowsOf.value(t.key());
        // The last two columns of items are taken off and prepend keeps them in order. They must
        // be the program's two double columns with default 0. Removing them lets the rest be
        // compared with the documented list. The isEmpty check stops early if the table has fewer
        // columns.
        if (t.key() == "items") {
            // The program's own columns follow the documented ones.
            QStringList own;
            for (int i = 0; i < 2 && !rows.isEmpty(); ++i) {
                const int r = rows.takeLast();
                own.prepend(columns.Text(r, 1) + ' ' + columns.Text(r, 2) + ' ' +
                            columns.Text(r, 4));
            }
            EXPECT_EQ(Std({kPoInOrderColumn + " double 0", kPoInStockColumn + " double 0"}),
                      Std(own));
        }
        QStringList actualNames, documentedNames;
        for (int r : rows) actualNames << columns.Text(r, 1);
        for (const DocColumn& c : t->columns) documentedNames << c.name;
        EXPECT_EQ(Std(documentedNames), Std(actualNames)) << "columns of " << t.key().toStdString();
        // When the names differ, position i would pair the wrong columns. The mismatch is already
        // reported, so the per-column checks are skipped.
        if (documentedNames != actualNames) continue;

        for (int i = 0; i < rows.size(); ++i) {
            const DocColumn& d = t->columns[i];
            const int r = rows[i];
            const std::string where = (t.key() + '.' + d.name).toStdString();
            EXPECT_TRUE(TypeMatches(d.type, columns.Text(r, 2)))
                << where << ": documented " << d.type.toStdString() << ", created "
                << columns.Text(r, 2).toStdString();
            // Only "notnull" expects NO. Any other documented value expects YES.
            EXPECT_EQ(d.null == "notnull" ? "NO" : "YES", columns.Text(r, 3).toStdString())
                << where;
            EXPECT_TRUE(DefaultMatches(d.defaultValue, columns.At(r, 4)))
                << where << ": documented default " << d.defaultValue.toStdString() << ", created "
                << columns.At(r, 4).value_or("(none)").toStdString();
            EXPECT_EQ(ExpectedExtra(d.extra).toStdString(), columns.Text(r, 5).toStdString())
                << where;
            // CHARACTER_SET_NAME is NULL for non-text columns, so only text columns must carry the
            // table's collation.
            if (!columns.IsNull(r, 6)) {
                EXPECT_EQ(ExpectedCollation(*t).toStdString(), columns.Text(r, 7).toStdString())
                    << where;
            }
        }
    }
}

TEST_F(SchemaCreated, HasThePrimaryKeyOnIdEverywhereAndTheUniqueProductCode) {
    const QMap<QString, DocTable> documented = ReadDocumentedTables();
    const QueryResult keys = db_.Query(
        "SELECT TABLE_NAME, INDEX_NAME, NON_UNIQUE, GROUP_CONCAT(COLUMN_NAME ORDER BY "
        "SEQ_IN_INDEX) "
        "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
        "GROUP BY TABLE_NAME, INDEX_NAME, NON_UNIQUE ORDER BY TABLE_NAME, INDEX_NAME");
    ASSERT_TRUE(keys.ok()) << keys.error().text.toStdString();
    QMap<QString, QStringList> actual;
    QStringList searchKeys;
    for (int i = 0; i < keys.RowCount(); ++i) {
        // Non-unique indexes are collected as "table.index columns". GROUP_CONCAT joins the
        // columns of a multi-column index with commas.
        if (keys.Text(i, 2) == "1") {  // the program's own indexes for reading a document
            searchKeys << keys.Text(i, 0) + '.' + keys.Text(i, 1) + ' ' + keys.Text(i, 3);
        } else if (keys.Text(i, 1) == "PRIMARY") {
            // Every primary key must be on id, except the numbering table's, which must be on
            // doctable.
            const bool counters = keys.Text(i, 0) == schema::kNumberingTable;
            EXPECT_EQ(counters ? "doctable" : "id", keys.Text(i, 3).toStdString())
                << keys.Text(i, 0).toStdString();
        } else {
            actual[keys.Text(i, 0)] << keys.Text(i, 1) + ' ' + keys.Text(i, 3);
        }
    }
    QStringList expected, found;
    for (auto t = documented.begin(); t != documented.end(); ++t) {
        // expected follows the key lines' file order within a table. found follows index names, so
        // a table's "@key" lines must be in index-name order.
        for (const QString& k : t->uniqueKeys) expected << t.key() + ": " + k;
    }
    for (auto t = actual.begin(); t != actual.end(); ++t) {
        for (const QString& k : *t) found << t.key() + ": " + k;
    }
    EXPECT_EQ(Std(expected), Std(found));
    EXPECT_EQ(
        Std(QStringList{
            "calendar.calendar_time_from time_from", "company.company_companyname companyname",
            "contact.contact_realname realname", "entries.entries_entryno entryno",
            "invoice.invoice_ordernumber ordernumber", "items.items_invoiceid invoiceid",
            "items.items_offerid offerid", "items.items_orderid orderid", "items.items_poid poid",
            "offer.offer_ordernumber ordernumber", "orders.orders_ordernumber ordernumber",
            "po.po_ordernumber ordernumber", "product.product_producttext producttext"}),
        Std(searchKeys));
    // Counting distinct tables means a multi-column primary key counts once. The expected 25 is
    // the 24 documented tables plus the numbering table.
    EXPECT_EQ("25",
              db_.Query("SELECT COUNT(DISTINCT TABLE_NAME) FROM information_schema.STATISTICS "
                        "WHERE TABLE_SCHEMA = DATABASE() AND INDEX_NAME = 'PRIMARY'")
                  .Scalar()
                  .toStdString());
}

// Single-precision FLOAT would store these as 1234567.88 and 16777216.00.
TEST_F(SchemaCreated, AmountColumnsKeepEveryOere) {
    // The text read back must equal the text written, so any rounding fails. 9999999999999.99 has
    // 13 integer and 2 decimal digits, filling fifteen digits exactly, and -0.01 checks the sign
    // at the smallest øre.
    const char* const amounts[] = {"1234567.89", "16777217.01", "9999999999999.99", "-0.01"};
    for (const char* a : amounts) {
        ASSERT_TRUE(db_.Exec(QString("INSERT INTO orders (ordertotal) VALUES (%1)").arg(a)))
            << db_.LastError().toStdString();
        EXPECT_EQ(a, db_.Query("SELECT ordertotal FROM orders WHERE id = LAST_INSERT_ID()")
                         .Scalar()
                         .toStdString());
        // Both sum and vatsum get the amount, but only vatsum is read back.
        ASSERT_TRUE(db_.Exec(QString("INSERT INTO entries (sum, vatsum) VALUES (%1, %1)").arg(a)));
        EXPECT_EQ(a, db_.Query("SELECT vatsum FROM entries WHERE id = LAST_INSERT_ID()")
                         .Scalar()
                         .toStdString());
    }
    // The fixture's po table holds only this row, so the queries without WHERE read it. All three
    // decimals must survive.
    ASSERT_TRUE(db_.Exec("INSERT INTO po (weight, volume) VALUES (16777217.125, 0.001)"));
    EXPECT_EQ("16777217.125", db_.Query("SELECT weight FROM po").Scalar().toStdString());
    EXPECT_EQ("0.001", db_.Query("SELECT volume FROM po").Scalar().toStdString());
}

// A row written with nothing but the required columns gets the header defaults,
// and the zero-date defaults load under the connection's strict mode.
TEST_F(SchemaCreated, RowsWithOnlyDefaultsInsertInEveryTable) {
    // Each table is empty before its insert, so the unfiltered SELECT and the single-row assertion
    // read back only the row just written.
    struct Case {
        const char* table;
        const char* required;  // column list and values that have no default
        const char* rwxAll;    // the column default of rwx_all
    };
    const Case cases[] = {
        {"calendar", "(time_from, time_to) VALUES ('2012-01-02 08:00', '2012-01-02 16:00')",
         "NULL"},
        {"product", "(productcode) VALUES ('P-1')", "0"},
        {"package", "() VALUES ()", "0"},
        {"items", "() VALUES ()", "0"},
        {"news", "() VALUES ()", "NULL"},
        {"jobs", "() VALUES ()", "NULL"},
        {"subproject", "() VALUES ()", "NULL"},
        {"document", "() VALUES ()", "NULL"},
        {"users", "() VALUES ()", "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(db_.Exec(QString("INSERT INTO %1 %2").arg(c.table, c.required)))
            << db_.LastError().toStdString();
        const QueryResult r = db_.Query(
            QString("SELECT rwx_user, rwx_group, IFNULL(rwx_all, 'NULL') FROM %1").arg(c.table));
        ASSERT_EQ(1, r.RowCount());
        EXPECT_EQ("7", r.Text(0, 0).toStdString());
        EXPECT_EQ("7", r.Text(0, 1).toStdString());
        EXPECT_EQ(c.rwxAll, r.Text(0, 2).toStdString());
    }
    // The zero dates come back as text in the full "0000-00-00 00:00:00" form.
    EXPECT_EQ("0000-00-00 00:00:00",
              db_.Query("SELECT lastpriceupdate FROM product").Scalar().toStdString());
    EXPECT_EQ("0000-00-00 00:00:00",
              db_.Query("SELECT starttime FROM news").Scalar().toStdString());
    EXPECT_EQ("NOK", db_.Query("SELECT currency FROM product").Scalar().toStdString());
}

TEST_F(SchemaCreated, CreatingAgainLeavesTheTablesAndTheirRowsAlone) {
    ASSERT_TRUE(db_.Exec("INSERT INTO company (companyname) VALUES ('Fjordbakst AS')"));
    const schema::SchemaReport again = schema::CreateSchema(db_);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    // No steps on the second run means nothing was executed again. The company row inserted first
    // must survive.
    EXPECT_TRUE(again.steps.isEmpty()) << again.steps.join('\n').toStdString();
    EXPECT_EQ(25, again.notes.size()) << again.notes.join('\n').toStdString();
    EXPECT_EQ("Fjordbakst AS", db_.Query("SELECT companyname FROM company").Scalar().toStdString());
}

TEST(Schema, CreatesUnderASessionThatRefusesZeroDatesAndRestoresItsMode) {
    testsupport::TestDatabase server;
    Connection db;
    ASSERT_TRUE(db.Connect(ParamsOf(server))) << db.LastError().toStdString();
    const QString strict = "STRICT_ALL_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE";
    // This session mode refuses zero dates, which the schema uses as defaults. Creation must still
    // succeed with every step run.
    ASSERT_TRUE(db.Exec("SET SESSION sql_mode = '" + strict + "'"));
    const schema::SchemaReport report = schema::CreateSchema(db);
    EXPECT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(25, report.steps.size());
    // The session mode set above must read back unchanged after creation.
    EXPECT_EQ(strict, db.Query("SELECT @@SESSION.sql_mode").Scalar());
}

TEST(Schema, ReportsAMissingDatabaseInsteadOfCreatingTablesNowhere) {
    testsupport::TestDatabase server;
    ConnectParams p = ParamsOf(server);
    // Without a database name, the connection has no default schema for tables to go into.
    p.database.clear();
    Connection db;
    ASSERT_TRUE(db.Connect(p)) << db.LastError().toStdString();
    // The braced list deduces a std::initializer_list of one function-pointer type, so both
    // functions must share a signature. Each must fail with an error text and no steps.
    for (auto run : {schema::CreateSchema, schema::UpgradeSchema}) {
        const schema::SchemaReport report = run(db);
        EXPECT_FALSE(report.ok);
        EXPECT_FALSE(report.error.isEmpty());
        EXPECT_TRUE(report.steps.isEmpty());
    }
}

}  // namespace
