// The orders on the large company (50 000 orders, a million lines): opening an order of 500
// lines with its totals (target <= 0.2 s), saving one edited line with the document's totals
// (<= 50 ms, and <= 1.5 x the same statements sent bare), "Ny ordre" with its number
// (<= 0.1 s), delivering 500 lines (<= 1 s), and the order table opening as the order list
// opens it (<= 0.3 s). Each figure is the best of a few runs, printed with the bare client
// library's time for the same statements where there is one.
#include <mysql.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchData.h"
#include "BenchSupport.h"
#include "SilentPrompter.h"
#include "crm/CrmModule.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "products/ProductRules.h"
#include "sales/Deliveries.h"
#include "sales/DocumentTotals.h"
#include "sales/DocumentWork.h"
#include "sales/ItemsView.h"
#include "sales/OrderFilters.h"
#include "sales/OrderRules.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;
using namespace products;
using namespace sales;

namespace {

constexpr int kLines = 500;
constexpr int kRuns = 5;

// The order the benchmark works on: the first order, given 500 lines of stocked products.
int BigOrder(MYSQL* m) {
    const int id = bench::ScalarBare(m, "SELECT MIN(id) FROM orders").toInt();
    const QByteArray n = QByteArray::number(id);
    if (bench::ScalarBare(m, "SELECT COUNT(*) FROM items WHERE orderid=" + n).toInt() != kLines) {
        bench::ExecBare(m, "DELETE FROM items WHERE orderid=" + n);
        bench::ExecBare(
            m,
            "INSERT INTO items (orderid, productcode, producttext, price, itemcount, cost, "
            "discount, VATcode, piece, itemremain, itemdelivered, volume, `date`, mark) "
            "SELECT " +
                n +
                ", productcode, producttext, price, 1 + id % 9, real_cost, id % 3 * 5, "
                "id % 5, piece, 1 + id % 9, 0, 0, NOW(), CONCAT('Avsnitt ', id % 4) "
                "FROM product ORDER BY id LIMIT " +
                QByteArray::number(kLines));
    }
    return id;
}

// Lines not yet delivered, so that every delivery run books all 500.
void Undeliver(MYSQL* m, int order) {
    bench::ExecBare(
        m, "UPDATE items SET itemdelivered=0, volume=0, itemremain=itemcount WHERE orderid=" +
               QByteArray::number(order));
}

void Print(const char* what, double ours, double bare, double target, const char* unit = "s",
           double scale = 1) {
    if (bare > 0) {
        std::printf("%-46s %8.4f %s | bare %8.4f %s | ratio %.2f (target <= %g %s)%s\n", what,
                    ours * scale, unit, bare * scale, unit, ours / bare, target * scale, unit,
                    ours <= target ? "" : "  ** OVER **");
    } else {
        std::printf("%-46s %8.4f %s (target <= %g %s)%s\n", what, ours * scale, unit,
                    target * scale, unit, ours <= target ? "" : "  ** OVER **");
    }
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
    const int order = BigOrder(bare);
    Undeliver(bare, order);
    CrmModule crmRules(dm);
    ProductRules productRules(dm);
    SalesModule salesRules(dm);

    Table& orders = dm.OrderTable();
    Query& items = dm.ItemsQuery();
    bench::Check(orders.SetFilterSql(QStringLiteral("id=%1").arg(order)));
    bench::Check(orders.Open());
    dm.OpenDocuments().orderId = order;

    // Opening the order: its lines and its totals, as the window shows a record.
    const double open = bench::BestOf(kRuns, [&] {
        ShowDocumentLines(DocumentKind::Order, order);
        bench::Check(UpdateDocumentTotals(DocumentKind::Order));
    });
    if (items.RecordCount() != kLines) {
        std::fprintf(stderr, "the order shows %d lines\n", items.RecordCount());
        return 1;
    }
    const QByteArray n = QByteArray::number(order);
    const double openBare = bench::BestOf(kRuns, [&] {
        bench::ExecBare(bare, "SELECT * FROM orders WHERE id=" + n);
        bench::ExecBare(bare, "SELECT * FROM items WHERE orderid=" + n + " ORDER BY `date`, mark");
    });
    Print("open an order of 500 lines with its totals", open, openBare, 0.2);

    // One line edited and saved with the order's totals, in one transaction.
    int round = 0;
    items.SetRecNo(kLines / 2);
    const QByteArray line = items.AsString(QStringLiteral("id")).toUtf8();
    const double save = bench::BestOf(kRuns * 2, [&] {
        bench::Check(items.Edit());
        items.SetInteger(QStringLiteral("itemcount"), 2 + round++ % 2);
        bench::Check(SaveLine(DocumentKind::Order));
    });
    // The same statements sent bare: the line with its sums, the document's own lines read
    // again, the order row read, its totals written and the order read back, one transaction.
    const QByteArray header = "SELECT * FROM orders WHERE id=" + n;
    const double saveBare = bench::BestOf(kRuns * 2, [&] {
        const QByteArray count = QByteArray::number(2 + round++ % 2);
        bench::ExecBare(bare, "START TRANSACTION");
        bench::ExecBare(bare, "UPDATE items SET itemcount=" + count + ", `sum`=price*" + count +
                                  ", itemremain=" + count + " WHERE id=" + line +
                                  " AND itemcount<=>" + QByteArray::number(2 + round % 2));
        bench::ExecBare(bare, "SELECT * FROM items WHERE orderid=" + n + " ORDER BY `date`, mark");
        bench::ExecBare(bare, header);
        bench::ExecBare(bare,
                        "UPDATE orders SET ordertotal=ordertotal+1, orderVAT=orderVAT+1, "
                        "profit=profit+1 WHERE id=" +
                            n + " AND ordertotal IS NOT NULL");
        bench::ExecBare(bare, header);
        bench::ExecBare(bare, "COMMIT");
    });
    Print("save one edited line with the totals", save, saveBare, 0.05, "ms", 1000);

    // Delivering all 500 lines: each line's stock booked, the lines posted, one transaction.
    double deliver = 1e300;
    for (int r = 0; r < 3; ++r) {
        Undeliver(bare, order);
        ShowDocumentLines(DocumentKind::Order, order);
        deliver = std::min(deliver, bench::Seconds([&] { bench::Check(BookDeliveries(true)); }));
    }
    double deliverBare = 1e300;
    for (int r = 0; r < 3; ++r) {
        Undeliver(bare, order);
        deliverBare = std::min(deliverBare, bench::Seconds([&] {
                                   bench::ExecBare(bare, "START TRANSACTION");
                                   for (int i = 0; i < kLines; ++i) {
                                       const QByteArray c = bench::ProductCode(i + 1).toUtf8();
                                       bench::ExecBare(bare,
                                                       "UPDATE product SET instock=instock-1, "
                                                       "insale=insale-1 WHERE productcode='" +
                                                           c + "'");
                                   }
                                   bench::ExecBare(bare,
                                                   "UPDATE items SET itemdelivered=itemcount, "
                                                   "volume=itemcount, itemremain=0 WHERE orderid=" +
                                                       n);
                                   bench::ExecBare(bare, "COMMIT");
                               }));
    }
    Print("deliver 500 lines", deliver, deliverBare, 1.0);

    // "Ny ordre": the list's command, numbered and posted at once (the orders it makes are
    // deleted again at the end).
    const QByteArray lastOrder = bench::ScalarBare(bare, "SELECT MAX(id) FROM orders");
    double newOrder = 1e300;
    for (int r = 0; r < kRuns; ++r) {
        bench::Check(orders.SetFilterSql(OpenOrdersCondition()));
        newOrder = std::min(newOrder, bench::Seconds([&] { bench::Check(NewOrder()); }));
        orders.Cancel();
    }
    Print("\"Ny ordre\" with its number", newOrder, 0, 0.1, "ms", 1000);

    // The order table as the order list opens it: its filter, its first rows and look-ups.
    double list = 1e300;
    for (int r = 0; r < kRuns; ++r) {
        orders.Close();
        bench::Check(orders.SetFilterSql(OpenOrdersCondition()));
        list = std::min(list, bench::Seconds([&] {
                            bench::Check(orders.Open());
                            for (int i = 0; i < 40 && !orders.Eof(); ++i, orders.Next())
                                static_cast<void>(orders.AsString(QStringLiteral("companyname")));
                        }));
    }
    const double listBare = bench::BestOf(kRuns, [&] {
        bench::ExecBare(bare,
                        "SELECT * FROM orders WHERE status<>'Ferdig' AND status<>'Faktura' AND "
                        "status<>'Balanse' AND status<>'Kontant' ORDER BY id LIMIT 500");
    });
    Print("the order list's table opens (40 rows read)", list, listBare, 0.3);

    // Leave the benchmark's orders as they were found.
    orders.Close();
    bench::ExecBare(bare, "DELETE FROM orders WHERE id>" + lastOrder);
    Undeliver(bare, order);
    mysql_close(bare);
    return 0;
}
