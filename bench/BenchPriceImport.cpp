// The vendors' lists on the large company: a price list of 100 000 lines in the mode
// "Oppdater priser på eksisterende, og legg til nye" (half existing products, half new) and a
// discount list of 20 000 lines, each against the same rows sent bare as multi-row
// INSERT ... ON DUPLICATE KEY UPDATE statements in one transaction (built before the clock
// starts). Target: <= 1.5 x bare. Before every run the new products are removed and the
// costs and discounts spoilt, so that each run writes every row.
#include <mysql.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchData.h"
#include "BenchSupport.h"
#include "SilentPrompter.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "products/DiscountListImport.h"
#include "products/PriceListImport.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace products;

namespace {

// Half the lines name existing products and half name new ones: 50 000 of each.
constexpr int kPriceLines = 100000;
constexpr int kDiscountLines = 20000;
// Rows per bare INSERT statement: 100 statements for the price list and 20 for the discount list.
constexpr int kBatch = 1000;

// Price-list layout of the bench's file: number 1 (20), text 21 (52), unit 73 (3), price 76
// (10), group 86 (5).
PriceListLayout BenchLayout() {
    // Each field is {first column, width}. The columns follow on from one another to match the
    // file written below: text starts at 1+20=21, unit at 21+52=73, price at 73+3=76, and group at
    // 76+10=86.
    PriceListLayout l;
    l.code = {1, 20};
    l.text = {21, 52};
    l.unit = {73, 3};
    l.price = {76, 10};
    l.group = {86, 5};
    return l;
}

// The price uses a dot instead of the file's comma, so it can go into SQL unquoted.
struct Row {
    QString code, text, price;
};

// Deletes the PLNY products that a run adds and sets every cost and discount to -1. Neither list
// contains -1 (prices start at 10.00, discounts at 0.5), so the next run has to change every row.
void Restore(MYSQL* bare) {
    bench::ExecBare(bare, "DELETE FROM product WHERE productcode LIKE 'PLNY%'");
    bench::ExecBare(bare, "UPDATE product SET cost=-1, discount=-1");
}

// mysql_real_escape_string needs room for 2n+1 bytes. The buffer is then cut to the length it
// returns and wrapped in single quotes.
QByteArray Escaped(MYSQL* bare, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray out(utf8.size() * 2 + 1, '\0');
    out.resize(static_cast<qsizetype>(mysql_real_escape_string(
        bare, out.data(), utf8.constData(), static_cast<unsigned long>(utf8.size()))));
    return '\'' + out + '\'';
}

}  // namespace

int main() {
    AppContext ctx(std::make_unique<SilentPrompter>());
    DataModule dm;
    if (!bench::ConnectOrExit(dm.connection()) || !bench::EnsureBenchData(dm.connection()))
        return 1;
    ctx.logon().AdminMode = true;
    ctx.logon().ConnectState = 1;
    MYSQL* bare = bench::ConnectBare();
    QTemporaryDir dir;

    // The price list: every other line an existing product, the others new.
    const QueryResult codes =
        dm.connection().Query(QStringLiteral("SELECT productcode FROM product ORDER BY id LIMIT %1")
                                  .arg(kPriceLines / 2));
    if (!codes) return 1;
    std::vector<Row> rows;
    QByteArray file;
    for (int i = 0; i < kPriceLines; ++i) {
        // Even i reuses existing code i/2; odd i gets a new code padded to seven digits, e.g. i=5
        // gives PLNY0000005.
        const QString code = i % 2 == 0 ? codes.Text(i / 2, 0)
                                        : QStringLiteral("PLNY%1").arg(i, 7, 10, QLatin1Char('0'));
        const QString text = QStringLiteral("Prislistevare nr. %1 fra leverandøren").arg(i);
        // Example: i=123 gives 10+123=133 and 23, so "133,23" in the file and 133.23 in the row.
        const QString price =
            QStringLiteral("%1,%2").arg(10 + i % 5000).arg(i % 100, 2, 10, QLatin1Char('0'));
        rows.push_back({code, text, QString(price).replace(QLatin1Char(','), QLatin1Char('.'))});
        // One fixed-width record: the code padded or cut to 20, the text padded to 52, "stk", the
        // price right-aligned in 10, the group, then CRLF.
        file += (code.leftJustified(20, QLatin1Char(' '), true) + text.leftJustified(52) +
                 QStringLiteral("stk") + price.rightJustified(10) + QStringLiteral("BENCH\r\n"))
                    .toUtf8();
    }
    const QString prices = dir.filePath(QStringLiteral("prisliste.txt"));
    QFile out(prices);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) return 1;
    out.close();

    std::vector<QByteArray> bareInserts;
    // All statements are built before timing. A row whose key already exists gets its cost and
    // text updated instead of being inserted again.
    for (int start = 0; start < kPriceLines; start += kBatch) {
        QByteArray sql =
            "INSERT INTO product (productcode,producttext,cost,piece,productgroup,vendor) VALUES ";
        for (int i = start; i < std::min(kPriceLines, start + kBatch); ++i) {
            if (i > start) sql += ',';
            sql += '(' + Escaped(bare, rows[i].code) + ',' + Escaped(bare, rows[i].text) + ',' +
                   rows[i].price.toUtf8() + ",'stk','BENCH',1)";
        }
        sql += " ON DUPLICATE KEY UPDATE cost=VALUES(cost), producttext=VALUES(producttext)";
        bareInserts.push_back(sql);
    }

    PriceImportOptions options;
    // UpdateAndAdd matches what the bare statements do: update the existing products and add the
    // new ones.
    options.mode = PriceImportMode::UpdateAndAdd;
    options.vendorId = 1;
    options.layout = BenchLayout();
    long long stored = 0;
    double ours = 1e300, theirs = 1e300;
    // Each side starts from Restore in every run, and only the best time of three is kept for
    // each.
    for (int run = 0; run < 3; ++run) {
        Restore(bare);
        ours = std::min(ours, bench::Seconds([&] {
                            const Result<ImportSummary> r = ImportPriceList(prices, options);
                            // A failed import records -1, which the stored count below then shows.
                            stored = r ? r->stored : -1;
                        }));
        Restore(bare);
        theirs = std::min(theirs, bench::Seconds([&] {
                              bench::ExecBare(bare, "START TRANSACTION");
                              for (const QByteArray& sql : bareInserts) bench::ExecBare(bare, sql);
                              bench::ExecBare(bare, "COMMIT");
                          }));
    }
    std::printf("price list: %lld of %d lines stored\n", stored, kPriceLines);
    bench::Report("ImportPriceList 100 000 lines", ours, theirs, "s", 1.5);

    // The discount list: existing products spread over the register.
    const QueryResult some = dm.connection().Query(
        QStringLiteral("SELECT productcode FROM product WHERE productcode NOT LIKE 'PLNY%' "
                       "ORDER BY id DESC LIMIT %1")
            .arg(kDiscountLines));
    if (!some) return 1;
    QByteArray discounts;
    std::vector<QByteArray> bareDiscounts;
    QByteArray sql;
    for (int i = 0; i < kDiscountLines; ++i) {
        const QString code = some.Text(i, 0);
        // Example: i=7 gives "7,5" in the file and 7.5 in the SQL.
        const QString discount = QStringLiteral("%1,5").arg(i % 40);
        // Record: code in columns 1-20, discount right-aligned in 21-25, a space, then "V" in
        // column 27, as in the layout below.
        discounts += (code.leftJustified(20, QLatin1Char(' '), true) + discount.rightJustified(5) +
                      QStringLiteral(" V\r\n"))
                         .toUtf8();
        // At every multiple of 1000 the previous batch is closed and stored and a new statement
        // begins. Example: i=1000 stores rows 0-999. The last batch is closed after the loop.
        if (i % kBatch == 0) {
            if (!sql.isEmpty())
                bareDiscounts.push_back(sql + " ON DUPLICATE KEY UPDATE discount=VALUES(discount)");
            sql = "INSERT INTO product (productcode,discount) VALUES ";
        } else {
            sql += ',';
        }
        // Only productcode and discount are given, so existing products keep their other columns
        // and get only the new discount.
        sql += '(' + Escaped(bare, code) + ',' + QByteArray::number(i % 40) + ".5)";
    }
    bareDiscounts.push_back(sql + " ON DUPLICATE KEY UPDATE discount=VALUES(discount)");
    const QString discountFile = dir.filePath(QStringLiteral("rabattliste.txt"));
    QFile dout(discountFile);
    if (!dout.open(QIODevice::WriteOnly) || dout.write(discounts) != discounts.size()) return 1;
    dout.close();
    DiscountImportOptions discountOptions;
    discountOptions.layout.code = {1, 20};
    discountOptions.layout.group = {1, 20};
    discountOptions.layout.discount = {21, 5};
    discountOptions.layout.type = {27, 1};
    double oursD = 1e300, theirsD = 1e300;
    for (int run = 0; run < 3; ++run) {
        // Restore puts every discount back to -1, so each run writes all 20 000 rows.
        Restore(bare);
        oursD = std::min(oursD, bench::Seconds([&] {
                             const Result<ImportSummary> r =
                                 ImportDiscountList(discountFile, discountOptions);
                             stored = r ? r->stored : -1;
                         }));
        Restore(bare);
        theirsD = std::min(theirsD, bench::Seconds([&] {
                               bench::ExecBare(bare, "START TRANSACTION");
                               for (const QByteArray& s : bareDiscounts) bench::ExecBare(bare, s);
                               bench::ExecBare(bare, "COMMIT");
                           }));
    }
    std::printf("discount list: %lld of %d lines stored\n", stored, kDiscountLines);
    bench::Report("ImportDiscountList 20 000 lines", oursD, theirsD, "s", 1.5);
    // Removes the added products; costs and discounts stay at -1.
    Restore(bare);
    mysql_close(bare);
    return 0;
}
