/*
 * Converts the server's text form of values into numbers, decimals and Qt dates and times, and
 * typed values back into that text. The readers take a pointer and a length instead of a
 * terminated string, and give 0 or an invalid value when the text does not parse. The date and
 * time readers share the Digits cursor helper, and ToDateTime combines ToDate with ToTime at
 * offset 11. The writers produce the fixed formats that the readers accept.
 */
#include "db/FieldText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace db {

namespace fieldtext {
namespace {

// Reads up to `digits` decimal digits at p (advancing it); -1 when none.
int Digits(const char*& p, const char* end, int digits) {
    // "2024-" with 4 digits gives 2024 and leaves p at '-'; "00" gives 0, which is distinct from
    // the -1 for no digits.
    int value = 0;
    int n = 0;
    while (p < end && n < digits && *p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        ++p;
        ++n;
    }
    return n ? value : -1;
}

const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    return p;
}

}  // namespace

qint64 ToInteger(const char* data, std::size_t size) {
    const char* end = data + size;
    const char* p = SkipBlanks(data, end);
    // from_chars takes a '-' sign but not a '+', so the '+' is stepped over here.
    if (p < end && *p == '+') ++p;
    qint64 value = 0;
    auto r = std::from_chars(p, end, value);
    // The integer is used only when nothing after it starts a fraction or exponent. "12.7" stops
    // at '.', goes through ToFloat and gives 13. "12abc" gives 12. An integer out of range fails
    // from_chars and also goes through ToFloat.
    if (r.ec == std::errc() && (r.ptr == end || (*r.ptr != '.' && *r.ptr != 'e' && *r.ptr != 'E')))
        return value;
    // A decimal or floating text: rounded to the nearest whole number.
    const double d = ToFloat(data, size);
    // from_chars for double accepts "inf" and "nan", which read as 0 here.
    if (!std::isfinite(d)) return 0;
    return static_cast<qint64>(std::llround(d));
}

double ToFloat(const char* data, std::size_t size) {
    const char* end = data + size;
    const char* p = SkipBlanks(data, end);
    if (p < end && *p == '+') ++p;
    double value = 0;
    auto r = std::from_chars(p, end, value);
    // A text with no number, or one out of range, gives 0; any bytes after the number are ignored.
    if (r.ec != std::errc()) return 0;
    return value;
}

Decimal ToDecimal(const char* data, std::size_t size, bool fromDouble, int places) {
    return fromDouble ? Decimal::FromDoubleText(data, size, places)
                      : Decimal::FromServerText(data, size, places);
}

bool IsZeroDate(const char* data, std::size_t size) {
    if (size < 10) return false;
    // "0000-00-00 00:00:00.000000" qualifies, but "0000-00-00 12:00:00" does not. The 10-byte
    // minimum keeps "0" or "00:00:00" from counting.
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '0' && c != '-' && c != ' ' && c != ':' && c != '.') return false;
    }
    return true;
}

QDate ToDate(const char* data, std::size_t size) {
    const char* p = data;
    const char* end = data + size;
    const int y = Digits(p, end, 4);
    // The year may have fewer digits ("24-1-5" reads as year 24). Bytes after the day are ignored,
    // which lets a DATETIME text be read here.
    if (y < 0 || p >= end || *p++ != '-') return {};
    const int m = Digits(p, end, 2);
    if (m < 0 || p >= end || *p++ != '-') return {};
    const int d = Digits(p, end, 2);
    if (d < 0) return {};
    return QDate(y, m, d);  // invalid for the zero date and for 2024-02-30
}

QTime ToTime(const char* data, std::size_t size) {
    const char* p = data;
    const char* end = data + size;
    const int h = Digits(p, end, 2);
    // The hour is limited to two digits, and QTime rejects hours above 23, so a longer TIME such
    // as "838:59:59" reads as invalid.
    if (h < 0 || p >= end || *p++ != ':') return {};
    const int m = Digits(p, end, 2);
    if (m < 0) return {};
    int s = 0;
    int ms = 0;
    if (p < end && *p == ':') {
        ++p;
        s = Digits(p, end, 2);
        if (s < 0) return {};
        if (p < end && *p == '.') {
            ++p;
            const char* start = p;
            const int frac = Digits(p, end, 3);
            // Up to three fraction digits are scaled to milliseconds: ".5" gives 500, ".05" gives
            // 50 and ".123" gives 123. Further digits are ignored.
            if (frac > 0) ms = frac * (p - start == 1 ? 100 : p - start == 2 ? 10 : 1);
        }
    }
    return QTime(h, m, s, ms);
}

QDateTime ToDateTime(const char* data, std::size_t size) {
    const QDate date = ToDate(data, size);
    if (!date.isValid()) return {};
    QTime time(0, 0);
    // A date alone, or a time part that does not parse, gives midnight instead of an invalid
    // result.
    if (size > 11) time = ToTime(data + 11, size - 11);
    if (!time.isValid()) time = QTime(0, 0);
    return QDateTime(date, time);
}

QByteArray FromInteger(qint64 value) { return QByteArray::number(value); }

QByteArray FromFloat(double value, int decimals) {
    // Infinity and NaN are written as "0".
    if (!std::isfinite(value)) return QByteArray("0");
    if (decimals >= 0) {
        // The decimal number the double stands for, rounded half away from zero as the
        // server rounds it: 54.665, held as 54.66499..., is 54.67, as an UPDATE in SQL gives.
        const Decimal exact = Decimal::FromDouble(value, decimals);
        // When no Decimal can be formed, the text falls back to the shortest form, unrounded.
        if (exact.IsValid()) return exact.ToString().toLatin1();
    }
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, static_cast<qsizetype>(r.ptr - buffer));
}

QByteArray FromDate(const QDate& date) {
    // An invalid value gives an empty array.
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() : QByteArray();
}

QByteArray FromTime(const QTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")).toLatin1() : QByteArray();
}

QByteArray FromDateTime(const QDateTime& value) {
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1()
                           : QByteArray();
}

}  // namespace fieldtext

}  // namespace db
