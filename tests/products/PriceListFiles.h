#pragma once
// Vendors' price lists and discount lists for the import tests, in the layout the import
// windows start with.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace pricelists {

// A price-list line: 4 characters of record number, the product number at 5 (7), the text
// at 19 (52), the unit at 71 (3), the price at 74 (9, right-aligned), the group at 83 (5).
inline QString PriceLine(const QString& code, const QString& text, const QString& unit,
                         const QString& price, const QString& group,
                         const QString& record = QStringLiteral("1001")) {
    auto pad = [](const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); };
    return pad(record, 4) + pad(code, 7) + QString(7, QLatin1Char(' ')) + pad(text, 52) +
           pad(unit, 3) + price.rightJustified(9, QLatin1Char(' '), true) + pad(group, 5);
}

// A discount-list line: "RABATT", the key at 7 (8), the discount at 15 (5), the type at 21.
inline QString DiscountLine(const QString& key, const QString& discount, const QString& type) {
    return QStringLiteral("RABATT") + key.leftJustified(8, QLatin1Char(' '), true) +
           discount.rightJustified(5, QLatin1Char(' '), true) + QLatin1Char(' ') + type;
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The lines as UTF-8 with CR LF.
inline bool WriteLines(const QString& path, const QStringList& lines) {
    return WriteBytes(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

}  // namespace pricelists
