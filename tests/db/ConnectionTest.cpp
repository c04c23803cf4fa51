// The connection: quoting that never breaks a statement, failures reported in plain words,
// reconnect after the server dropped the session, transactions.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "TestDatabase.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace {

using testsupport::TestDatabase;

// Each test gets a fresh TestDatabase with table t and a Connection over the socket; txt holds at
// most 20 characters.
class ConnectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_.Exec(
            "CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, txt VARCHAR(20), "
            "note TEXT, n INT)");
        // Failing here ends the test before its body runs against an unconnected Connection.
        ASSERT_TRUE(conn_.Connect(dbtest::SocketParams(db_))) << conn_.LastError().toStdString();
    }
    TestDatabase db_;
    Connection conn_;
};

TEST_F(ConnectionTest, QuotedTextsArriveUnchangedAndNeverChangeTheStatement) {
    // A bare quote and a trailing backslash would each end or extend the literal if left
    // unescaped; the emoji needs four UTF-8 bytes and so a utf8mb4 session; the null QString is
    // last.
    const QString cases[] = {
        QStringLiteral("O'Brien"),
        QStringLiteral("back\\slash"),
        QStringLiteral("trailing\\"),
        QString(QStringLiteral("nul")) + QChar(0) + QStringLiteral("byte"),
        QStringLiteral("æøå ÆØÅ"),
        QString::fromUtf8("emoji \xF0\x9F\x98\x80"),
        QStringLiteral("x'); DROP TABLE t; -- "),
        QStringLiteral("\"double\" \r\n\x1a"),
        QString(),
    };
    for (const QString& text : cases) {
        ASSERT_TRUE(conn_.Exec("INSERT INTO t (note) VALUES (" + conn_.Quote(text) + ")"))
            << conn_.LastError().toStdString();
        const quint64 id = conn_.InsertId();
        // Comparing against the quoted text checks that the literal reproduces the stored value
        // exactly, and the id pins the row just inserted.
        QueryResult r = conn_.Query("SELECT note, id FROM t WHERE note = " + conn_.Quote(text) +
                                    " AND id = " + QString::number(id));
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        ASSERT_EQ(1, r.RowCount()) << text.toStdString();
        // A null QString is quoted as an empty text, not NULL, so it reads back as "".
        EXPECT_EQ(text.isNull() ? QString("") : text, r.Text(0, 0));
    }
    EXPECT_EQ(std::to_string(std::size(cases)), db_.Scalar("SELECT COUNT(*) FROM t"));
}

TEST_F(ConnectionTest, QuoteOrNullAndIdentifiers) {
    // Only QuoteOrNull maps a null QString to NULL; an empty one stays an empty literal.
    EXPECT_EQ("NULL", conn_.QuoteOrNull(QString()));
    EXPECT_EQ("''", conn_.QuoteOrNull(QString("")));
    // The dot splits the name into parts, and a backtick inside a part is doubled.
    EXPECT_EQ("`a`.`b``c`", Connection::QuoteIdentifier("a.b`c"));
    ASSERT_TRUE(conn_.Exec("INSERT INTO t (txt) VALUES (" + conn_.QuoteOrNull(QString()) + ")"));
    EXPECT_EQ("NULL", db_.Scalar("SELECT txt FROM t"));
}

TEST_F(ConnectionTest, LikePatternsKeepWildcardsAndMatchBackslashLiterally) {
    ASSERT_TRUE(
        conn_.Exec("INSERT INTO t (txt) VALUES ('abc'),('a_c'),('a\\\\c'),('xbcx'),('O''B')"));
    struct Case {
        QString pattern;
        QString expected;
    } cases[] = {
        {"a_c", "abc,a_c,a\\c"},
        {"%bc%", "abc,xbcx"},
        {"a\\c", "a\\c"},
        {"O'%", "O'B"},
    };
    for (const Case& c : cases) {
        QueryResult r = conn_.Query("SELECT GROUP_CONCAT(txt ORDER BY id) FROM t WHERE txt LIKE " +
                                    conn_.QuoteLike(c.pattern));
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        EXPECT_EQ(c.expected, r.Scalar()) << c.pattern.toStdString();
    }
}

TEST_F(ConnectionTest, SeveralStatementsInOneTextAndInsertId) {
    ASSERT_TRUE(conn_.Exec("INSERT INTO t (n) VALUES (1); INSERT INTO t (n) VALUES (2);"));
    // InsertId comes from the last statement in the text, so it is the second row's id.
    EXPECT_EQ(2u, conn_.InsertId());
    ASSERT_TRUE(conn_.Exec("UPDATE t SET n = n + 10"));
    EXPECT_EQ(2u, conn_.AffectedRows());
    QueryResult r = conn_.Query("SELECT id, n, txt FROM t ORDER BY id");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(2, r.RowCount());
    // Looking up the column by the name "N" finds column n, which now holds 2+10.
    EXPECT_EQ("12", r.Text(1, "N"));
    // txt was never set, so column 2 of the second row is NULL.
    EXPECT_TRUE(r.IsNull(1, 2));
    EXPECT_EQ((QStringList{"id", "n", "txt"}), r.Columns());
}

TEST_F(ConnectionTest, FailingStatementIsReportedAndStopsTheText) {
    EXPECT_FALSE(
        conn_.Exec("INSERT INTO t (n) VALUES (1); INSERT INTO nosuch VALUES (1); "
                   "INSERT INTO t (n) VALUES (3)"));
    // 1146 is the server's error for a missing table, and the message names that table.
    EXPECT_EQ(1146u, conn_.LastErrno());
    EXPECT_TRUE(conn_.LastError().contains("nosuch")) << conn_.LastError().toStdString();
    // Only the first statement ran; the failure stopped the third from being sent.
    EXPECT_EQ("1", db_.Scalar("SELECT GROUP_CONCAT(n) FROM t"));
    QueryResult r = conn_.Query("SELECT nosuchcolumn FROM t");
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error().text.isEmpty());
    // The session is still usable.
    EXPECT_TRUE(conn_.Exec("INSERT INTO t (n) VALUES (4)"));
    // A successful Exec clears the previous error.
    EXPECT_TRUE(conn_.LastError().isEmpty());
}

TEST_F(ConnectionTest, ValueLongerThanItsColumnIsRefused) {
    // 21 characters exceed VARCHAR(20), and the strict sql_mode refuses the value instead of
    // cutting it.
    EXPECT_FALSE(conn_.Exec("INSERT INTO t (txt) VALUES (" + conn_.Quote(QString(21, 'x')) + ")"));
    EXPECT_EQ(1406u, conn_.LastErrno());  // data too long
    EXPECT_EQ("0", db_.Scalar("SELECT COUNT(*) FROM t"));
}

TEST_F(ConnectionTest, TcpConnectionWorksToo) {
    Connection tcp;
    ASSERT_TRUE(tcp.Connect(dbtest::TcpParams(db_))) << tcp.LastError().toStdString();
    EXPECT_EQ("utf8mb4", tcp.Query("SELECT @@character_set_connection").Scalar());
}

TEST(ConnectionFailures, RefusedAndWrongPasswordAreReportedClearly) {
    TestDatabase db;
    ConnectParams refused = dbtest::TcpParams(db);
    // Nothing listens on port 1, so the connection is refused.
    refused.port = 1;  // nothing listens there
    ConnectParams wrongPassword = dbtest::SocketParams(db);
    wrongPassword.password = "wrong";
    ConnectParams noSocket = dbtest::SocketParams(db);
    noSocket.socket = "/nonexistent/socket";
    // Each failure leaves the Connection unconnected with a message and an error number, and later
    // Exec and Query calls also fail.
    for (const ConnectParams& p : {refused, wrongPassword, noSocket}) {
        Connection c;
        EXPECT_FALSE(c.Connect(p));
        EXPECT_FALSE(c.IsConnected());
        EXPECT_TRUE(c.LastError().startsWith("Kan ikke koble til databasen: "))
            << c.LastError().toStdString();
        EXPECT_NE(0u, c.LastErrno());
        EXPECT_FALSE(c.Exec("SELECT 1"));
        EXPECT_FALSE(c.Query("SELECT 1").ok());
    }
}

TEST_F(ConnectionTest, KilledSessionIsReportedAndTheNextOperationReconnects) {
    Connection killer;
    ASSERT_TRUE(killer.Connect(testsupport::SameServerAs(dbtest::SocketParams(db_), conn_)));
    const unsigned long first = conn_.ThreadId();
    ASSERT_TRUE(killer.Exec("KILL " + QString::number(first)));

    EXPECT_FALSE(conn_.Exec("INSERT INTO t (n) VALUES (1)"));
    EXPECT_TRUE(conn_.LastError().startsWith("Forbindelsen til databasen ble brutt: "))
        << conn_.LastError().toStdString();
    // The statement that met the lost session is reported as failed and not repeated.
    EXPECT_EQ("0", db_.Scalar("SELECT COUNT(*) FROM t"));  // the failed statement is not re-sent

    ASSERT_TRUE(conn_.Exec("INSERT INTO t (n) VALUES (2)")) << conn_.LastError().toStdString();
    // A different thread id shows that the next operation opened a new session.
    EXPECT_NE(first, conn_.ThreadId());
    EXPECT_EQ("2", db_.Scalar("SELECT GROUP_CONCAT(n) FROM t"));
    // The new session is set up like the first one.
    EXPECT_EQ("utf8mb4", conn_.Query("SELECT @@character_set_connection").Scalar());
    // STRICT_TRANS_TABLES is what makes the too-long value at 430 a refusal.
    EXPECT_TRUE(conn_.Query("SELECT @@sql_mode").Scalar().contains("STRICT_TRANS_TABLES"));
}

// Several servers: the first that answers is used; after a lost session the next operation
// goes to the next server that answers, and the program is told which one it now uses.
TEST_F(ConnectionTest, AListOfServersTakesTheFirstThatAnswersAndMovesOnWhenLost) {
    const ConnectParams socket = dbtest::SocketParams(db_);
    const ConnectParams tcp = dbtest::TcpParams(db_);
    ConnectParams p = socket;
    // The main server is tried first, then each alternative in order: refused port 1, then the
    // socket, then TCP.
    p.server = "ukjent-vert.invalid";  // an unknown host first, then one nothing listens on
    p.socket.clear();
    p.alternatives = {{"127.0.0.1", 1, ""}, {"", 0, socket.socket}, {tcp.server, tcp.port, ""}};
    Connection c;
    QStringList moves;
    c.SetServerChangedHandler([&](const QString& server) { moves << server; });
    ASSERT_TRUE(c.Connect(p)) << c.LastError().toStdString();
    // A socket server is named by its socket path.
    EXPECT_EQ(c.CurrentServer(), socket.socket);
    EXPECT_TRUE(moves.isEmpty()) << "a log-on is no move";

    Connection killer;
    ASSERT_TRUE(killer.Connect(socket));
    ASSERT_TRUE(killer.Exec("KILL " + QString::number(c.ThreadId())));
    EXPECT_FALSE(c.Exec("INSERT INTO t (n) VALUES (1)"));
    // After the socket session is killed, the reconnect goes on to the next server in the list,
    // the TCP one, named as host:port.
    ASSERT_TRUE(c.Exec("INSERT INTO t (n) VALUES (2)")) << c.LastError().toStdString();
    const QString tcpServer = tcp.server + ':' + QString::number(tcp.port);
    EXPECT_EQ(c.CurrentServer(), tcpServer);
    EXPECT_EQ(moves, QStringList{tcpServer});
    EXPECT_EQ("2", db_.Scalar("SELECT GROUP_CONCAT(n) FROM t"));

    // None answers: each is named with its reason.
    ConnectParams none = socket;
    none.server = "ukjent-vert.invalid";
    none.socket.clear();
    none.alternatives = {{"", 0, "/nonexistent/socket"}};
    Connection d;
    EXPECT_FALSE(d.Connect(none));
    // With every server failing, the error names each server followed by its own reason.
    EXPECT_TRUE(d.LastError().contains("ukjent-vert.invalid: Kan ikke koble til databasen: "))
        << d.LastError().toStdString();
    EXPECT_TRUE(d.LastError().contains("/nonexistent/socket: Kan ikke koble til databasen: "))
        << d.LastError().toStdString();
}

TEST_F(ConnectionTest, TransactionCommitsAndRollsBack) {
    ASSERT_TRUE(conn_.Begin());
    // A second Begin while a transaction is open is refused.
    EXPECT_FALSE(conn_.Begin());
    ASSERT_TRUE(conn_.Exec("INSERT INTO t (n) VALUES (1)"));
    ASSERT_TRUE(conn_.Rollback());
    ASSERT_TRUE(conn_.Begin());
    ASSERT_TRUE(conn_.Exec("INSERT INTO t (n) VALUES (2)"));
    ASSERT_TRUE(conn_.Commit());
    EXPECT_EQ("2", db_.Scalar("SELECT GROUP_CONCAT(n) FROM t"));
}

TEST_F(ConnectionTest, TransactionCutByLostConnectionIsNeverCompletedHalfway) {
    Connection killer;
    ASSERT_TRUE(killer.Connect(testsupport::SameServerAs(dbtest::SocketParams(db_), conn_)));
    ASSERT_TRUE(conn_.Begin());
    ASSERT_TRUE(conn_.Exec("INSERT INTO t (n) VALUES (1)"));
    ASSERT_TRUE(killer.Exec("KILL " + QString::number(conn_.ThreadId())));
    EXPECT_FALSE(conn_.Exec("INSERT INTO t (n) VALUES (2)"));
    // Later statements of the lost transaction must not run on their own.
    EXPECT_FALSE(conn_.Exec("INSERT INTO t (n) VALUES (3)"));
    EXPECT_FALSE(conn_.Commit());
    EXPECT_FALSE(conn_.LastError().isEmpty());
    // The server dropped the first insert along with the killed session.
    EXPECT_EQ("0", db_.Scalar("SELECT COUNT(*) FROM t"));
    // After the transaction is over, work goes on in a new session.
    EXPECT_TRUE(conn_.Exec("INSERT INTO t (n) VALUES (4)"));
    EXPECT_EQ("4", db_.Scalar("SELECT GROUP_CONCAT(n) FROM t"));
}

TEST(ConnectionOffline, QuotingWithoutSessionEscapesTheSameWay) {
    Connection c;
    EXPECT_EQ("'O\\'Brien \\\\ \\0'", c.Quote(QString("O'Brien \\ ") + QChar(0)));
    EXPECT_FALSE(c.Exec("SELECT 1"));
    EXPECT_EQ("Ikke koblet til databasen", c.LastError());
}

}  // namespace

namespace {

// Access refusals become a message naming the table, the table and column, or the database, with
// `schema`.`table` reduced to the table name; any other error text is shown as the server sent it.
TEST(RefusalText, NamesTheTableOrColumnTheAccountMayNotReach) {
    const struct {
        unsigned errnum;
        const char* server;
        const char* shown;
    } cases[] = {
        {1142, "SELECT command denied to user 'kari'@'localhost' for table `t_1`.`entries`",
         "Du har ikke tilgang til entries"},
        {1142, "UPDATE command denied to user 'kari'@'%' for table 'orders'",
         "Du har ikke tilgang til orders"},
        {1143,
         "SELECT command denied to user 'kari'@'localhost' for column 'passwd' in table "
         "'users'",
         "Du har ikke tilgang til users (passwd)"},
        {1044, "Access denied for user 'kari'@'%' to database 'firma'",
         "Du har ikke tilgang til databasen firma"},
        {1062, "Duplicate entry 'A1' for key 'productcode'",
         "Duplicate entry 'A1' for key 'productcode'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Connection::RefusalText(c.errnum, c.server).toStdString(), c.shown) << c.server;
}

}  // namespace
