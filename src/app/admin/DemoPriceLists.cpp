#include "app/admin/DemoPriceLists.h"

#include <QDir>
#include <QFileInfo>

#include "frame/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/TextEncoding.h"

using namespace platform;
using namespace frame;

namespace admin {

namespace {

struct ListProduct {
    const char* code;
    const char* text;
    const char* unit;
    const char* price;  // as the vendor writes it
};

const ListProduct kPriceList[] = {
    {"SB10001", "Rørklips 15 mm, 10 stk", "pk", "54,90"},
    {"SB10002", "Rørklips 22 mm, 10 stk", "pk", "64,90"},
    {"SB10003", "Pressfitting T-stykke 15 mm", "stk", "32,50"},
    {"SB10004", "Pressfitting muffe 15 mm", "stk", "19,90"},
    {"SB10005", "Pressfitting bend 90° 22 mm", "stk", "36,00"},
    {"SB10006", "Stoppekran ½\" med avtapping", "stk", "189,00"},
    {"SB10007", "Vannlåsrør 32 mm, hvit", "stk", "79,50"},
    {"SB10008", "Fordelerskap for 4 kurser", "stk", "1 249,00"},
    {"SB10009", "Gjennomføring for PEX-rør, 10 stk", "pk", "149,-"},
    {"SB10010", "Gjengetape teflon 12 mm x 12 m", "rull", "12,90"},
};

// A line at the import's starting positions: a record number in 1-4, the product number
// at 5 (7), the text at 19 (52), the unit at 71 (3), the price at 74 (9, right-aligned)
// and the group at 83 (5).
QString PriceLine(int number, const ListProduct& p) {
    const QString price = QString::fromUtf8(p.price);
    return QString::number(1000 + number) + PadRight(QString::fromUtf8(p.code), 7) +
           QString(7, QLatin1Char(' ')) + PadRight(QString::fromUtf8(p.text), 52) +
           PadRight(QString::fromUtf8(p.unit), 3) + QString(9 - price.size(), QLatin1Char(' ')) +
           price + QStringLiteral("VVS");
}

// A line of the discount list: "RABATT" in 1-6, the product number or group at 7 (8), the
// discount at 15 (5), the type at 21.
QString DiscountLine(const QString& key, const QString& discount, const QString& type) {
    return QStringLiteral("RABATT") + PadRight(key, 8) +
           QString(5 - discount.size(), QLatin1Char(' ')) + discount + QLatin1Char(' ') + type;
}

Status WriteList(const QString& path, const QStringList& lines, QStringList* written) {
    if (QFileInfo::exists(path)) return {};
    QString error;
    if (!WriteFileAtomic(
            path, EncodeWindows1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
            &error))
        return Error{error, 0, path};
    if (written) written->append(path);
    return {};
}

}  // namespace

QString DemoPriceListName() { return QStringLiteral("Sandnes Byggevarer prisliste.txt"); }
QString DemoDiscountListName() { return QStringLiteral("Sandnes Byggevarer rabattliste.txt"); }

Status WriteDemoPriceLists(const QString& folder, QStringList* written) {
    if (!QDir().mkpath(folder))
        return Error{QStringLiteral("kan ikke lage mappen ") + folder, 0, QString()};
    QStringList prices;
    int number = 0;
    for (const ListProduct& p : kPriceList) prices << PriceLine(++number, p);
    // The group's discount first, then the products with a discount of their own.
    const QStringList discounts{
        DiscountLine(QStringLiteral("VVS"), QStringLiteral("10"), QStringLiteral("G")),
        DiscountLine(QStringLiteral("SB10001"), QStringLiteral("15"), QStringLiteral("V")),
        DiscountLine(QStringLiteral("SB10002"), QStringLiteral("15"), QStringLiteral("V")),
        DiscountLine(QStringLiteral("SB10008"), QStringLiteral("22,5"), QStringLiteral("V")),
        DiscountLine(QStringLiteral("SB10010"), QStringLiteral("30"), QStringLiteral("V")),
    };
    const QString dir = QDir(folder).absolutePath() + QLatin1Char('/');
    if (Status done = WriteList(dir + DemoPriceListName(), prices, written); !done) return done;
    return WriteList(dir + DemoDiscountListName(), discounts, written);
}

}  // namespace admin
