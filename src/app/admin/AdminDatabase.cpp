/*
 * Finds the database server the tool talks to and connects to it, creating the database or its
 * tables when a caller asks for that. AdminServer picks the server: a list of several, the one the
 * options name, or else a local server it starts. ConnectAdminDatabase turns a missing database
 * into a message about how to create it, while ConnectCreatingAdminDatabase creates the database
 * and, when it holds no tables, the schema. The last helpers print a schema report and reject
 * stray arguments.
 */
#include "app/admin/AdminDatabase.h"

#include <QDir>

#include "app/logon/LocalServer.h"
#include "app/logon/ServerAddress.h"
#include "data/schema/Schema.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace logon;

namespace admin {

Result<ConnectParams> AdminServer(const AdminOptions& options, AdminIo& io) {
    const ConnectParams& named = options.server;
    // "--server node1,node2:3307,/run/mysqld/mysqld.sock": the first that answers.
    if (named.server.contains(QLatin1Char(','))) {
        const std::vector<ServerAddress> list = ParseServerList(named.server);
        // A list whose first entry is local falls through and, since server is not empty, is
        // returned unchanged at the next check.
        if (list.front().kind != ServerAddress::Kind::Local) {
            ConnectParams params = named;
            SetServers(list, params);
            return params;
        }
    }
    // Port 0 means no port was given; any server, socket or port given uses the options as they
    // are.
    if (!named.server.isEmpty() || !named.socket.isEmpty() || named.port != 0) return named;
    // Reached only when nothing names a server: a local server is started from the tools folder
    // under the working directory, and its progress goes to err.
    LocalServer server(LocalServer::FolderForTools(QDir::currentPath()),
                       [&io](const QString& text) {
                           io.err << text << '\n';
                           io.err.flush();
                       });
    if (Status started = server.Start(); !started) {
        Error error = started.error();
        // The prefix tells a failure of the local server apart from a failure of the connection.
        error.text = "lokal databaseserver: " + error.text;
        return error;
    }
    // Without --user the operating-system user logs on.
    const QString user = named.user.isEmpty() ? LocalServer::OsUser() : named.user;
    return server.Params(user, named.password, QString());
}

namespace {

constexpr unsigned kUnknownDatabase = 1049;  // ER_BAD_DB_ERROR

QString ServerName(const ConnectParams& params) {
    return params.server.isEmpty() ? QStringLiteral("localhost") : params.server;
}

// params is taken by value, so clearing database does not change the caller's copy; the connection
// must not name the database it is about to create.
Status CreateDatabase(Connection& db, ConnectParams params, const QString& database) {
    params.database.clear();
    if (Status connected = db.Connect(params); !connected) return connected;
    Status created =
        db.Exec("CREATE DATABASE IF NOT EXISTS " + Connection::QuoteIdentifier(database) +
                " CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
    // Disconnects whether or not the CREATE succeeded, and returns that statement's status.
    db.Disconnect();
    return created;
}

}  // namespace

Status ConnectAdminDatabase(const AdminOptions& options, bool createWhenMissing, Connection& db,
                            AdminIo& io) {
    Result<ConnectParams> server = AdminServer(options, io);
    if (!server) return server.error();
    ConnectParams& params = *server;
    // Connects without a database, creates it if absent, then disconnects; a failure on the way is
    // returned at once.
    if (createWhenMissing) {
        params.database.clear();
        if (Status connected = db.Connect(params); !connected) return connected;
        if (Status created =
                db.Exec("CREATE DATABASE IF NOT EXISTS " +
                        Connection::QuoteIdentifier(options.database) + " CHARACTER SET utf8mb4");
            !created)
            return created;
        db.Disconnect();
    }
    // Connect again with the database named, so a reconnect after a loss comes back to it.
    params.database = options.database;
    Status connected = db.Connect(params);
    // Only the unknown-database error is reworded, naming the database and server; every other
    // failure is returned as it is.
    if (!connected && connected.error().number == kUnknownDatabase)
        return Error{QStringLiteral("databasen %1 finnes ikke på databaseserveren %2: opprett den "
                                    "med «varlokken-admin init» (tom) eller «varlokken-admin "
                                    "demo» (med demodata), med de samme valgene")
                         .arg(options.database, ServerName(params)),
                     kUnknownDatabase, QString()};
    return connected;
}

Status ConnectCreatingAdminDatabase(const AdminOptions& options, Connection& db, AdminIo& io) {
    Result<ConnectParams> server = AdminServer(options, io);
    if (!server) return server.error();
    ConnectParams& params = *server;
    params.database = options.database;
    if (Status connected = db.Connect(params); !connected) {
        // Any failure other than a missing database ends here; a missing one is created, announced
        // on out and connected to again.
        if (connected.error().number != kUnknownDatabase) return connected;
        if (Status created = CreateDatabase(db, params, options.database); !created)
            return Error{
                "kan ikke opprette databasen " + options.database + ": " + created.error().text,
                created.error().number, QString()};
        io.out << "Databasen " << options.database << " er opprettet på " << ServerName(params)
               << ".\n";
        if (Status again = db.Connect(params); !again) return again;
    }
    // Counts the tables of the database just connected to; the count comes back as text, so it is
    // compared with "0".
    const QueryResult tables =
        db.Query("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()");
    if (!tables.ok()) return tables.error();
    // A database with any table at all is left as it is; only an empty one gets the schema.
    if (tables.Scalar() != "0") return {};
    const SchemaReport report = CreateSchema(db);
    if (!report.ok)
        return Error{
            "kan ikke opprette tabellene i databasen " + options.database + ": " + report.error, 0,
            QString()};
    io.out << "Tabellene i databasen " << options.database << " er opprettet.\n";
    io.out.flush();
    return {};
}

void PrintSchemaReport(const schema::SchemaReport& report, AdminIo& io) {
    // Steps first, then notes, each marked "merk: ".
    for (const QString& step : report.steps) io.out << step << '\n';
    for (const QString& note : report.notes) io.out << "merk: " << note << '\n';
    io.out.flush();
}

bool RefuseArguments(const AdminOptions& options, AdminIo& io) {
    // Returns true once the failure is written to err; the AdminFail status is discarded, so the
    // caller must return its own.
    if (options.arguments.isEmpty()) return false;
    AdminFail(io, options.command + " tar ingen argumenter: " + options.arguments.join(' '));
    return true;
}

}  // namespace admin
