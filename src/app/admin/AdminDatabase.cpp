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
        if (list.front().kind != ServerAddress::Kind::Local) {
            ConnectParams params = named;
            SetServers(list, params);
            return params;
        }
    }
    if (!named.server.isEmpty() || !named.socket.isEmpty() || named.port != 0) return named;
    LocalServer server(LocalServer::FolderForTools(QDir::currentPath()),
                       [&io](const QString& text) {
                           io.err << text << '\n';
                           io.err.flush();
                       });
    if (Status started = server.Start(); !started) {
        Error error = started.error();
        error.text = "lokal databaseserver: " + error.text;
        return error;
    }
    const QString user = named.user.isEmpty() ? LocalServer::OsUser() : named.user;
    return server.Params(user, named.password, QString());
}

Status ConnectAdminDatabase(const AdminOptions& options, bool createWhenMissing, Connection& db,
                            AdminIo& io) {
    Result<ConnectParams> server = AdminServer(options, io);
    if (!server) return server.error();
    ConnectParams& params = *server;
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
    return db.Connect(params);
}

void PrintSchemaReport(const schema::SchemaReport& report, AdminIo& io) {
    for (const QString& step : report.steps) io.out << step << '\n';
    for (const QString& note : report.notes) io.out << "merk: " << note << '\n';
    io.out.flush();
}

bool RefuseArguments(const AdminOptions& options, AdminIo& io) {
    if (options.arguments.isEmpty()) return false;
    AdminFail(io, options.command + " tar ingen argumenter: " + options.arguments.join(' '));
    return true;
}

}  // namespace admin
