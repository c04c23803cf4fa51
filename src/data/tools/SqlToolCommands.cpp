/*
 * Carries out the database commands of the tools menu with no window of their own. Running SQL
 * from a file either restores one of the program's backups (RestoreBackupFile, with AcceptRestore
 * asking the user for an older backup or one of another database) or runs the file as a script.
 * The two backup commands write to the backup folder and report through ReportBackup, which logs
 * warnings and counts and shows failures. User input, logging and messages go through the
 * context's log and prompter helpers.
 */
#include "data/tools/SqlToolCommands.h"

#include <QFileInfo>

#include "data/DataModule.h"
#include "data/tools/Backup.h"
#include "data/tools/BackupRestore.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sqltools {

namespace {

// Config key in the standard section holding the last table name given to the table backup.
const QString kLastTableKey = QStringLiteral("Last_Backup_Table");

// The log lines of a backup, and its failure on screen.
bool ReportBackup(const sqltools::BackupReport& report, const QString& path, bool hadFile) {
    // Tables and accounts left out are logged as warnings even when the backup as a whole
    // succeeded.
    Log& log = Ctx().log();
    for (const QString& table : report.missingTables)
        log.WriteLog(
            QStringLiteral("ADVARSEL: tabellen %1 finnes ikke i databasen og er ikke med i %2")
                .arg(table, path));
    for (const QString& account : report.skippedAccounts)
        log.WriteLog(
            QStringLiteral("ADVARSEL: brukerkontoen %1 kunne ikke leses og er ikke med i %2")
                .arg(account, path));
    if (report.ok) {
        log.WriteLog(
            QStringLiteral("Sikkerhetskopi skrevet: %1 (%2 tabeller, %3 rader, %4 brukere)")
                .arg(path)
                .arg(report.tables)
                .arg(report.rows)
                .arg(report.accounts.size()));
        return true;
    }
    log.WriteLog(
        QStringLiteral("FEIL: sikkerhetskopien %1 ble ikke laget: %2").arg(path, report.error));
    QString text =
        QStringLiteral("Sikkerhetskopien %1 ble ikke laget:\n%2").arg(path, report.error);
    // Whether a file was there before is checked by the caller ahead of writing, so the message
    // can say the old backup survived.
    if (hadFile) text += QStringLiteral("\n\nDen forrige sikkerhetskopien i filen er uendret.");
    ReportError(text);
    return false;
}

// A table name that can be used as a file name in the backup folder.
bool IsPlainFileName(const QString& name) {
    // Rejecting ".", "..", both slash kinds and NUL keeps "<folder><name>.sql" inside the backup
    // folder; "../x" or "a/b" never reaches the database lookup.
    return name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

// Whether the user wants the checked backup restored into `target`.
bool AcceptRestore(const sqltools::BackupFileCheck& check, const QString& path,
                   const QString& target) {
    // A backup judged Older goes ahead only on an explicit yes; the dialog defaults to no.
    if (check.verdict == sqltools::BackupFileCheck::Verdict::Older &&
        !AskYesNo(
            QStringLiteral("%1 er en %2.\nOm filen er avkuttet mellom to setninger, kan det "
                           "ikke oppdages.\n\nVil du gjenopprette den i databasen %3 likevel?")
                .arg(path, check.Summary(), target),
            false))
        return false;
    // Only a whole-database backup that names another schema asks again; a table backup, or one
    // with no schema recorded, goes on without asking.
    if (check.wholeDatabase && !check.schema.isEmpty() && check.schema != target)
        return AskYesNo(QStringLiteral("Sikkerhetskopien %1 er av databasen %2.\n\nVil du "
                                       "gjenopprette den i databasen %3?")
                            .arg(path, check.schema, target),
                        false);
    return true;
}

// A backup restored into the program's own database, all or nothing.
bool RestoreBackupFile(const QString& path, const ToolProgress& progress) {
    DataModule& dm = DM();
    Log& log = Ctx().log();
    const QString target = dm.SchemaName();
    // A result still being read on the program's session would hold the swap back.
    static_cast<void>(dm.connection().Query(QStringLiteral("SELECT 1")));
    sqltools::RestoreOptions options;
    options.target = target;
    options.accept = [&](const sqltools::BackupFileCheck& check) {
        return AcceptRestore(check, path, target);
    };
    options.progress = progress;
    log.WriteLog(QStringLiteral("Gjenoppretter %1 til databasen %2").arg(path, target));
    const sqltools::RestoreReport report =
        sqltools::RestoreBackup(dm.connection().Params(), path, options);
    // A cancel only writes its text to the log; no error dialog is shown.
    if (report.cancelled) {
        log.WriteLog(report.error);
        return false;
    }
    if (!report.ok) {
        log.WriteLog(QStringLiteral("FEIL: gjenopprettingen fra %1: %2").arg(path, report.error));
        ShowError(QStringLiteral("Sikkerhetskopien %1 ble ikke gjenopprettet:\n%2")
                      .arg(path, report.error));
        return false;
    }
    log.WriteLog(QStringLiteral("Gjenopprettet fra %1 til databasen %2: %3 tabeller, %4 rader")
                     .arg(path, target)
                     .arg(report.tables)
                     .arg(report.rows));
    for (const QString& note : report.notes) log.WriteLog(QStringLiteral("ADVARSEL: ") + note);
    // Notes do not make the restore fail: the tables are in, and the user is told what was left
    // out.
    if (!report.notes.isEmpty())
        ShowMessage(QStringLiteral("ADVARSEL"),
                    QStringLiteral("Tabellene er gjenopprettet, men dette kom ikke med:\n") +
                        report.notes.join(QLatin1Char('\n')));
    return true;
}

}  // namespace

QString BackupFolder() { return Ctx().config().sevrantepath(QStringLiteral("backup")); }

bool RunSqlCommand() {
    const QString sql = AskInput(QStringLiteral("Utfør SQL:"), QString());
    // Input of only blanks counts as no command.
    if (sql.trimmed().isEmpty()) return false;
    DataModule& dm = DM();
    if (dm.ExecSql(sql)) return true;
    ReportError(QStringLiteral("SQL-setningen ble ikke utført:\n") + dm.LastSqlError());
    return false;
}

bool RunSqlFileCommand(const ToolProgress& progress) {
    const QString path = ChooseOpenFile(QStringLiteral("Kjør SQL fra fil"), BackupFolder(),
                                        QStringLiteral("SQL (*.sql);;Alle filer (*.*)"));
    if (path.isEmpty()) return false;
    BusyCursor busy;
    // A file that looks like a backup is always restored, never run statement by statement.
    if (sqltools::LooksLikeBackup(path)) return RestoreBackupFile(path, progress);
    DataModule& dm = DM();
    if (dm.RunSqlScript(path)) return true;
    ReportError(QStringLiteral("SQL-skriptet %1 stoppet med en feil:\n%2\n\n"
                               "Setningene før feilen er utført.")
                    .arg(path, dm.LastSqlError()));
    return false;
}

bool BackupAllCommand() {
    BusyCursor busy;
    // The whole-database backup always goes to the same file name, replacing the previous one.
    const QString path = BackupFolder() + QStringLiteral("backup.sql");
    // Checked before the write, because afterwards the file exists either way.
    const bool hadFile = QFileInfo::exists(path);
    Ctx().log().WriteLog(QStringLiteral("Sikkerhetskopi av alle tabeller til ") + path);
    return ReportBackup(sqltools::WriteFullBackup(DM().connection(), path), path, hadFile);
}

bool BackupTableCommand() {
    ConfigStore& config = Ctx().config();
    const QString last = config.ReadKey(ConfigStore::StandardSection, kLastTableKey);
    const QString name = AskInput(QStringLiteral("Tabellnavn"), last).trimmed();
    if (name.isEmpty()) return false;
    // The name is remembered before it is checked, so a mistyped name is offered again next time.
    config.WriteKey(ConfigStore::StandardSection, kLastTableKey, name);

    BusyCursor busy;
    DataModule& dm = DM();
    // A name unusable as a file name gets an empty kind and is then reported like a table that
    // does not exist.
    const Result<QString> kind =
        IsPlainFileName(name) ? sqltools::TableKind(dm.connection(), name) : QString();
    // A failed lookup shows the server's error text.
    if (!kind) {
        const QString error = kind.error().text;
        Ctx().log().WriteLog(
            QStringLiteral("FEIL: sikkerhetskopi av tabellen %1: %2").arg(name, error));
        ShowError(
            QStringLiteral("Sikkerhetskopien av tabellen %1 ble ikke laget:\n%2").arg(name, error));
        return false;
    }
    // An empty kind means the database has no table or view of that name, and no file is written.
    if (kind->isEmpty()) {
        Ctx().log().WriteLog(
            QStringLiteral("FEIL: sikkerhetskopi: tabellen %1 finnes ikke").arg(name));
        ShowError(
            QStringLiteral("Tabellen %1 finnes ikke i databasen %2.").arg(name, dm.SchemaName()));
        return false;
    }
    const QString path = BackupFolder() + name + QStringLiteral(".sql");
    const bool hadFile = QFileInfo::exists(path);
    Ctx().log().WriteLog(QStringLiteral("Sikkerhetskopi av tabellen %1 til %2").arg(name, path));
    return ReportBackup(sqltools::WriteTableBackup(dm.connection(), name, path), path, hadFile);
}

}  // namespace sqltools
