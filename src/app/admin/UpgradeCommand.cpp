// varlokken-admin upgrade: brings an existing database to the current tables in place, then
// the staff's accounts to their rights.
#include "app/admin/AdminDatabase.h"
#include "app/admin/GrantSync.h"
#include "data/schema/Schema.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace schema;

namespace admin {

int RunUpgrade(const AdminOptions& options, AdminIo& io) {
    if (RefuseArguments(options, io)) return kAdminUsage;
    Connection db;
    // An upgrade works on a database that exists; a missing one is an error, not created.
    if (Status connected = ConnectAdminDatabase(options, false, db, io); !connected)
        return AdminFail(io, connected.error().text);
    const schema::SchemaReport report = schema::UpgradeSchema(db);
    PrintSchemaReport(report, io);
    if (!report.ok) return AdminFail(io, "upgrade stoppet: " + report.error);
    io.out << (report.steps.isEmpty()
                   ? "Databasen " + options.database + " var allerede oppdatert.\n"
                   : "Databasen " + options.database + " er oppgradert.\n");
    // The staff's accounts get what their rights give on the tables as they now are.
    const GrantsReport grants = SyncGrants(db, true);
    PrintGrantsReport(grants, true, io);
    if (!grants.ok) return AdminFail(io, "upgrade: rettighetene ble ikke ordnet: " + grants.error);
    return kAdminOk;
}

}  // namespace admin
