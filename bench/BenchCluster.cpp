// The program on a 3-node Galera cluster against one server, the same run on both: the
// log-on, saving one document line with its totals, numbering a new order ("Ny ordre") and
// delivering 500 lines. On the cluster the program is on node 2 with the other nodes as its
// alternatives. Each figure is the best of a few runs; target: each <= 2 x the one server.
// The single server is named by $VARLOKKEN_BENCH_ENV, the cluster by
// $VARLOKKEN_BENCH_CLUSTER_ENV (scripts/bench.sh cluster starts both).
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchSupport.h"
#include "SilentPrompter.h"
#include "app/logon/ConnectSequence.h"
#include "crm/CrmModule.h"
#include "data/DataModule.h"
#include "data/schema/Schema.h"
#include "frame/AppContext.h"
#include "products/ProductRules.h"
#include "sales/Deliveries.h"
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
using namespace logon;

namespace {

constexpr int kLines = 500;
constexpr int kRuns = 5;
const char* kSchema = "varlokken_bench_cluster";

struct Figures {
    double logon = 0, save = 0, number = 0, deliver = 0;
};

// The servers of an env file written by scripts/testdb.sh or testgalera.sh: on a cluster,
// node 2 first and the others after it.
ConnectParams ParamsOf(const char* variable) {
    const char* path = std::getenv(variable);
    if (!path) {
        std::fprintf(stderr, "%s is not set (run scripts/bench.sh cluster)\n", variable);
        std::exit(2);
    }
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(2);
    }
    ConnectParams p;
    QStringList nodes;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        const QString key = line.left(eq), value = line.mid(eq + 1);
        if (key == "VARLOKKEN_TEST_SOCKET") p.socket = value;
        if (key == "VARLOKKEN_TEST_USER") p.user = value;
        if (key == "VARLOKKEN_TEST_PASSWORD") p.password = value;
        if (key == "VARLOKKEN_TEST_NODE_SOCKETS") nodes = value.split(',');
    }
    if (nodes.size() > 1) {
        p.socket = nodes[1];
        for (qsizetype i = 2; i < nodes.size() + 1; ++i)
            p.alternatives.push_back({QString(), 0, nodes[i % nodes.size()]});
    }
    p.database = QLatin1String(kSchema);
    return p;
}

// A fresh schema with 600 products and an order of 500 lines.
int Prepare(const ConnectParams& params) {
    Connection c;
    ConnectParams noSchema = params;
    noSchema.database.clear();
    bench::Check(c.Connect(noSchema));
    bench::Check(c.Exec(QStringLiteral("DROP DATABASE IF EXISTS %1; CREATE DATABASE %1 CHARACTER "
                                       "SET utf8mb4")
                            .arg(QLatin1String(kSchema))));
    bench::Check(c.Connect(params));
    const schema::SchemaReport report = schema::CreateSchema(c);
    if (!report.ok) {
        std::fprintf(stderr, "%s\n", report.error.toUtf8().constData());
        std::exit(1);
    }
    QString values;
    for (int i = 1; i <= 600; ++i)
        values += QStringLiteral("%1('P%2','Vare %2',%3,100000,100000)")
                      .arg(i > 1 ? "," : "")
                      .arg(i)
                      .arg(10 + i % 90);
    bench::Check(c.Exec(
        "INSERT INTO product (productcode, producttext, price, instock, insale) VALUES " + values));
    bench::Check(
        c.Exec(QStringLiteral("INSERT INTO orders (ordernumber, status) VALUES ('1', "
                              "'Pågående')")));
    const int order = static_cast<int>(c.InsertId());
    bench::Check(c.Exec(
        QStringLiteral(
            "INSERT INTO items (orderid, productcode, producttext, price, itemcount, itemremain, "
            "itemdelivered, volume, `date`) SELECT %1, productcode, producttext, price, 1, 1, 0, "
            "0, NOW() FROM product ORDER BY id LIMIT %2")
            .arg(order)
            .arg(kLines)));
    return order;
}

Figures Run(const ConnectParams& params) {
    const int order = Prepare(params);
    AppContext ctx(std::make_unique<SilentPrompter>());
    Figures f;

    // The log-on: the connect sequence as the administrator, every table opened.
    LogonRequest request;
    request.userName = params.user;
    request.password = params.password;
    request.database = params.database;
    QStringList servers{params.socket};
    for (const ServerEndpoint& e : params.alternatives) servers << e.socket;
    request.serverName = servers.join(',');
    f.logon = 1e300;
    for (int r = 0; r < 3; ++r) {
        ctx.logon() = LogonValues{};
        DataModule dm;
        ConnectSequence sequence(dm);
        f.logon = std::min(f.logon, bench::Seconds([&] {
                               if (!sequence.Connect(request)) std::exit(1);
                           }));
    }

    ctx.logon().AdminMode = true;
    ctx.logon().ConnectState = 1;
    ctx.logon().CurrentUserId = 1;
    DataModule dm;
    bench::Check(dm.connection().Connect(params));
    CrmModule crmRules(dm);
    ProductRules productRules(dm);
    SalesModule salesRules(dm);
    Table& orders = dm.OrderTable();
    Query& items = dm.ItemsQuery();
    bench::Check(orders.SetFilterSql(QStringLiteral("id=%1").arg(order)));
    bench::Check(orders.Open());
    dm.OpenDocuments().orderId = order;
    ShowDocumentLines(DocumentKind::Order, order);

    // One line edited and saved with the order's totals, in one transaction.
    int round = 0;
    items.SetRecNo(kLines / 2);
    f.save = bench::BestOf(kRuns * 2, [&] {
        bench::Check(items.Edit());
        items.SetInteger(QStringLiteral("itemcount"), 2 + round++ % 2);
        bench::Check(SaveLine(DocumentKind::Order));
    });

    // Delivering all 500 lines, made undelivered again before each run.
    f.deliver = 1e300;
    for (int r = 0; r < 3; ++r) {
        bench::Check(dm.connection().Exec(
            QStringLiteral("UPDATE items SET itemdelivered=0, volume=0, itemremain=itemcount "
                           "WHERE orderid=%1")
                .arg(order)));
        ShowDocumentLines(DocumentKind::Order, order);
        f.deliver =
            std::min(f.deliver, bench::Seconds([&] { bench::Check(BookDeliveries(true)); }));
    }

    // "Ny ordre": numbered and posted at once.
    f.number = 1e300;
    for (int r = 0; r < kRuns; ++r) {
        bench::Check(orders.SetFilterSql(OpenOrdersCondition()));
        f.number = std::min(f.number, bench::Seconds([&] { bench::Check(NewOrder()); }));
        orders.Cancel();
    }
    return f;
}

void Print(const char* what, double single, double cluster) {
    const double ratio = cluster / single;
    std::printf("%-40s one server %8.2f ms | cluster %8.2f ms | ratio %.2f (target <= 2)%s\n", what,
                single * 1000, cluster * 1000, ratio, ratio <= 2 ? "" : "  ** OVER **");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Figures single = Run(ParamsOf("VARLOKKEN_BENCH_ENV"));
    const Figures cluster = Run(ParamsOf("VARLOKKEN_BENCH_CLUSTER_ENV"));
    Print("log-on", single.logon, cluster.logon);
    Print("save one line with the totals", single.save, cluster.save);
    Print("\"Ny ordre\" with its number", single.number, cluster.number);
    Print("deliver 500 lines", single.deliver, cluster.deliver);
    return 0;
}
