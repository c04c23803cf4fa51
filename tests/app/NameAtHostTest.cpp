// The name@host input, the server field's forms and the saved log-on in the company ini.
#include <gtest/gtest.h>

#include <memory>

#include "ScriptedPrompter.h"
#include "app/logon/ConnectSequence.h"
#include "app/logon/NameAtHost.h"
#include "app/logon/SavedLogon.h"
#include "app/logon/ServerAddress.h"
#include "frame/AppContext.h"
#include "frame/TextHelpers.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace logon;

namespace {

// The expected user, server and database for one name@host input.
struct NameCase {
    const char* input;
    const char* user;
    const char* server;
    const char* database;
};

TEST(NameAtHost, TakesTheInputApart) {
    const NameCase cases[] = {
        {"ola@regnskap.server1", "ola", "regnskap.server1", "regnskap"},
        {"ola@lager.srv", "ola", "lager.srv", "lager"},
        {"ola@localhost", "ola", "localhost", ""},
        // The first "." of the whole input stands before the "@": no database.
        {"ola.nordmann@regnskap.server1", "ola.nordmann", "regnskap.server1", ""},
        // Only the first "@" splits; the rest belongs to the server.
        {"ola@a@b.c", "ola", "a@b.c", "a@b"},
        {"ola@lager.srv:3307", "ola", "lager.srv:3307", "lager"},
        {"@lager.srv", "", "lager.srv", "lager"},
        {"ola@", "ola", "", ""},
    };
    for (const NameCase& c : cases) {
        // The typed server and database never appear in these outputs: an "@" replaces both, even
        // with empty values.
        const LogonFields out =
            ParseNameAtHost({QString::fromUtf8(c.input), "typed-server", "typed-db"});
        EXPECT_EQ(out.userName, QString::fromUtf8(c.user)) << c.input;
        EXPECT_EQ(out.serverName, QString::fromUtf8(c.server)) << c.input;
        EXPECT_EQ(out.database, QString::fromUtf8(c.database)) << c.input;
    }
}

// Without "@", all three fields keep their typed values, dots included.
TEST(NameAtHost, WithoutAtTheFieldsStay) {
    const LogonFields out = ParseNameAtHost({"ola.nordmann", "db1", "lager"});
    EXPECT_EQ(out.userName, "ola.nordmann");
    EXPECT_EQ(out.serverName, "db1");
    EXPECT_EQ(out.database, "lager");
}

// Blank text means the local server, and a leading "/" means a socket. Anything else is a trimmed
// host. A ":port" is split off only when the port is numeric and between 1 and 65535; otherwise
// the whole text stays as host with port 0. Brackets mark an IPv6 host with a port; a bare IPv6
// address is not split.
TEST(ServerAddress, ReadsHostPortAndSocket) {
    using K = ServerAddress::Kind;
    struct Case {
        const char* text;
        K kind;
        const char* host;
        unsigned port;
        const char* socket;
    };
    const Case cases[] = {
        {"", K::Local, "", 0, ""},
        {"   ", K::Local, "", 0, ""},
        {"/run/mysqld/mysqld.sock", K::Socket, "", 0, "/run/mysqld/mysqld.sock"},
        {"db1", K::Host, "db1", 0, ""},
        {" db1.firma.no:3307 ", K::Host, "db1.firma.no", 3307, ""},
        {"db1:abc", K::Host, "db1:abc", 0, ""},
        {"db1:0", K::Host, "db1:0", 0, ""},
        {"db1:70000", K::Host, "db1:70000", 0, ""},
        {"[::1]:3307", K::Host, "::1", 3307, ""},
        {"fe80::1", K::Host, "fe80::1", 0, ""},
    };
    for (const Case& c : cases) {
        const ServerAddress a = ParseServerAddress(QString::fromUtf8(c.text));
        EXPECT_EQ(a.kind, c.kind) << c.text;
        EXPECT_EQ(a.host, QString::fromUtf8(c.host)) << c.text;
        EXPECT_EQ(a.port, c.port) << c.text;
        EXPECT_EQ(a.socket, QString::fromUtf8(c.socket)) << c.text;
    }
}

// A list of servers: blanks and empty entries skipped, a server named twice counts once, and
// the first becomes the connection's server with the others to try after it.
TEST(ServerAddress, ReadsAListOfServers) {
    const struct {
        const char* text;
        const char* servers;  // "server|port|socket" per entry, ";" between
    } cases[] = {
        {"node1,node2:3307,/run/mysqld/mysqld.sock",
         "node1|0|;node2|3307|;|0|/run/mysqld/mysqld.sock"},
        {" node1 , , node2 ,", "node1|0|;node2|0|"},
        {"node1,node1,node2:3307,node2:3307,node2", "node1|0|;node2|3307|;node2|0|"},
        {"ukjent.invalid,127.0.0.1:3306", "ukjent.invalid|0|;127.0.0.1|3306|"},
        {"db1", "db1|0|"},
        {" , ", ""},
        {"", ""},
    };
    // ParseServerList always returns at least one entry; blank text gives one Local entry, which
    // is not handed to SetServers, so got stays empty.
    for (const auto& c : cases) {
        const std::vector<ServerAddress> list = ParseServerList(QString::fromUtf8(c.text));
        ASSERT_FALSE(list.empty()) << c.text;
        ConnectParams params;
        // A preset "old" alternative must be gone afterwards: SetServers replaces the alternatives
        // and does not append to them.
        params.alternatives.push_back({QStringLiteral("old"), 1, QString()});
        QStringList got;
        if (list.front().kind != ServerAddress::Kind::Local) {
            SetServers(list, params);
            got << params.server + '|' + QString::number(params.port) + '|' + params.socket;
            // Duplicates are judged by server and port together, so "node2:3307" and "node2" both
            // stay. A socket entry has an empty server.
            for (const ServerEndpoint& e : params.alternatives)
                got << e.server + '|' + QString::number(e.port) + '|' + e.socket;
        } else {
            EXPECT_EQ(list.size(), 1u) << c.text;
        }
        EXPECT_EQ(got.join(';'), QString::fromUtf8(c.servers)) << c.text;
    }
}

// WriteSavedLogon stores each field under VARLOKKEN_SQL. The password is stored as
// ScramblePassword of the text and unscrambled on read. The ini-from-server flag is written as
// "1".
TEST(SavedLogon, RoundTripKeepsThePasswordScrambled) {
    AppContext ctx(std::make_unique<testsupport::ScriptedPrompter>());
    const SavedLogon written{"ola", "hemmelig æøå", "regnskap", "db1:3307", true};
    WriteSavedLogon(ctx.config(), written);
    const QString stored = ctx.config().ReadKey("VARLOKKEN_SQL", "Password");
    EXPECT_NE(stored, written.password);
    EXPECT_EQ(stored, ScramblePassword(written.password));
    EXPECT_EQ(ctx.config().ReadKey("VARLOKKEN_SQL", "Username"), "ola");
    EXPECT_EQ(ctx.config().ReadKey("VARLOKKEN_SQL", "Database"), "regnskap");
    EXPECT_EQ(ctx.config().ReadKey("VARLOKKEN_SQL", "Servername"), "db1:3307");
    EXPECT_EQ(ctx.config().ReadKey("VARLOKKEN_SQL", "LoadIniFileFromServer"), "1");

    const SavedLogon read = ReadSavedLogon(ctx.config());
    EXPECT_EQ(read.userName, written.userName);
    EXPECT_EQ(read.password, written.password);
    EXPECT_EQ(read.database, written.database);
    EXPECT_EQ(read.serverName, written.serverName);
    EXPECT_TRUE(read.loadIniFromServer);

    // An empty password is kept empty, not as a scrambled nothing.
    WriteSavedLogon(ctx.config(), {"ola", "", "", "", false});
    EXPECT_EQ(ReadSavedLogon(ctx.config()).password, "");
    EXPECT_FALSE(ReadSavedLogon(ctx.config()).loadIniFromServer);
}

// With nothing saved, the request still carries a non-empty user name. The empty server name
// stands for the local server, and remember is off.
TEST(SavedLogon, NothingSavedOffersTheSystemUserOnTheLocalServer) {
    AppContext ctx(std::make_unique<testsupport::ScriptedPrompter>());
    const LogonRequest r = SavedRequest(ctx.config());
    EXPECT_FALSE(r.userName.isEmpty());
    EXPECT_TRUE(r.serverName.isEmpty());
    EXPECT_FALSE(r.remember);
}

}  // namespace
