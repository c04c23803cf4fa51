// The chart of accounts on the large company (500 accounts, 200 000 entries over three years):
// RecomputeAllBalances over a period holding every entry (target <= 2 s, and <= 1.5 x its bare
// grouped query sent with the client library). Every run starts with every sum at 0, so that
// each account is written. Each figure is the best of a few runs.
#include <mysql.h>

#include <QCoreApplication>

#include <cstdio>
#include <memory>

#include "BenchData.h"
#include "BenchSupport.h"
#include "LargeCompany.h"
#include "SilentPrompter.h"
#include "accounts/Balances.h"
#include "accounts/EntryFilters.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace accounts;

namespace {

constexpr int kRuns = 5;
constexpr double kTargetSeconds = 2.0;
constexpr double kTargetRatio = 1.5;

// A company generated before it had accounts gets them now.
bool EnsureAccounts(Connection& c) {
    const QueryResult r = c.Query("SELECT COUNT(*) FROM accounts");
    if (r.ok() && r.Scalar() != "0") return true;
    std::printf("generating the chart of accounts...\n");
    QString error;
    if (!GenerateAccounts(
            c, CompanySize(),
            [](const QString& s) { std::printf("  %s\n", s.toUtf8().constData()); }, &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AppContext ctx(std::make_unique<SilentPrompter>());
    ctx.logon().AdminMode = true;
    ctx.logon().ConnectState = 1;
    ctx.logon().CurrentUserId = 1;
    DataModule dm;
    bench::Check(dm.connection().Connect(bench::ServerParams()));
    if (!bench::EnsureBenchData(dm.connection()) || !EnsureAccounts(dm.connection())) return 1;
    MYSQL* bare = bench::ConnectBare();
    // Every entry the generator made.
    ctx.period().SetFields(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2026"));
    if (!ctx.period().WriteState()) return 1;

    const double ours = bench::BestOf(kRuns, [&] {
        bench::ExecBare(bare, "UPDATE accounts SET sum=0");
        bench::Check(RecomputeAllBalances());
    });
    const QByteArray grouped = GroupedSumsSql(WithinPeriod(QString())).toUtf8();
    const double bareSeconds = bench::BestOf(kRuns, [&] { bench::ExecBare(bare, grouped); });
    bench::Report("RecomputeAllBalances (500 accounts, 200 000)", ours, bareSeconds, "s",
                  kTargetRatio);
    std::printf("%-44s %10.3f s   (target <= %.1f s)%s\n", "RecomputeAllBalances", ours,
                kTargetSeconds, ours <= kTargetSeconds ? "" : "  ** OVER **");
    mysql_close(bare);
    return 0;
}
