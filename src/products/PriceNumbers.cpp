/*
 * Turns an amount typed by a user or read from a vendor's list into a Decimal. ReadAmount removes
 * every blank and one currency word at each end, drops a trailing ",-" or ".-", and keeps a
 * leading minus. It keeps the last "." or "," as the decimal point and drops any earlier
 * separator. SqlNumberText prints the value, or gives "" when the text does not read as a number.
 */
#include "products/PriceNumbers.h"

using namespace db;

namespace products {

namespace {

// Besides what QChar::isSpace accepts, U+00A0 and U+202F also count as blanks.
bool IsBlank(QChar c) { return c.isSpace() || c == QChar(0xA0) || c == QChar(0x202F); }

// Removes a currency word at either end ("kr", "kr.", "NOK"), in any letter case.
QString WithoutCurrency(QString s) {
    // "kr." is tried before "kr" so that "kr.250" loses its dot too; with "kr" first, ".250" would
    // be left. After the first match at each end the search stops, so at most one word goes from
    // each end.
    static const QLatin1String words[] = {QLatin1String("kr."), QLatin1String("kr"),
                                          QLatin1String("nok")};
    for (const QLatin1String& word : words) {
        if (s.startsWith(word, Qt::CaseInsensitive)) {
            s.remove(0, word.size());
            break;
        }
    }
    for (const QLatin1String& word : words) {
        if (s.endsWith(word, Qt::CaseInsensitive)) {
            s.chop(word.size());
            break;
        }
    }
    return s;
}

}  // namespace

Decimal ReadAmount(QStringView text) {
    const Decimal none = Decimal::Invalid(Decimal::Status::NotANumber);
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (!IsBlank(c)) s += c;
    s = WithoutCurrency(s);
    // "250,-" and "250.-": whole currency units.
    if (s.endsWith(QLatin1String(",-")) || s.endsWith(QLatin1String(".-"))) s.chop(2);
    // The sign, then nothing but digits and separators.
    QString digits;
    digits.reserve(s.size() + 1);
    qsizetype i = 0;
    // A "+" is dropped and a "-" is kept, so the sign is read only in the first place.
    if (!s.isEmpty() && (s.at(0) == QLatin1Char('-') || s.at(0) == QLatin1Char('+'))) {
        if (s.at(0) == QLatin1Char('-')) digits += QLatin1Char('-');
        i = 1;
    }
    // This is the position of the last separator, or -1 when there is none. For "1.234,50" it is 5
    // (the comma), so the dot is dropped and the digits become "1234.50".
    const qsizetype decimal =
        std::max(s.lastIndexOf(QLatin1Char('.')), s.lastIndexOf(QLatin1Char(',')));
    bool anyDigit = false;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            anyDigit = true;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (i == decimal) digits += QLatin1Char('.');
        } else {
            return none;
        }
    }
    // A lone sign, or nothing but separators, ends up here with no digit.
    if (!anyDigit) return none;
    const Decimal value = Decimal::FromText(digits);
    return value.IsValid() ? value : none;
}

QString SqlNumberText(const QString& text) {
    const Decimal value = ReadAmount(text);
    return value.IsValid() ? value.ToString() : QString();
}

}  // namespace products
