#include <mysql.h>

#include <QThread>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "SalesFixture.h"
#include "SchemaParams.h"
#include "accounts/AccountsModule.h"
#include "accounts/EntryNumbering.h"
#include "data/NumberCounter.h"
#include "sales/Deliveries.h"
#include "sales/DocumentNumbering.h"
#include "sales/InvoicePosting.h"
#include "sales/PurchaseStock.h"

using namespace accounts;
using namespace testsupport;

// Two workstations at once. On a single server they meet in its row locks; on the test
// cluster (scripts/test.sh --galera) each connection of a test is on another node, where a
// row lock holds on its own node only and the later of two commits of the same row fails
// with error 1213, so these are the tests that show the program correct on a cluster.

namespace {

class ClusterTest : public SalesFixture {};

// Every kind of number drawn by two workstations at once, as fast as they can: no number is
// given twice.
TEST_F(ClusterTest, TwoWorkstationsNeverDrawTheSameNumber) {
    constexpr int kEach = 15;
    const struct {
        const char* table;
        std::function<frame::Result<qint64>(Connection&)> draw;
    } kinds[] = {
        {"orders", [](Connection& c) { return DrawDocumentNumber(c, DocumentKind::Order); }},
        {"offer", [](Connection& c) { return DrawDocumentNumber(c, DocumentKind::Offer); }},
        {"invoice", [](Connection& c) { return DrawDocumentNumber(c, DocumentKind::Invoice); }},
        {"po", [](Connection& c) { return DrawDocumentNumber(c, DocumentKind::PurchaseOrder); }},
        {"entries",
         [](Connection& c) -> frame::Result<qint64> {
             frame::Result<int> n = NextEntryNo(c);
             if (!n) return n.error();
             return qint64{*n};
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.table);
        const QString column = QLatin1String(kind.table) == QLatin1String("entries")
                                   ? QStringLiteral("entryno")
                                   : QStringLiteral("ordernumber");
        std::vector<qint64> numbers[2];
        QString errors[2];
        auto workstation = [&](int w) {
            Connection c;
            if (!c.Connect(Params())) {
                errors[w] = c.LastError();
                return;
            }
            for (int i = 0; i < kEach; ++i) {
                const frame::Result<qint64> drawn = kind.draw(c);
                if (!drawn) {
                    errors[w] = drawn.error().Message();
                    return;
                }
                numbers[w].push_back(*drawn);
                if (!c.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')")
                                .arg(QLatin1String(kind.table), column, QString::number(*drawn)))) {
                    errors[w] = c.LastError();
                    return;
                }
            }
        };
        std::thread a(workstation, 0);
        std::thread b(workstation, 1);
        a.join();
        b.join();
        ASSERT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
        ASSERT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();
        std::set<qint64> distinct(numbers[0].begin(), numbers[0].end());
        distinct.insert(numbers[1].begin(), numbers[1].end());
        EXPECT_EQ(2u * kEach, distinct.size());
    }
}

// The program delivers orders while another workstation delivers and receives the same
// product through its own connection: the stock counters count every booking exactly once.
TEST_F(ClusterTest, TwoWorkstationsBookingTheSameProductKeepTheStockExact) {
    constexpr int kOrders = 8;
    constexpr int kOther = 40;
    const int product = AddProduct("P", 1000, "inorder", "500");
    std::vector<int> orders;
    for (int i = 0; i < kOrders; ++i) {
        const int order = Insert("orders", "status", "'Pågående'");
        AddLine("orderid", order, "P", 10, 2);
        orders.push_back(order);
    }
    QString otherError;
    std::thread other([&] {
        Connection c;
        if (!c.Connect(Params())) {
            otherError = c.LastError();
            return;
        }
        for (int i = 0; i < kOther; ++i) {
            // A delivery and a receipt of goods, each a transaction of relative updates.
            const QString sql = i % 2
                                    ? QStringLiteral(
                                          "UPDATE product SET instock=instock-1, insale=insale-1 "
                                          "WHERE productcode='P'")
                                    : QStringLiteral(
                                          "UPDATE product SET instock=instock+1, insale=insale+1, "
                                          "inorder=inorder-1 WHERE productcode='P'");
            if (Status s = InRetriedTransaction(c, [&] { return c.Exec(sql); }); !s) {
                otherError = s.error().Message();
                return;
            }
        }
    });
    for (int order : orders) {
        Open(DocumentKind::Order, order);
        EXPECT_TRUE(BookDeliveries(true)) << order;
    }
    other.join();
    ASSERT_TRUE(otherError.isEmpty()) << otherError.toStdString();
    EXPECT_EQ(Of("product", product, "CONCAT(instock,'/',insale,'/',inorder)"), "984/984/480");
    EXPECT_EQ(kOrders, Count("items", "volume=2"));
    EXPECT_TRUE(prompter_->messages().empty()) << prompter_->messages().front().toStdString();
}

// Two workstations receiving the whole of one purchase order at once, each through its own
// connection: the goods are booked once; the later finds nothing left to receive.
TEST_F(ClusterTest, TwoWorkstationsReceivingOnePurchaseOrderBookItOnce) {
    const int product = AddProduct("RØR", 10, "inorder", "8");
    const int po = Insert("po", "status,ordernumber", "'Bestilt','1'");
    const int line = AddLine("poid", po, "RØR", 100, 5, "po_inorder", "5");
    QString errors[2];
    auto workstation = [&](int w) {
        Connection c;
        if (!c.Connect(Params())) {
            errors[w] = c.LastError();
            return;
        }
        const Status s = InRetriedTransaction(c, [&] {
            return BookPurchaseStock(c, po, PurchaseStockStep::FullReceipt, QDate::currentDate());
        });
        if (!s) errors[w] = s.error().Message();
    };
    std::thread a(workstation, 0);
    std::thread b(workstation, 1);
    a.join();
    b.join();
    EXPECT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();
    EXPECT_EQ(Of("product", product, "CONCAT(inorder,'/',instock)"), "3/15");
    EXPECT_EQ(Of("items", line, "CONCAT(po_inorder,'/',po_instock)"), "0/5");
}

// Two workstations approving the same invoice at once, each through its own connection: it
// is posted once; the later one is told it is already approved.
TEST_F(ClusterTest, TwoWorkstationsApprovingOneInvoicePostItOnce) {
    AccountsModule accounts{dm_};
    ctx_.config().WriteKey("STANDARD", "PosteringKontoFaktura", "3000");
    ctx_.config().WriteKey("STANDARD", "PosteringKontoFordring", "1500");
    const int id = Insert("invoice", "status", "'Ikke fakturert'");
    AddLine("invoiceid", id, "A", 100, 1);
    Open(DocumentKind::Invoice, id);
    Connection other;
    ASSERT_TRUE(other.Connect(Params()));
    // The other workstation's approval: the status and an entry, committed first.
    ASSERT_TRUE(InRetriedTransaction(other, [&]() -> Status {
        if (Status s = other.Exec("INSERT INTO entries (entryno, sum) VALUES (1, 100)"); !s)
            return s;
        return other.Exec(QString("UPDATE invoice SET status='Fakturert' WHERE id=%1").arg(id));
    }));
    EXPECT_FALSE(PostInvoice());
    ASSERT_EQ(1u, prompter_->messages().size());
    EXPECT_TRUE(prompter_->messages()[0].contains("allerede godkjent"))
        << prompter_->messages()[0].toStdString();
    EXPECT_EQ(1, Count("entries"));
}

}  // namespace

namespace {

// Faults of the cluster: a node lost, a node outside the majority. These change the whole
// test cluster for a moment, so they run alone (and are skipped on a single server).
class ClusterFaultTest : public SalesFixture {
  protected:
    void SetUp() override {
        if (!OnTestCluster()) GTEST_SKIP() << "needs the test cluster (scripts/test.sh --galera)";
        nodes_ = TestNodes();
        // A node other than the one this test's fixture checks the database through.
        const auto mine = std::find_if(nodes_.begin(), nodes_.end(), [&](const ServerParams& n) {
            return n.socket == db_.server().socket;
        });
        victim_ = (static_cast<size_t>(mine - nodes_.begin()) + 1) % nodes_.size();
    }

    // The program's connection over every node, beginning with `first`.
    ConnectParams AllNodesFrom(size_t first) {
        ConnectParams p = Params();
        p.socket = QString::fromStdString(nodes_[first].socket);
        for (size_t k = 1; k < nodes_.size(); ++k)
            p.alternatives.push_back(ServerEndpoint{
                QString(), 0, QString::fromStdString(nodes_[(first + k) % nodes_.size()].socket)});
        return p;
    }

    // A status variable of a node, "" when the node does not answer.
    static std::string NodeStatus(const ServerParams& node, const std::string& name) {
        MYSQL* m = mysql_init(nullptr);
        unsigned protocol = MYSQL_PROTOCOL_SOCKET;
        unsigned timeout = 2;
        mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
        mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
        std::string value;
        if (mysql_real_connect(m, "localhost", node.user.c_str(), node.password.c_str(), nullptr, 0,
                               node.socket.c_str(), CLIENT_MULTI_STATEMENTS)) {
            const std::string sql =
                "SET SESSION wsrep_sync_wait=0; SHOW GLOBAL STATUS LIKE '" + name + "'";
            if (mysql_query(m, sql.c_str()) == 0 && mysql_next_result(m) == 0)
                if (MYSQL_RES* r = mysql_store_result(m)) {
                    if (MYSQL_ROW row = mysql_fetch_row(r); row && row[1]) value = row[1];
                    mysql_free_result(r);
                }
        }
        mysql_close(m);
        return value;
    }
    static bool NodeRuns(const ServerParams& node, const std::string& sql) {
        MYSQL* m = mysql_init(nullptr);
        unsigned protocol = MYSQL_PROTOCOL_SOCKET;
        mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
        const bool ok = mysql_real_connect(m, "localhost", node.user.c_str(), node.password.c_str(),
                                           nullptr, 0, node.socket.c_str(), 0) &&
                        mysql_query(m, sql.c_str()) == 0;
        mysql_close(m);
        return ok;
    }
    // Waits until `name` of the node reads `value` (at most `seconds`).
    static bool WaitFor(const ServerParams& node, const std::string& name, const std::string& value,
                        int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (NodeStatus(node, name) == value) return true;
            QThread::msleep(200);
        }
        return false;
    }

    std::vector<ServerParams> nodes_;
    size_t victim_ = 0;
};

// A node killed in the middle of a delivery: nothing is half-booked; the next operation goes
// on through another node, the status bar's server names it; the node rejoins and has it all.
TEST_F(ClusterFaultTest, ANodeLostDuringADeliveryBooksNothingAndTheWorkGoesOnElsewhere) {
    Connection& mine = dm_.connection();
    ASSERT_TRUE(mine.Connect(AllNodesFrom(victim_)));
    QStringList moves;
    mine.SetServerChangedHandler([&](const QString& server) { moves << server; });
    const QString victim = QString::fromStdString(nodes_[victim_].socket);
    ASSERT_EQ(mine.CurrentServer(), victim);
    const int product = AddProduct("P", 100);
    const int order = OpenNewOrder();
    AddLine("orderid", order, "P", 1, 3);
    Open(DocumentKind::Order, order);

    ASSERT_TRUE(mine.Begin());
    ASSERT_TRUE(BookDeliveries(true));  // inside the open transaction
    ASSERT_TRUE(KillTestNode(static_cast<int>(victim_)));
    EXPECT_FALSE(mine.Commit());
    EXPECT_EQ(Of("product", product, "instock"), "100") << "nothing half-booked";
    EXPECT_EQ(Count("items", "IFNULL(volume,0)=0"), 1);

    // The next operation: on another node, and the delivery booked there once.
    ASSERT_TRUE(ShowDocumentLines(DocumentKind::Order, order));
    EXPECT_NE(mine.CurrentServer(), victim);
    EXPECT_EQ(moves, QStringList{mine.CurrentServer()});
    ASSERT_TRUE(BookDeliveries(true));
    EXPECT_EQ(Of("product", product, "instock"), "97");

    // The node is started again and rejoins with what was written meanwhile.
    ASSERT_TRUE(WaitFor(nodes_[victim_], "wsrep_local_state_comment", "Synced", 120));
    Connection rejoined;
    ConnectParams only = Params();
    only.socket = victim;
    ASSERT_TRUE(rejoined.Connect(only));
    const QueryResult r = rejoined.Query(QStringLiteral("SELECT instock FROM product"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.Text(0, 0), QStringLiteral("97"));
}

// A node cut off from the others has lost the majority: it is refused at log-on with a clear
// message, a write through it is refused with the same message and saves nothing, and the
// next operation moves to a node of the majority.
TEST_F(ClusterFaultTest, ANodeWithoutTheMajorityTakesNoWritesAndIsLeft) {
    Connection& mine = dm_.connection();
    ASSERT_TRUE(mine.Connect(AllNodesFrom(victim_)));
    AddProduct("P", 100);
    ASSERT_TRUE(NodeRuns(nodes_[victim_], "SET GLOBAL wsrep_provider_options='gmcast.isolate=1'"));
    const bool cut = WaitFor(nodes_[victim_], "wsrep_ready", "OFF", 60);
    EXPECT_TRUE(cut);
    if (cut) {
        const Status written =
            mine.Exec(QStringLiteral("UPDATE product SET instock=1 WHERE productcode='P'"));
        EXPECT_FALSE(written);
        EXPECT_TRUE(written.error().text.contains(QStringLiteral("flertallet")))
            << written.error().text.toStdString();
        EXPECT_EQ(Scalar("SELECT instock FROM product"), "100");
        // The next operation is on a node of the majority.
        EXPECT_TRUE(
            mine.Exec(QStringLiteral("UPDATE product SET instock=2 WHERE productcode='P'")));
        EXPECT_NE(mine.CurrentServer(), QString::fromStdString(nodes_[victim_].socket));
        EXPECT_EQ(Scalar("SELECT instock FROM product"), "2");

        Connection alone;
        ConnectParams only = Params();
        only.socket = QString::fromStdString(nodes_[victim_].socket);
        EXPECT_FALSE(alone.Connect(only));
        EXPECT_TRUE(alone.LastError().contains(QStringLiteral("flertallet")))
            << alone.LastError().toStdString();
    }
    ASSERT_TRUE(NodeRuns(nodes_[victim_], "SET GLOBAL wsrep_provider_options='gmcast.isolate=0'"));
    EXPECT_TRUE(WaitFor(nodes_[victim_], "wsrep_local_state_comment", "Synced", 120));
}

}  // namespace
