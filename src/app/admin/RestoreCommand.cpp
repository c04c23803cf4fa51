// varlokken-admin restore: a backup restored all or nothing, into the database named.
#include "app/admin/AdminDatabase.h"
#include "app/admin/AdminFileArgs.h"
#include "data/tools/BackupRestore.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace sqltools;

namespace admin {

// A parse error or a missing --file returns kAdminUsage; server and restore failures return
// AdminFail's result.
int RunRestore(const AdminOptions& options, AdminIo& io) {
    const Result<QMap<QString, QString>> parsed =
        ParseSubcommandOptions(options.arguments, {"file"});
    if (!parsed) {
        AdminFail(io, "restore: " + parsed.error().text);
        return kAdminUsage;
    }
    const QMap<QString, QString>& args = *parsed;
    if (!args.contains("file")) {
        AdminFail(io, "restore: --file <fil> mangler");
        return kAdminUsage;
    }
    const QString path = args.value("file");
    sqltools::RestoreOptions restore;
    // --database names the target; without it the backup goes back where it came from.
    if (options.databaseGiven) restore.target = options.database;
    // The fallback target is always options.database, whether or not --database was given.
    restore.fallbackTarget = options.database;
    // This callback never refuses a file. An Older verdict prints a note first and is restored
    // anyway; every other verdict passes without a word. The flush puts the note on screen before
    // the restore runs.
    restore.accept = [&](const sqltools::BackupFileCheck& check) {
        if (check.verdict != sqltools::BackupFileCheck::Verdict::Older) return true;
        io.out << "merk: " << path << " er en " << check.Summary()
               << "; den kan ikke kontrolleres for avkutting eller endringer, men gjenopprettes\n";
        io.out.flush();
        return true;
    };
    const Result<ConnectParams> server = AdminServer(options, io);
    if (!server) return AdminFail(io, "restore: " + server.error().text);
    const sqltools::RestoreReport report = sqltools::RestoreBackup(*server, path, restore);
    if (!report.ok) return AdminFail(io, "restore: " + report.error);
    // The report's notes come before the totals line.
    for (const QString& note : report.notes) io.out << "merk: " << note << '\n';
    io.out << "Gjenopprettet fra " << path << " til databasen " << report.target << ": "
           << report.tables << " tabeller, " << report.rows << " rader\n";
    return kAdminOk;
}

}  // namespace admin
