#include "app/admin/AdminDatabase.h"

#include <QDir>

#include "app/logon/LocalServer.h"
#include "data/schema/Schema.h"
#include "db/Connection.h"

bool AdminServer(const AdminOptions& options, AdminIo& io, ConnectParams* params, QString* error) {
    const ConnectParams& named = options.server;
    *params = named;
    if (!named.server.isEmpty() || !named.socket.isEmpty() || named.port != 0) return true;
    LocalServer server(LocalServer::FolderForTools(QDir::currentPath()),
                       [&io](const QString& text) {
                           io.err << text << '\n';
                           io.err.flush();
                       });
    if (!server.Start(error)) {
        *error = "lokal databaseserver: " + *error;
        return false;
    }
    const QString user = named.user.isEmpty() ? LocalServer::OsUser() : named.user;
    *params = server.Params(user, named.password, QString());
    return true;
}

bool ConnectAdminDatabase(const AdminOptions& options, bool createWhenMissing, Connection& db,
                          AdminIo& io, QString* error) {
    ConnectParams params;
    if (!AdminServer(options, io, &params, error)) return false;
    if (createWhenMissing) {
        params.database.clear();
        if (!db.Connect(params) ||
            !db.Exec("CREATE DATABASE IF NOT EXISTS " +
                     Connection::QuoteIdentifier(options.database) + " CHARACTER SET utf8mb4")) {
            *error = db.LastError();
            return false;
        }
        db.Disconnect();
    }
    // Connect again with the database named, so a reconnect after a loss comes back to it.
    params.database = options.database;
    if (!db.Connect(params)) {
        *error = db.LastError();
        return false;
    }
    return true;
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
