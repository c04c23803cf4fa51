// varlokken-admin init: creates the database when missing and every missing table.
#include "app/admin/AdminDatabase.h"
#include "data/schema/Schema.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace schema;

namespace admin {

int RunInit(const AdminOptions& options, AdminIo& io) {
    // Any extra argument is a usage error, caught before connecting.
    if (RefuseArguments(options, io)) return kAdminUsage;
    Connection db;
    if (Status connected = ConnectAdminDatabase(options, true, db, io); !connected)
        return AdminFail(io, connected.error().text);
    const schema::SchemaReport report = schema::CreateSchema(db);
    // Printed before `ok` is checked, so the steps taken before a stop are listed along with the
    // error.
    PrintSchemaReport(report, io);
    if (!report.ok) return AdminFail(io, "init stoppet: " + report.error);
    io.out << "Databasen " << options.database << " er klar.\n";
    return kAdminOk;
}

}  // namespace admin
