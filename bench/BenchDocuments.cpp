// The invoice, offer and purchase-order lists on the large company (50 000 invoices, 20 000
// offers, 10 000 purchase orders): each list's table opens as its list opens it (its filter,
// its first rows and look-ups; target <= 0.3 s), the invoice list also with the overdue
// filter; and approving an invoice, its entries and its status in one transaction (target
// <= 50 ms). Each figure is the best of a few runs, printed with the bare client library's time
// for the same statement where there is one.
#include <mysql.h>

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchData.h"
#include "BenchSupport.h"
#include "SilentPrompter.h"
#include "accounts/AccountsModule.h"
#include "crm/CrmModule.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "products/ProductRules.h"
#include "sales/InvoicePosting.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;
using namespace products;
using namespace sales;
using namespace accounts;

namespace {

constexpr int kRuns = 5;

void Print(const char* what, double ours, double bare, double target) {
    std::printf("%-50s %8.4f s | bare %8.4f s | ratio %.2f (target <= %g s)%s\n", what, ours, bare,
                ours / bare, target, ours <= target ? "" : "  ** OVER **");
}

// A list's table opened with `filter` as the list opens it, 40 rows read with their company
// name; against the bare statement of its first page.
void List(const char* what, Table& table, const QString& filter, MYSQL* bare) {
    double ours = 1e300;
    for (int r = 0; r < kRuns; ++r) {
        table.Close();
        bench::Check(table.SetFilterSql(filter));
        ours = std::min(ours, bench::Seconds([&] {
                            bench::Check(table.Open());
                            for (int i = 0; i < 40 && !table.Eof(); ++i, table.Next())
                                static_cast<void>(table.AsString(QStringLiteral("companyname")));
                        }));
    }
    const QByteArray sql = "SELECT * FROM " + table.TableName().toLatin1() +
                           (filter.isEmpty() ? QByteArray() : " WHERE " + filter.toUtf8()) +
                           " ORDER BY id LIMIT 500";
    const double plain = bench::BestOf(kRuns, [&] { bench::ExecBare(bare, sql); });
    table.Close();
    Print(what, ours, plain, 0.3);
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
    if (!bench::EnsureBenchData(dm.connection())) return 1;
    MYSQL* bare = bench::ConnectBare();
    CrmModule crmRules(dm);
    ProductRules productRules(dm);
    SalesModule salesRules(dm);
    bench::Check(dm.LookupQuery(Lookup::Companies).Open());

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    List("the invoice list opens (open invoices)", dm.InvoiceTable(), dm.InvoiceTable().FilterSql(),
         bare);
    List("the invoice list opens with \"Forfalt\"", dm.InvoiceTable(),
         QStringLiteral("payd<1 and paymentdate<'") + today + QLatin1Char('\''), bare);
    List("the offer list opens (open offers)", dm.OfferTable(), dm.OfferTable().FilterSql(), bare);
    List("the purchase-order list opens (open ones)", dm.POTable(), dm.POTable().FilterSql(), bare);

    // Approving an invoice not yet posted: its totals from its lines, an entry per VAT rate and
    // its status, in one transaction. The invoices approved here are put back afterwards.
    AccountsModule accountRules(dm);
    ctx.config().WriteKey(ConfigStore::StandardSection, "PosteringKontoFaktura", "3000");
    ctx.config().WriteKey(ConfigStore::StandardSection, "PosteringKontoFordring", "1500");
    Table& invoices = dm.InvoiceTable();
    bench::Check(invoices.SetFilterSql(QStringLiteral("status='Ikke fakturert'")));
    if (!dm.OpenTableWithRights(invoices, false, false)) return 1;
    const QByteArray lastEntry = bench::ScalarBare(bare, "SELECT IFNULL(MAX(id),0) FROM entries");
    QList<QByteArray> approved;
    double approve = 1e300;
    for (int r = 0; r < kRuns * 2 && !invoices.IsEmpty(); ++r) {
        approved << invoices.AsString(QStringLiteral("id")).toLatin1();
        approve = std::min(approve, bench::Seconds([&] {
                               if (!PostInvoice()) std::exit(1);
                           }));
        bench::Check(invoices.Refresh());
    }
    std::printf("%-50s %8.1f ms (target <= 50 ms)%s\n", "approve an invoice (entries + status)",
                approve * 1000, approve <= 0.05 ? "" : "  ** OVER **");
    bench::ExecBare(bare, "DELETE FROM entries WHERE id>" + lastEntry);
    bench::ExecBare(bare, "UPDATE invoice SET status='Ikke fakturert' WHERE id IN (" +
                              approved.join(',') + ")");
    mysql_close(bare);
    return 0;
}
