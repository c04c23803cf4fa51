/*
 * Writes SQL dumps of the selected database, either the whole of it with views and accounts or a
 * single table or view. Each entry point first reads the schema name and what it will dump,
 * stopping with report.error on the first failure. It then runs the dump through WriteReplacing,
 * which writes to a new file beside the target and commits it only on success. Inside that,
 * InSnapshot reads everything in one snapshot and ends it with a rollback. DumpWriter writes the
 * SQL, Collect copies its counts and error into the BackupReport, and report.ok is set only once
 * the file is committed.
 */
#include "data/tools/Backup.h"

#include <QDateTime>

#include "data/Catalogue.h"
#include "data/tools/DumpWriter.h"
#include "data/tools/ReplacingFile.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sqltools {

namespace {

Result<QString> CurrentSchema(Connection& db) {
    const QueryResult r = db.Query(QStringLiteral("SELECT DATABASE()"));
    if (!r) return r.error();
    // DATABASE() is NULL when no schema is selected; that case becomes an error with code 0
    // instead of an empty schema name.
    if (r.IsNull(0, 0)) return Error{QStringLiteral("ingen database er valgt"), 0, QString()};
    return r.Text(0, 0);
}

// Runs `write` into a replacing file at `path` and commits it when everything went well.
template <typename Write>
void WriteReplacing(const QString& path, BackupReport& report, Write write) {
    // While the file is open, the existing file at path is left as it is; only Commit puts the new
    // one in its place.
    ReplacingFile file(path);
    if (!file.Open()) {
        report.error = QStringLiteral("kan ikke skrive en ny fil ved siden av ") + path +
                       QStringLiteral(": ") + file.Error();
        return;
    }
    // On a failed write, the new file is abandoned and report.error keeps whatever the writer or
    // the snapshot put there; report.ok stays false.
    if (!write(file.Device())) {
        file.Abandon();
        return;
    }
    // If the commit fails, the dump is complete but the target is not replaced, and report.ok
    // stays false.
    if (!file.Commit()) {
        report.error =
            QStringLiteral("kan ikke skrive ") + path + QStringLiteral(": ") + file.Error();
        return;
    }
    report.ok = true;
}

// Every table is read inside one snapshot taken at the start, so rows that belong together
// (an invoice and its lines, a company and its contacts) are all there or all missing.
template <typename Write>
bool InSnapshot(Connection& db, BackupReport& report, Write write) {
    // If the snapshot cannot begin, nothing is read, and the connection's error text becomes the
    // report's error.
    if (!db.BeginSnapshot()) {
        report.error = db.LastError();
        return false;
    }
    const bool ok = write();
    // The rollback's result is ignored, and ok reflects only the dump.
    static_cast<void>(db.Rollback());  // nothing was changed; this ends the snapshot
    return ok;
}

// The counts are copied even after a failure, so a failed report still shows how far the dump got.
// The error is overwritten only when the writer has one.
void Collect(const DumpWriter& writer, BackupReport& report) {
    report.tables = writer.Tables();
    report.rows = writer.Rows();
    report.accounts = writer.Accounts();
    report.skippedAccounts = writer.SkippedAccounts();
    if (!writer.Error().isEmpty()) report.error = writer.Error();
}

}  // namespace

// Returns the catalogue tables present, in catalogue order (indices 0 to kCatalogueUnknown - 1),
// followed by every other base table in name order. Catalogue tables that are absent are appended
// to *missing when missing is not null. For example, if the present tables are extra, users and
// zeta, and users is the only catalogue table found, the result is users, extra, zeta.
Result<QStringList> FullBackupTables(Connection& db, QStringList* missing) {
    const QueryResult r = db.Query(QStringLiteral(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
        " AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"));
    if (!r) return r.error();
    QStringList present;
    for (int i = 0; i < r.RowCount(); ++i) present << r.Text(i, 0);
    QStringList tables;
    for (int i = 0; i < kCatalogueUnknown; ++i) {
        const QString key = CatalogueAt(i).key;
        // removeAll both tests for the name and takes it out of present, so a catalogue table is
        // not listed again among the leftovers.
        if (present.removeAll(key) > 0)
            tables << key;
        else if (missing)
            *missing << key;
    }
    return tables + present;
}

// Returns "VIEW" for a view, an empty string when the current schema has no object of that name,
// and "BASE TABLE" for any other type.
Result<QString> TableKind(Connection& db, const QString& name) {
    const QueryResult r = db.Query(
        QStringLiteral(
            "SELECT TABLE_TYPE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
            " AND TABLE_NAME = ") +
        db.Quote(name));
    if (!r) return r.error();
    return r.Text(0, 0) == QLatin1String("VIEW") ? QStringLiteral("VIEW")
           : r.IsEmpty()                         ? QString()
                                                 : QStringLiteral("BASE TABLE");
}

// Only the tables and views present are dumped. Catalogue tables absent from the server go to
// report.missingTables, and the backup goes ahead without them.
BackupReport WriteFullBackup(Connection& db, const QString& path) {
    BackupReport report;
    const Result<QString> schemaRead = CurrentSchema(db);
    if (!schemaRead) {
        report.error = schemaRead.error().text;
        return report;
    }
    const QString& schema = *schemaRead;
    const Result<QStringList> listed = FullBackupTables(db, &report.missingTables);
    if (!listed) {
        report.error = listed.error().text;
        return report;
    }
    const QStringList& tables = *listed;
    // The views are listed before the snapshot begins, and report.views serves both as the list to
    // write and as part of the result.
    const QueryResult views = db.Query(QStringLiteral(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
        " AND TABLE_TYPE = 'VIEW' ORDER BY TABLE_NAME"));
    if (!views.ok()) {
        report.error = views.error().text;
        return report;
    }
    for (int i = 0; i < views.RowCount(); ++i) report.views << views.Text(i, 0);

    WriteReplacing(path, report, [&](QIODevice& out) {
        return InSnapshot(db, report, [&] {
            DumpWriter writer(db, out);
            const QString comment = QStringLiteral(
                                        "Varlokken SQL: sikkerhetskopi av databasen %1 med "
                                        "brukere\nTjener %2, skrevet %3")
                                        .arg(schema, db.ServerVersion(),
                                             QDateTime::currentDateTime().toString(Qt::ISODate));
            // Steps run in this order: header, database, tables, views, accounts. Each one runs
            // only while every step before it succeeded.
            bool ok = writer.Begin(comment) && writer.WriteDatabase(schema);
            for (const QString& table : tables) ok = ok && writer.WriteTable(table);
            for (const QString& view : report.views) ok = ok && writer.WriteView(view);
            ok = ok && writer.WriteAccounts(schema);
            // End is called even after a failure, and its result is combined into ok after the
            // call, so a failure at End also fails the backup.
            ok = writer.End() && ok;
            // The closing is written only when everything before it succeeded. The full backup
            // passes true here, and the single-table backup passes false.
            ok = ok && writer.WriteClosing(schema, true);
            Collect(writer, report);
            return ok;
        });
    });
    return report;
}

// Unlike the full backup, this one writes no database statement, no accounts and an empty header
// comment.
BackupReport WriteTableBackup(Connection& db, const QString& table, const QString& path) {
    BackupReport report;
    const Result<QString> schemaRead = CurrentSchema(db);
    if (!schemaRead) {
        report.error = schemaRead.error().text;
        return report;
    }
    const QString& schema = *schemaRead;
    const Result<QString> kind = TableKind(db, table);
    if (!kind) {
        report.error = kind.error().text;
        return report;
    }
    // An empty kind means no table or view of that name exists in the selected schema, so no file
    // is created.
    if (kind->isEmpty()) {
        report.error = QStringLiteral("tabellen %1 finnes ikke").arg(table);
        return report;
    }
    WriteReplacing(path, report, [&](QIODevice& out) {
        return InSnapshot(db, report, [&] {
            DumpWriter writer(db, out);
            bool ok = writer.Begin(QString());
            // The name goes into report.views only when the view was written, so a failed dump
            // lists no view.
            if (*kind == QLatin1String("VIEW")) {
                ok = ok && writer.WriteView(table);
                if (ok) report.views << table;
            } else {
                ok = ok && writer.WriteTable(table);
            }
            ok = writer.End() && ok;
            ok = ok && writer.WriteClosing(schema, false);
            Collect(writer, report);
            return ok;
        });
    });
    return report;
}

}  // namespace sqltools
