#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Where the private test server listens (read from the file the start script writes).
struct ServerParams {
    std::string socket;
    unsigned port = 0;
    std::string host = "127.0.0.1";
    std::string user;
    std::string password;
};

// The private server of this test run. Fails the calling test when it is not running.
// On a test cluster (scripts/test.sh --galera) each call names the next node, so a test's
// connections are spread over the nodes.
ServerParams TestServer();

// Every node of the test cluster, in order; the one server otherwise.
std::vector<ServerParams> TestNodes();
// Whether the tests run on a cluster of several nodes.
bool OnTestCluster();
// Kills node `index` (0-based) of the test cluster hard; it is started again and rejoins.
// Returns false when there is no cluster.
bool KillTestNode(int index);

// A fresh schema on the private test server, dropped again when the object goes away.
class TestDatabase {
  public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& schema() const { return schema_; }
    const ServerParams& server() const { return server_; }

    // Runs SQL (several statements allowed) on the schema through a bare client
    // connection; fails the test on error. For fixtures and checks only.
    void Exec(const std::string& sql) const;
    // First column of the first row as text ("" for none, "NULL" for NULL).
    std::string Scalar(const std::string& sql) const;

  private:
    ServerParams server_;
    std::string schema_;
};

}  // namespace testsupport
