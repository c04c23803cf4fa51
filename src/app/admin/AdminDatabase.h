#pragma once

#include <QString>

#include "app/admin/AdminCommand.h"

namespace db {
class Connection;
}
namespace schema {
struct SchemaReport;
}

namespace admin {

// The server the tool works on: the one named by --server, --port or --socket, else the
// workstation's local server, as the program uses it: started when it is not running (each
// step said on err) and reached through its socket as the OS user unless --user names
// another. Fails when the local server cannot start.
frame::Result<db::ConnectParams> AdminServer(const AdminOptions& options, AdminIo& io);

// Connects to the database the options name on that server; with createWhenMissing the
// database is created first (CREATE DATABASE IF NOT EXISTS). Without it, a database the
// server does not have is told in Norwegian with what to run; other Errors are the server's.
frame::Status ConnectAdminDatabase(const AdminOptions& options, bool createWhenMissing,
                                   db::Connection& db, AdminIo& io);

// Connects as the program's log-on does: a database the server does not have is created, and
// a database without tables gets every table; each of the two steps is said on out.
frame::Status ConnectCreatingAdminDatabase(const AdminOptions& options, db::Connection& db,
                                           AdminIo& io);

// The steps on out, the notes as "merk: ..." lines.
void PrintSchemaReport(const schema::SchemaReport& report, AdminIo& io);

// Subcommands without arguments of their own refuse any: a usage failure.
bool RefuseArguments(const AdminOptions& options, AdminIo& io);

}  // namespace admin
