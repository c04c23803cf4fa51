// Backups of the large company: the program's backup (one snapshot, closing comment with
// SHA-256) against the stock dump tool's --single-transaction dump of the same database;
// the program's restore (check, load into a scratch database, one RENAME TABLE) against the
// stock client running the stock dump; and verify-backup against the backup's own time.
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "BenchData.h"
#include "BenchSupport.h"
#include "data/tools/Backup.h"
#include "data/tools/BackupFileCheck.h"
#include "data/tools/BackupRestore.h"

using namespace frame;
using namespace db;
using namespace sqltools;

namespace {

QStringList ClientArguments(const ConnectParams& p) {
    return {"--socket=" + p.socket, "--user=" + p.user, "--password=" + p.password};
}

// Runs a stock tool with its input or output in a file; exits on failure.
void RunTool(const QString& program, const QStringList& arguments, const QString& in,
             const QString& out) {
    QProcess p;
    if (!in.isEmpty()) p.setStandardInputFile(in);
    if (!out.isEmpty()) p.setStandardOutputFile(out);
    p.start(program, arguments);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s: %s\n", program.toUtf8().constData(),
                     p.readAllStandardError().constData());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Connection db;
    bench::ConnectOrExit(db);
    if (!bench::EnsureBenchData(db)) return 1;
    const ConnectParams params = bench::ServerParams();
    QTemporaryDir dir;
    const QString ours = dir.filePath("backup.sql");
    const QString stock = dir.filePath("stock.sql");

    const double backup = bench::BestOf(2, [&] {
        const sqltools::BackupReport r = sqltools::WriteFullBackup(db, ours);
        if (!r.ok) {
            std::fprintf(stderr, "backup: %s\n", r.error.toUtf8().constData());
            std::exit(1);
        }
    });
    const double dump = bench::BestOf(2, [&] {
        RunTool("mariadb-dump",
                ClientArguments(params) << "--single-transaction" << params.database, {}, stock);
    });
    std::printf("backup file %.1f MB, stock dump %.1f MB\n", QFileInfo(ours).size() / 1e6,
                QFileInfo(stock).size() / 1e6);
    bench::ReportAgainst("backup (one snapshot, SHA-256)", backup,
                         "mariadb-dump --single-transaction", dump, "s", 1.2);

    const double verify = bench::BestOf(3, [&] {
        const sqltools::BackupFileCheck c = sqltools::CheckBackupFile(ours);
        if (c.verdict != sqltools::BackupFileCheck::Verdict::Whole) {
            std::fprintf(stderr, "verify: %s\n", c.problem.toUtf8().constData());
            std::exit(1);
        }
    });
    bench::ReportAgainst("verify-backup", verify, "the backup itself", backup, "s", 0.5);

    // Both restores into databases of their own beside the benchmark schema.
    const QString target = QStringLiteral("varlokken_bench_restore");
    const QString stockTarget = QStringLiteral("varlokken_bench_restore_stock");
    const double restore = bench::Seconds([&] {
        sqltools::RestoreOptions options;
        options.target = target;
        const sqltools::RestoreReport r = sqltools::RestoreBackup(params, ours, options);
        if (!r.ok) {
            std::fprintf(stderr, "restore: %s\n", r.error.toUtf8().constData());
            std::exit(1);
        }
    });
    bench::Check(db.Exec("DROP DATABASE IF EXISTS " + Connection::QuoteIdentifier(stockTarget) +
                         "; CREATE DATABASE " + Connection::QuoteIdentifier(stockTarget)));
    const double client = bench::Seconds(
        [&] { RunTool("mariadb", ClientArguments(params) << stockTarget, stock, {}); });
    bench::ReportAgainst("restore (check, scratch database, one RENAME)", restore,
                         "mariadb < the stock dump", client, "s", 1.3);
    bench::Check(db.Exec("DROP DATABASE IF EXISTS " + Connection::QuoteIdentifier(target) +
                         "; DROP DATABASE IF EXISTS " + Connection::QuoteIdentifier(stockTarget)));
    return 0;
}
