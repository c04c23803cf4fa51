// varlokken-admin backup: the whole database, or one table, as an SQL script.
#include "app/admin/AdminDatabase.h"
#include "app/admin/AdminFileArgs.h"
#include "data/tools/Backup.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace sqltools;

namespace admin {

// Usage problems return kAdminUsage after their message, and a failed connection or backup returns
// what AdminFail returns. Only a written backup gives kAdminOk.
int RunBackup(const AdminOptions& options, AdminIo& io) {
    const Result<QMap<QString, QString>> parsed =
        ParseSubcommandOptions(options.arguments, {"file", "table"});
    if (!parsed) {
        AdminFail(io, "backup: " + parsed.error().text);
        return kAdminUsage;
    }
    const QMap<QString, QString>& args = *parsed;
    if (!args.contains("file")) {
        AdminFail(io, "backup: --file <fil> mangler");
        return kAdminUsage;
    }
    Connection db;
    // Passing false means a database the server lacks is not created; the message then tells what
    // to run.
    if (Status connected = ConnectAdminDatabase(options, false, db, io); !connected)
        return AdminFail(io, connected.error().text);
    const QString path = args.value("file");
    const bool single = args.contains("table");
    const sqltools::BackupReport report =
        single ? sqltools::WriteTableBackup(db, args.value("table"), path)
               : sqltools::WriteFullBackup(db, path);
    // The notes are written before report.ok is checked, so they appear for a failed backup too.
    for (const QString& table : report.missingTables)
        io.out << "merk: tabellen " << table << " finnes ikke\n";
    for (const QString& account : report.skippedAccounts)
        io.out << "merk: brukerkontoen " << account << " kunne ikke leses og er ikke med\n";
    if (!report.ok) return AdminFail(io, "backup ble ikke laget (" + path + "): " + report.error);
    io.out << "Sikkerhetskopi skrevet: " << path << " (" << report.tables << " tabeller, "
           << report.rows << " rader";
    // Views and user accounts are counted only for the full backup, not for a single table.
    if (!single)
        io.out << ", " << report.views.size() << " visninger, " << report.accounts.size()
               << " brukere";
    io.out << ")\n";
    return kAdminOk;
}

}  // namespace admin
