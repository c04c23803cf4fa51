// Printing a 1 000-line invoice of the large company: the preview's first page (the layout run
// on the preview's page and that page painted; target <= 0.3 s), every page to a PDF (target
// <= 2 s), a preview repaint per page (painting a recorded page, and a zoom change, which runs
// the layout again, divided by the pages; target <= 50 ms), and the memory the recorded pages
// take (target <= 20 MB). The bare client library's time to read the same lines is printed
// beside the run for comparison.
#include <mysql.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchData.h"
#include "BenchSupport.h"
#include "SilentPrompter.h"
#include "crm/CrmModule.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "print/PagePainter.h"
#include "print/PrintEngine.h"
#include "print/PrintRun.h"
#include "print/layouts/DocumentPrints.h"
#include "products/ProductRules.h"
#include "sales/ItemsView.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;
using namespace products;
using namespace sales;
using namespace print;

namespace {

constexpr int kRuns = 5;
const QByteArray kNumber = "BENCHPRINT";

void Print(const char* what, double ours, double bare, double target, const char* unit = "s") {
    std::printf("%-50s %8.4f %s | bare %8.4f s | ratio %.2f (target <= %g %s)%s\n", what, ours,
                unit, bare, bare > 0 ? ours / bare : 0.0, target, unit,
                ours <= target ? "" : "  ** OVER **");
}

// The invoice with 1 000 lines in ten chapters, made once.
void EnsureInvoice(MYSQL* bare) {
    if (bench::ScalarBare(
            bare, "SELECT COUNT(*) FROM invoice WHERE ordernumber='" + kNumber + "'") != "0")
        return;
    bench::ExecBare(bare,
                    "INSERT INTO invoice (ordernumber, companyid, status, orderdate, "
                    "paymentdate, payment, currency) SELECT '" +
                        kNumber +
                        "', MIN(id), 'Ikke fakturert', CURDATE(), CURDATE() + INTERVAL 14 "
                        "DAY, '14 dager', 'NOK' FROM company");
    bench::ExecBare(bare,
                    "INSERT INTO items (invoiceid, productcode, producttext, price, itemcount, "
                    "discount, sum, cost, sumcost, VATcode, piece, mark) SELECT (SELECT id FROM "
                    "invoice WHERE ordernumber='" +
                        kNumber +
                        "'), productcode, producttext, price, 3, 0, price * 3, cost, cost * 3, "
                        "vatcode, piece, CONCAT('Kapittel ', id % 10) FROM product ORDER BY id "
                        "LIMIT 1000");
}

long ResidentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

double PaintSeconds(const RecordedPage& page) {
    QImage image(page.size, QImage::Format_RGB32);
    return bench::Seconds([&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintPage(painter, page);
    });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
    EnsureInvoice(bare);

    Table& invoices = dm.InvoiceTable();
    bench::Check(invoices.SetFilterSql("ordernumber='" + QString::fromLatin1(kNumber) + "'"));
    invoices.SetFiltered(true);
    bench::Check(invoices.Open());
    if (!ShowDocumentLines(DocumentKind::Invoice, invoices.AsInteger(QStringLiteral("id"))))
        return 1;
    layouts::PrepareInvoicePrint(false);
    PrintEngine& engine = Engine();
    const LayoutRoutine layout = engine.Layout();
    const double bareLines = bench::BestOf(kRuns, [&] {
        bench::ExecBare(bare,
                        "SELECT * FROM items WHERE invoiceid=(SELECT id FROM invoice WHERE "
                        "ordernumber='" +
                            kNumber + "') ORDER BY mark, productcode, producttext");
    });

    // The preview's first page: the run and that page painted.
    const long before = ResidentKb();
    const double firstPage = bench::BestOf(kRuns, [&] {
        engine.ClearPages();
        engine.Run(engine.PreviewCanvas());
        PaintSeconds(engine.Pages().front());
    });
    const long after = ResidentKb();
    const std::size_t pages = engine.Pages().size();
    std::size_t items = 0, textBytes = 0;
    for (const RecordedPage& page : engine.Pages())
        for (const PageItem& item : page.items) {
            ++items;
            textBytes += static_cast<std::size_t>(item.text.size()) * 2;
        }
    std::printf("invoice %s: %zu pages, %zu drawing items\n", kNumber.constData(), pages, items);
    Print("preview: first page of a 1 000-line invoice", firstPage, bareLines, 0.3);

    // A repaint: every recorded page painted, per page; a zoom change runs the layout again.
    double paintWorst = 0;
    for (const RecordedPage& page : engine.Pages())
        paintWorst = std::max(paintWorst, PaintSeconds(page));
    Print("preview: repaint of a recorded page (worst)", paintWorst, 0, 0.05);
    engine.SetZoom(engine.Zoom() + 1);
    const double zoom = bench::BestOf(kRuns, [&] {
        engine.Run(engine.PreviewCanvas());
        PaintSeconds(engine.Pages().front());
    });
    engine.SetZoom(engine.Zoom() - 1);
    Print("preview: zoom change, per page", zoom / static_cast<double>(pages), 0, 0.05);

    // Every page to a PDF.
    QTemporaryDir folder;
    PrinterChoice pdf;
    pdf.name = kPdfPrinter;
    pdf.pdfFile = folder.filePath(QStringLiteral("F.PDF"));
    const double toPdf = bench::BestOf(kRuns, [&] {
        engine.SetLayout(layout);
        engine.SetPrintTitle(QStringLiteral("F") + QString::fromLatin1(kNumber));
        bench::Check(PrintOn(pdf) == PrintResult::Printed ? Status()
                                                          : Status(Error{"PDF", 0, QString()}));
    });
    Print("PDF: every page of a 1 000-line invoice", toPdf, bareLines, 2);

    // Memory: the recorded drawing items with their texts, and the process's growth in a run.
    const double recordedMb =
        static_cast<double>(items * sizeof(PageItem) + textBytes) / (1024.0 * 1024.0);
    Print("memory: recorded pages (items and texts)", recordedMb, 0, 20, "MB");
    std::printf("memory: resident growth during the preview run %.1f MB\n",
                (after - before) / 1024.0);
    mysql_close(bare);
    return 0;
}
