// varlokken-admin verify-backup: is a backup file whole, and does it restore?
#include "app/admin/AdminDatabase.h"
#include "app/admin/AdminFileArgs.h"
#include "data/tools/BackupFileCheck.h"
#include "data/tools/BackupRestore.h"
#include "data/tools/DumpWriter.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace sqltools;

namespace admin {

namespace {

using sqltools::DumpWriter;

// Returns the second column of the first row, the checksum beside the table name. A failed query
// or an empty result gives an empty string.
QString ChecksumOf(Connection& db, const QString& schema, const QString& table) {
    const QueryResult r = db.Query("CHECKSUM TABLE " + DumpWriter::QuoteName(schema) + '.' +
                                   DumpWriter::QuoteName(table));
    return r.ok() && !r.IsEmpty() ? r.Text(0, 1) : QString();
}

// The schema name is quoted through the connection before it goes into the SQL.
bool SchemaExists(Connection& db, const QString& schema) {
    return db.Query("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = " +
                    db.Quote(schema))
               .Scalar() == "1";
}

// Every table of the restored copy: its rows against the file's, and its CHECKSUM TABLE
// against the database the backup came from when that is on this server.
bool CompareRestored(Connection& db, const QString& scratch, const sqltools::BackupFileCheck& check,
                     AdminIo& io) {
    // source is false when the file names no schema, or that schema is absent on this server; then
    // only row counts are compared.
    const bool source = !check.schema.isEmpty() && SchemaExists(db, check.schema);
    bool ok = true;
    int differing = 0;
    for (const sqltools::TableRows& t : check.tables) {
        const qint64 rows = db.Query("SELECT COUNT(*) FROM " + DumpWriter::QuoteName(scratch) +
                                     '.' + DumpWriter::QuoteName(t.table))
                                .Scalar()
                                .toLongLong();
        const QString sum = ChecksumOf(db, scratch, t.table);
        io.out << "  " << t.table << ": " << rows << " rader";
        // Only a row count that differs from the file's makes the result false. A checksum that
        // differs from the source database is counted for the note below, but never fails the
        // check.
        if (rows != t.rows) {
            io.out << ", men filen har " << t.rows;
            ok = false;
        }
        io.out << ", CHECKSUM " << sum;
        if (source) {
            const bool same = ChecksumOf(db, check.schema, t.table) == sum;
            io.out << (same ? " (lik " : " (ulik ") << check.schema << ')';
            if (!same) ++differing;
        }
        io.out << '\n';
    }
    if (differing > 0)
        io.out << "merk: " << differing << " tabeller er ulike i databasen " << check.schema
               << " nå; de er endret etter sikkerhetskopien eller kommer ikke likt tilbake\n";
    return ok;
}

}  // namespace

// Without --restore-test only the file itself is checked and its per-table row counts listed. With
// it, the backup is restored into a scratch database that CompareRestored inspects.
int RunVerifyBackup(const AdminOptions& options, AdminIo& io) {
    const Result<QMap<QString, QString>> parsed =
        ParseSubcommandOptions(options.arguments, {"file"}, {"restore-test"});
    if (!parsed) {
        AdminFail(io, "verify-backup: " + parsed.error().text);
        return kAdminUsage;
    }
    const QMap<QString, QString>& args = *parsed;
    if (!args.contains("file")) {
        AdminFail(io, "verify-backup: --file <fil> mangler");
        return kAdminUsage;
    }
    const QString path = args.value("file");
    const sqltools::BackupFileCheck check = sqltools::CheckBackupFile(path);
    // A file can be restorable without being Whole; it is then summarised with the note about
    // truncation instead of the hash line.
    if (!check.Restorable()) return AdminFail(io, "verify-backup: " + path + ": " + check.problem);
    io.out << path << ": " << check.Summary();
    if (check.verdict == sqltools::BackupFileCheck::Verdict::Whole)
        io.out << "; SHA-256 og radtall stemmer\n";
    else
        io.out << "\nmerk: uten avslutning kan avkutting midt mellom to setninger ikke oppdages\n";
    if (!args.contains("restore-test")) {
        for (const sqltools::TableRows& t : check.tables)
            io.out << "  " << t.table << ": " << t.rows << " rader\n";
        return kAdminOk;
    }

    io.out << "Prøvegjenoppretting i en kladdedatabase:\n";
    io.out.flush();
    sqltools::RestoreOptions restore;
    restore.testOnly = true;
    // The restore test targets the schema named in the file, or options.database when the file
    // names none.
    restore.target = check.schema.isEmpty() ? options.database : check.schema;
    bool same = true;
    // same is captured by reference and stays true if RestoreBackup never calls inspect.
    restore.inspect = [&](Connection& db, const QString& scratch) {
        same = CompareRestored(db, scratch, check, io);
    };
    const Result<ConnectParams> server = AdminServer(options, io);
    if (!server) return AdminFail(io, "verify-backup: " + server.error().text);
    const sqltools::RestoreReport report = sqltools::RestoreBackup(*server, path, restore);
    if (!report.ok)
        return AdminFail(io, "verify-backup: prøvegjenopprettingen feilet: " + report.error);
    // Checked only after the restore itself succeeded, so a failed restore is reported as that
    // failure rather than as a row mismatch.
    if (!same)
        return AdminFail(io, "verify-backup: den gjenopprettede kopien har ikke filens radtall");
    io.out << "Prøvegjenopprettingen stemmer: " << report.tables << " tabeller, " << report.rows
           << " rader.\n";
    return kAdminOk;
}

}  // namespace admin
