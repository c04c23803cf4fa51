// From "Logg på" to the main window shown, on the large company: the connect sequence as
// the administrator (no users row, so every table opens), then the main window's show
// sequence, offscreen. Against the bare client library reading the rows the log-on read
// (each dataset's opening statement, the lookups and the user's row). Resident memory after
// the log-on.
#include <mysql.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchData.h"
#include "BenchSupport.h"
#include "SilentPrompter.h"
#include "app/logon/ConnectSequence.h"
#include "app/ui/MainWindow.h"
#include "data/Catalogue.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace logon;
using namespace app_ui;

namespace {

// The request "Logg på" makes for the benchmark server.
LogonRequest RequestFor(const ConnectParams& p) {
    LogonRequest r;
    r.userName = p.user;
    r.password = p.password;
    r.database = p.database;
    // A socket, when given, becomes the server name; otherwise it is host:port, with 3306 when no
    // port is set, e.g. server:3306.
    r.serverName = !p.socket.isEmpty()
                       ? p.socket
                       : QStringLiteral("%1:%2").arg(p.server).arg(p.port ? p.port : 3306);
    return r;
}

// What the log-on read: every open dataset's opening statement and the user's row.
std::vector<QString> ReadStatements(DataModule& dm, const QString& user) {
    std::vector<QString> sql;
    sql.push_back(QStringLiteral("SELECT * FROM users WHERE username=") +
                  dm.connection().Quote(user));
    // Collects the lookups in their log-on order, then every catalogue dataset that is active
    // after the log-on. Inactive datasets were not read, so they are skipped.
    for (Lookup which : LookupLogonOrder()) sql.push_back(dm.LookupQuery(which).OpenSql());
    const auto& entries = CatalogueEntries();
    // Walks indices below kCatalogueUnknown; a key without a dataset gives null and is skipped.
    for (int i = 0; i < kCatalogueUnknown; ++i) {
        Dataset* d = dm.DatasetByKey(entries[static_cast<std::size_t>(i)].key);
        if (d && d->IsActive()) sql.push_back(d->OpenSql());
    }
    return sql;
}

// Replays the statements bare, streaming each result. A failing statement is printed and skipped,
// and one with no result set is passed over.
long long Bare(MYSQL* m, const std::vector<QString>& statements) {
    long long sink = 0;
    for (const QString& s : statements) {
        const QByteArray sql = s.toUtf8();
        if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) {
            std::fprintf(stderr, "bare: %s: %s\n", sql.constData(), mysql_error(m));
            continue;
        }
        MYSQL_RES* res = mysql_use_result(m);
        if (!res) continue;
        const unsigned n = mysql_num_fields(res);
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const unsigned long* lengths = mysql_fetch_lengths(res);
            for (unsigned i = 0; i < n; ++i)
                sink += row[i] ? static_cast<long long>(lengths[i] & 1) : 0;
            ++sink;
        }
        mysql_free_result(res);
    }
    return sink;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the QApplication exists, so the window can be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        Connection probe;
        bench::ConnectOrExit(probe);
        if (!bench::EnsureBenchData(probe)) return 1;
    }
    const ConnectParams params = bench::ServerParams();
    MYSQL* bare = bench::ConnectBare();
    AppContext ctx(std::make_unique<SilentPrompter>());

    const std::size_t rssStart = bench::ResidentBytes();
    std::size_t rssAfter = 0;
    double best = 1e300;
    double bestConnect = 1e300;
    std::vector<QString> statements;
    for (int run = 0; run < 3; ++run) {
        // Each run starts from empty log-on values, a new window and a new DataModule, so no state
        // carries over between the three runs.
        ctx.logon() = LogonValues{};
        MainWindow window;
        auto dm = std::make_unique<DataModule>();
        ConnectSequence sequence(*dm);
        double connectSeconds = 0;
        // The outer time covers the connect, the show sequence and one event pass; the inner time
        // covers only the connect sequence.
        const double s = bench::Seconds([&] {
            connectSeconds = bench::Seconds([&] {
                if (!sequence.Connect(RequestFor(params))) std::exit(1);
            });
            window.show();
            window.RunShowSequence();
            QCoreApplication::processEvents();
        });
        // Memory and the statement list are taken in the first run only, while that run's
        // DataModule is still alive.
        if (run == 0) {
            rssAfter = bench::ResidentBytes();
            statements = ReadStatements(*dm, params.user);
        }
        best = std::min(best, s);
        bestConnect = std::min(bestConnect, connectSeconds);
        std::printf("  run %d: %.3f s (connect sequence %.3f s)\n", run + 1, s, connectSeconds);
        window.close();
    }
    long long sink = 0;
    const double bareSeconds = bench::BestOf(3, [&] { sink += Bare(bare, statements); });
    std::printf("statements the log-on reads: %zu\n", statements.size());
    // The memory target uses decimal megabytes, so 400 MB means 400 000 000 bytes.
    std::printf("resident memory after log-on %.1f MB (%.1f MB before; target <= 400 MB)%s\n",
                rssAfter / 1e6, rssStart / 1e6,
                rssAfter <= 400u * 1000 * 1000 ? "" : "  ** OVER **");
    std::printf("%-44s %10.3f s   (target <= 1.50 s)%s\n", "\"Logg på\" to main window (best of 3)",
                best, best <= 1.5 ? "" : "  ** OVER **");
    std::printf("%-44s %10.3f s\n", "  of which the connect sequence", bestConnect);
    bench::Report("log-on to main window vs the same rows bare", best, bareSeconds, "s", 2.0);
    mysql_close(bare);
    // The exit status depends on sink so the bare reads have a visible use. Sink only grows from
    // 0, so the status is 0.
    return sink == -1;
}
