// varlokken-admin grants: the staff's accounts compared with, or brought to, their rights.
#include "app/admin/AdminDatabase.h"
#include "app/admin/AdminFileArgs.h"
#include "app/admin/GrantSync.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace admin {

int RunGrants(const AdminOptions& options, AdminIo& io) {
    const Result<QMap<QString, QString>> parsed =
        ParseSubcommandOptions(options.arguments, {}, {"sync", "check"});
    if (!parsed) {
        AdminFail(io, "grants: " + parsed.error().text);
        return kAdminUsage;
    }
    const bool sync = parsed->contains("sync");
    if (sync == parsed->contains("check")) {
        AdminFail(io, "grants: gi enten --sync eller --check");
        return kAdminUsage;
    }
    Connection db;
    if (Status connected = ConnectAdminDatabase(options, false, db, io); !connected)
        return AdminFail(io, connected.error().text);
    const GrantsReport report = SyncGrants(db, sync);
    PrintGrantsReport(report, sync, io);
    if (!report.ok) return AdminFail(io, "grants: " + report.error);
    // --check fails when any account differs, so scripts can tell.
    return report.differing > 0 && !sync ? kAdminFailed : kAdminOk;
}

}  // namespace admin
