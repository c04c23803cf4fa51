#pragma once
// The connection parameters that reach a test's own schema through the server's socket. On a
// test cluster each call names the next node, so a test's connections are spread over them.
#include <QString>

#include "TestDatabase.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace testsupport {

inline ConnectParams SchemaParams(const TestDatabase& db) {
    ConnectParams p;
    p.socket = QString::fromStdString(TestServer().socket);
    p.user = QString::fromStdString(db.server().user);
    p.password = QString::fromStdString(db.server().password);
    p.database = QString::fromStdString(db.schema());
    return p;
}

// `p` on the server `c` is connected to: a session is killed from its own server (on the
// test cluster each node has its own sessions).
inline ConnectParams SameServerAs(ConnectParams p, const Connection& c) {
    p.socket = c.CurrentServer();
    return p;
}

}  // namespace testsupport
