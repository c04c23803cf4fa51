// The private server itself: Norwegian text survives latin1 and utf8 tables
// through the bare client library, over the socket and over TCP.
#include <gtest/gtest.h>
#include <mysql.h>

#include "TestDatabase.h"

namespace {

// Holds letters outside ASCII, and a euro sign, which plain ISO-8859-1 lacks.
const std::string kNorwegian = "æøå ÆØÅ é €";

// Opens its own session with the client library, inserts the text into the table, reads it back by
// the inserted id, and returns what came back, or an empty string when connecting, querying or
// fetching failed.
std::string RoundTrip(const testsupport::TestDatabase& db, bool tcp, const std::string& table) {
    MYSQL* m = mysql_init(nullptr);
    unsigned int protocol = tcp ? MYSQL_PROTOCOL_TCP : MYSQL_PROTOCOL_SOCKET;
    mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
    // The source text is UTF-8, so the session must be utf8mb4 for its bytes to arrive unchanged;
    // the server converts them to the table's own character set.
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const auto& s = db.server();
    // Over the socket the host is "localhost" and the port 0, so the client uses the socket path
    // instead.
    bool ok = mysql_real_connect(m, tcp ? s.host.c_str() : "localhost", s.user.c_str(),
                                 s.password.c_str(), db.schema().c_str(), tcp ? s.port : 0,
                                 tcp ? nullptr : s.socket.c_str(), 0) != nullptr;
    EXPECT_TRUE(ok) << mysql_error(m);
    std::string got;
    if (ok) {
        std::string insert = "INSERT INTO " + table + " (txt) VALUES ('" + kNorwegian + "')";
        EXPECT_EQ(0, mysql_query(m, insert.c_str())) << mysql_error(m);
        std::string select =
            "SELECT txt FROM " + table + " WHERE id=" + std::to_string(mysql_insert_id(m));
        EXPECT_EQ(0, mysql_query(m, select.c_str())) << mysql_error(m);
        MYSQL_RES* r = mysql_store_result(m);
        if (r) {
            MYSQL_ROW row = mysql_fetch_row(r);
            // A NULL value leaves the result empty, which fails the comparison.
            if (row && row[0]) got = row[0];
            mysql_free_result(r);
        }
    }
    mysql_close(m);
    return got;
}

TEST(BareServer, NorwegianTextRoundTripsThroughLatin1AndUtf8Tables) {
    testsupport::TestDatabase db;
    db.Exec(
        "CREATE TABLE l1 (id INT AUTO_INCREMENT PRIMARY KEY, txt VARCHAR(40)) CHARACTER SET latin1;"
        "CREATE TABLE u8 (id INT AUTO_INCREMENT PRIMARY KEY, txt VARCHAR(40)) CHARACTER SET "
        "utf8mb4;");
    // Each pass adds one row to each table, so after both protocols l1 holds two rows.
    for (bool tcp : {false, true}) {
        EXPECT_EQ(kNorwegian, RoundTrip(db, tcp, "u8")) << "tcp=" << tcp;
        // latin1 on the server is Windows-1252, which holds the euro sign too.
        EXPECT_EQ(kNorwegian, RoundTrip(db, tcp, "l1")) << "tcp=" << tcp;
    }
    EXPECT_EQ("2", db.Scalar("SELECT COUNT(*) FROM l1"));
}

}  // namespace
