// The EHF (Peppol BIS Billing 3.0) of an approved 1 000-line invoice of the large company:
// read, checked and written as UBL to a file (target <= 0.2 s). The bare client library's time
// to read the same lines is printed beside it for comparison.
#include <mysql.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "BenchData.h"
#include "BenchSupport.h"
#include "SilentPrompter.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "sales/Ehf.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace sales;

namespace {

constexpr int kRuns = 5;
// Marks the benchmark invoice by order number; EnsureInvoice uses it to decide whether to create
// the invoice and to find its id.
const QByteArray kNumber = "BENCHEHF";

void Print(const char* what, double ours, double bare, double target) {
    // The ratio prints as 0 when the bare time is zero, instead of dividing by it.
    std::printf("%-50s %8.4f s | bare %8.4f s | ratio %.2f (target <= %g s)%s\n", what, ours, bare,
                bare > 0 ? ours / bare : 0.0, target, ours <= target ? "" : "  ** OVER **");
}

// The approved invoice with 1 000 lines of several VAT rates, some with a discount, to a
// customer with a valid organisation number; made once.
QString EnsureInvoice(MYSQL* bare) {
    // This is a subquery, not a value. It is spliced into the item INSERT and the final SELECT, so
    // the server resolves the invoice id in both.
    const QByteArray id = "(SELECT id FROM invoice WHERE ordernumber='" + kNumber + "')";
    // The company, invoice and lines are created only when no invoice carries the order number, so
    // later runs reuse them.
    if (bench::ScalarBare(
            bare, "SELECT COUNT(*) FROM invoice WHERE ordernumber='" + kNumber + "'") == "0") {
        bench::ExecBare(bare,
                        "INSERT INTO company (companyname, orgnumber, streetaddress, "
                        "postalcode, city) VALUES ('Benchmark EHF AS', '982345677', "
                        "'Storgata 19', '6413', 'MOLDE')");
        // MAX(id) takes the most recently inserted company of that name as the invoice's customer.
        bench::ExecBare(bare,
                        "INSERT INTO invoice (ordernumber, companyid, status, orderdate, "
                        "deliverydate, paymentdate, payment, currency, subject) SELECT '" +
                            kNumber +
                            "', MAX(id), 'Fakturert', CURDATE(), CURDATE(), CURDATE() + "
                            "INTERVAL 14 DAY, '14 dager', 'NOK', 'Benchmark' FROM company "
                            "WHERE companyname='Benchmark EHF AS'");
        // The first 1 000 products by id become the lines. Their id modulo 7, 3 and 5 spreads item
        // counts, discounts of 0, 5 or 10 and VAT codes 0 to 4; product id 8 gives itemcount
        // 1+1+0.25 = 2.25, discount 10, VAT code 3 and mark Kapittel 8.
        bench::ExecBare(bare,
                        "INSERT INTO items (invoiceid, productcode, producttext, price, "
                        "itemcount, discount, VATcode, piece, mark) SELECT " +
                            id +
                            ", productcode, producttext, price, 1 + id % 7 + 0.25, (id % 3) * "
                            "5, id % 5, piece, CONCAT('Kapittel ', id % 10) FROM product "
                            "ORDER BY id LIMIT 1000");
    }
    // Runs the subquery on its own and returns the invoice id as text; main turns it into an int.
    return QString::fromUtf8(bench::ScalarBare(bare, "SELECT " + id));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AppContext ctx(std::make_unique<SilentPrompter>());
    ctx.logon().AdminMode = true;
    ctx.logon().ConnectState = 1;
    // The company's name, organisation number, account and postal settings are written to the
    // STANDARD section before any invoice is written.
    for (const auto& [key, value] : {std::pair{"Firma_Navn", "Varlokken Demo AS"},
                                     {"Firma_OrgNr", "987 654 325 MVA"},
                                     {"Firma_KontoNr", "1503.12.34562"},
                                     {"Firma_PostNr", "0150"},
                                     {"Firma_PostSted", "OSLO"}})
        ctx.config().WriteKey(QStringLiteral("STANDARD"), QString::fromUtf8(key),
                              QString::fromUtf8(value));
    DataModule dm;
    bench::Check(dm.connection().Connect(bench::ServerParams()));
    if (!bench::EnsureBenchData(dm.connection())) return 1;
    MYSQL* bare = bench::ConnectBare();
    const int invoiceId = EnsureInvoice(bare).toInt();

    // The baseline selects the same invoice's lines bare, in the given order, best of five.
    const double bareLines = bench::BestOf(kRuns, [&] {
        bench::ExecBare(bare, "SELECT * FROM items WHERE invoiceid=" +
                                  QByteArray::number(invoiceId) + " ORDER BY date, mark, id");
    });
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("F") + QString::fromLatin1(kNumber) +
                                         QStringLiteral(".xml"));
    // Every run overwrites the same file, so the size printed comes from the last run.
    const double written = bench::BestOf(kRuns, [&] { bench::Check(WriteEhfTo(invoiceId, file)); });
    std::printf("EHF of invoice %s: %lld bytes\n", kNumber.constData(),
                static_cast<long long>(QFileInfo(file).size()));
    Print("EHF: a 1 000-line invoice read and written", written, bareLines, 0.2);
    mysql_close(bare);
    return 0;
}
