/*
 * Reaches the private test server through a key=value file named by VARLOKKEN_TESTDB_ENV and runs
 * SQL over bare client connections on its socket. TestNodes turns that file into one server or a
 * list of cluster nodes. TestServer spreads calls over that list, and TestDatabase uses it to
 * create a uniquely named schema that it drops again in its destructor. Every helper opens a fresh
 * connection per call and reports errors as test failures instead of letting exceptions escape.
 */
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <mysql.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace testsupport {
namespace {

// Splits each line at its first '=', so values may contain '='; lines without one are skipped.
// When the variable is unset the map is empty, which TestNodes reports.
std::map<std::string, std::string> ReadEnvFile() {
    std::map<std::string, std::string> values;
    const char* path = std::getenv("VARLOKKEN_TESTDB_ENV");
    if (!path) return values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

struct MysqlCloser {
    void operator()(MYSQL* m) const { mysql_close(m); }
};
using MysqlPtr = std::unique_ptr<MYSQL, MysqlCloser>;

// The socket protocol makes "localhost" go through `s.socket`. An empty schema connects without a
// default database, which the CREATE and DROP need. Multi-statements let Exec send several
// statements at once.
MysqlPtr ConnectBare(const ServerParams& s, const std::string& schema) {
    MysqlPtr m(mysql_init(nullptr));
    unsigned int protocol = MYSQL_PROTOCOL_SOCKET;
    mysql_optionsv(m.get(), MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(m.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m.get(), "localhost", s.user.c_str(), s.password.c_str(),
                            schema.empty() ? nullptr : schema.c_str(), 0, s.socket.c_str(),
                            CLIENT_MULTI_STATEMENTS)) {
        throw std::runtime_error(std::string("test server: ") + mysql_error(m.get()));
    }
    return m;
}

// Drains every result set: mysql_next_result returns 0 while more follow, so an error in a later
// statement is caught inside the loop or by the final check.
void RunAll(MYSQL* m, const std::string& sql) {
    if (mysql_real_query(m, sql.data(), sql.size()) != 0)
        throw std::runtime_error(mysql_error(m) + std::string(" in: ") + sql);
    do {
        if (MYSQL_RES* r = mysql_store_result(m))
            mysql_free_result(r);
        else if (mysql_errno(m))
            throw std::runtime_error(mysql_error(m) + std::string(" in: ") + sql);
    } while (mysql_next_result(m) == 0);
    if (mysql_errno(m)) throw std::runtime_error(mysql_error(m) + std::string(" in: ") + sql);
}

// "a,b" gives {"a", "b"}; an empty text gives no parts.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) parts.push_back(part);
    return parts;
}

}  // namespace

// Each node copies the user and password of the base entry and takes its own socket and port. With
// sockets "s1,s2" and ports "1,2" there are two nodes; lists that are missing or of unequal length
// mean a single server.
std::vector<ServerParams> TestNodes() {
    auto env = ReadEnvFile();
    ServerParams s;
    s.socket = env["VARLOKKEN_TEST_SOCKET"];
    s.port = static_cast<unsigned>(std::atoi(env["VARLOKKEN_TEST_PORT"].c_str()));
    s.user = env["VARLOKKEN_TEST_USER"];
    s.password = env["VARLOKKEN_TEST_PASSWORD"];
    // Even here one entry is returned, so TestServer's modulo never divides by zero.
    if (s.socket.empty()) {
        ADD_FAILURE() << "The private test server is not running (VARLOKKEN_TESTDB_ENV).";
        return {s};
    }
    const auto sockets = SplitList(env["VARLOKKEN_TEST_NODE_SOCKETS"]);
    const auto ports = SplitList(env["VARLOKKEN_TEST_NODE_PORTS"]);
    if (sockets.empty() || sockets.size() != ports.size()) return {s};
    std::vector<ServerParams> nodes;
    for (size_t i = 0; i < sockets.size(); ++i) {
        ServerParams n = s;
        n.socket = sockets[i];
        n.port = static_cast<unsigned>(std::atoi(ports[i].c_str()));
        nodes.push_back(n);
    }
    return nodes;
}

bool OnTestCluster() { return TestNodes().size() > 1; }

// The counter starts at the process id: pid 1001 on three nodes gives node 2 (1001 % 3), then 0,
// then 1.
ServerParams TestServer() {
    const auto nodes = TestNodes();
    // Each test runs in a process of its own: start at a node of its own, then go round.
    static std::atomic<unsigned> next{static_cast<unsigned>(getpid())};
    return nodes[next++ % nodes.size()];
}

// The cluster script numbers nodes from 1 and takes the folder of the env file. The function
// returns false when there is no cluster or the command exits non-zero.
bool KillTestNode(int index) {
    auto env = ReadEnvFile();
    const std::string script = env["VARLOKKEN_TEST_GALERA_SCRIPT"];
    const char* envPath = std::getenv("VARLOKKEN_TESTDB_ENV");
    if (script.empty() || !envPath || !OnTestCluster()) return false;
    std::string dir = envPath;
    dir = dir.substr(0, dir.rfind('/'));
    const std::string command =
        "'" + script + "' kill '" + dir + "' " + std::to_string(index + 1) + " >/dev/null";
    return std::system(command.c_str()) == 0;
}

// The pid, a per-process counter and the clock's last five digits keep names apart across parallel
// processes and within one, e.g. "t_4242_0_73519".
TestDatabase::TestDatabase() : server_(TestServer()) {
    static std::atomic<int> counter{0};
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    schema_ = "t_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
              std::to_string(now % 100000);
    try {
        auto m = ConnectBare(server_, "");
        RunAll(m.get(), "CREATE DATABASE `" + schema_ + "` CHARACTER SET utf8mb4");
        // On a cluster the other nodes apply the new schema a moment later: a connection
        // there that names it must find it. (Their reads wait for what was committed before.)
        for (const ServerParams& node : TestNodes()) {
            if (node.socket == server_.socket) continue;
            auto n = ConnectBare(node, "");
            RunAll(n.get(), "SELECT 1 FROM information_schema.schemata");
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

// IF EXISTS keeps the drop from failing when the schema was never created.
TestDatabase::~TestDatabase() {
    try {
        auto m = ConnectBare(server_, "");
        RunAll(m.get(), "DROP DATABASE IF EXISTS `" + schema_ + "`");
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

// Each call uses a new connection, so session state such as variables or temporary tables does not
// carry over to the next call.
void TestDatabase::Exec(const std::string& sql) const {
    try {
        auto m = ConnectBare(server_, schema_);
        RunAll(m.get(), sql);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

// Only the first statement's result is read. mysql_store_result gives null for statements without
// rows, hence "". The stored length keeps values with zero bytes whole.
std::string TestDatabase::Scalar(const std::string& sql) const {
    try {
        auto m = ConnectBare(server_, schema_);
        if (mysql_real_query(m.get(), sql.data(), sql.size()) != 0)
            throw std::runtime_error(mysql_error(m.get()) + std::string(" in: ") + sql);
        MYSQL_RES* r = mysql_store_result(m.get());
        if (!r) return "";
        std::string value;
        if (MYSQL_ROW row = mysql_fetch_row(r)) {
            unsigned long* len = mysql_fetch_lengths(r);
            value = row[0] ? std::string(row[0], len[0]) : "NULL";
        }
        mysql_free_result(r);
        return value;
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        return "";
    }
}

}  // namespace testsupport
