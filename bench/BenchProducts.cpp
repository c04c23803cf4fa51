// The product register's bulk recalculations on the large company (200 000 products):
// RecalculateProductPrices against its two bare UPDATE statements sent with the bare client
// library, and "Rekalkuler alle varer med kroneavrunding" over the whole register (target
// <= 20 s) against its statements sent bare. Before every timed run the prices are spoilt,
// so that each run rewrites every row.
#include <mysql.h>

#include <cstdio>
#include <memory>

#include "BenchData.h"
#include "BenchSupport.h"
#include "SilentPrompter.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "products/ProductBulk.h"
#include "products/ProductRules.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace products;

namespace {

// Sends one statement through the bare client. A failure is printed and the benchmark goes on,
// whereas ExecBare exits.
void Run(MYSQL* m, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(m, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        std::fprintf(stderr, "bare: %s\n", mysql_error(m));
}

// Spoils every product's cost, price and last price update, so the next recalculation finds every
// row changed. It runs before each timed run, ours and bare alike, so both rewrite the same rows.
void Spoil(MYSQL* m) {
    Run(m,
        QStringLiteral("UPDATE product SET real_cost=-1, price=-1, lastpriceupdate='2001-01-01'"));
}

}  // namespace

int main() {
    AppContext ctx(std::make_unique<SilentPrompter>());
    DataModule dm;
    if (!bench::ConnectOrExit(dm.connection()) || !bench::EnsureBenchData(dm.connection()))
        return 1;
    ProductRules rules(dm);
    ctx.logon().AdminMode = true;
    ctx.logon().ConnectState = 1;
    ctx.logon().CurrentUserId = 1;
    ctx.logon().CurrentGroupId = 1;
    Table& products = dm.ProductTable();
    // The filter is cleared so that the table and the generated statements cover the whole
    // register.
    bench::Check(products.SetFilterSql(QString()));
    if (!dm.OpenTableWithRights(products, false, false)) return 1;
    std::printf("products: %d\n", products.ServerRecordCount());
    MYSQL* bare = bench::ConnectBare();
    constexpr int kRuns = 3;

    // Both start at 1e300 so that the first run replaces them; the best of three runs is kept.
    double ours = 1e300, theirs = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        Spoil(bare);
        ours = std::min(ours, bench::Seconds([&] { RecalculateProductPrices(products); }));
        Spoil(bare);
        theirs = std::min(theirs, bench::Seconds([&] {
                              // The bare side sends the two statements built for the same table,
                              // without markup first and then with markup, with no table work
                              // around them.
                              Run(bare, RecalculateNoMarkupSql(products));
                              Run(bare, RecalculateMarkupSql(products));
                          }));
    }
    // A target of 1.5 means our time may be at most one and a half times the bare time.
    bench::Report("RecalculateProductPrices", ours, theirs, "s", 1.5);

    // Krone rounding is on in both passes, first to the krone and then with Krone4Avrunding set.
    for (const bool toFour : {false, true}) {
        ctx.settings().KroneAvrunding = true;
        ctx.settings().Krone4Avrunding = toFour;
        double rounded = 1e300, bareRounded = 1e300;
        // The progress callbacks are counted over both runs, hence the division by 2 when printed.
        int reports = 0;
        for (int run = 0; run < 2; ++run) {
            Spoil(bare);
            rounded = std::min(rounded, bench::Seconds([&] {
                                   RecalculateListWithRounding(
                                       products,
                                       [&](long long, long long, const QString&) { ++reports; });
                               }));
            Spoil(bare);
            // The bare side sends the statement that SaveRulesSql builds for the table with an
            // empty text.
            bareRounded = std::min(
                bareRounded, bench::Seconds([&] { Run(bare, SaveRulesSql(products, QString())); }));
        }
        std::printf("  progress reports per run: %d\n", reports / 2);
        bench::Report(toFour ? "Rekalkuler med kroneavrunding (4 kr), 200k"
                             : "Rekalkuler med kroneavrunding, 200k",
                      rounded, bareRounded, "s", 1.5);
        // Besides the ratio, the best rounded time is checked against the absolute 20 s target.
        std::printf("  %s: %.2f s (target <= 20 s)%s\n", "whole register", rounded,
                    rounded <= 20 ? "" : "  ** OVER **");
    }
    mysql_close(bare);
    return 0;
}
