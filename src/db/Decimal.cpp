/*
 * Implements Decimal's arithmetic, parsing and formatting. Public members forward to DecimalMath,
 * a friend whose static helpers widen units to 128 bits, compute, and hand most results to Fit,
 * which checks the 64-bit range. Every text entry point (FromText, FromServerText, FromDoubleText,
 * FromDouble, ParseDecimal) ends in Parse, and output starts from ToString, with Grouped adding
 * separators. An invalid operand's status is carried into the result through Either.
 */
#include "db/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "frame/TextHelpers.h"

namespace db {

// 128 bits for products and quotients before they are rounded back to 64.
__extension__ typedef __int128 Wide;

namespace {

// The lower bound used is -kMaxUnits, not the type's minimum, so every stored value has a
// negatable twin.
constexpr qint64 kMaxUnits = std::numeric_limits<qint64>::max();
constexpr int kMaxWideDigits = 38;  // 10^38 still fits in 128 bits

// 10^n for n = 0..38.
Wide Power10(int n) {
    // Built once on first call; n must stay in 0..38, which ScaleUp guards and the scale limits of
    // 18 keep for the other callers.
    static const auto table = [] {
        std::array<Wide, kMaxWideDigits + 1> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    return table[static_cast<std::size_t>(n)];
}

// n / d (d > 0) rounded to a whole number by `mode`.
Wide DivideRounded(Wide n, Wide d, Rounding mode) {
    // Integer division truncates toward zero, so q is already the TowardZero result and r carries
    // n's sign.
    Wide q = n / d;
    const Wide r = n % d;
    if (r == 0) return q;
    switch (mode) {
        case Rounding::HalfAwayFromZero: {
            const Wide rest = r < 0 ? -r : r;
            // rest >= d - rest is 2 * rest >= d without doubling; -7 / 2 gives q -3, r -1, rest 1
            // >= 1, so -4.
            if (rest >= d - rest) q += n < 0 ? -1 : 1;
            break;
        }
        case Rounding::Ceiling:
            // With d > 0, r > 0 only for positive n; a negative n is already truncated upward
            // (-505 / 10 stays -50).
            if (r > 0) ++q;
            break;
        case Rounding::TowardZero:
            break;
    }
    return q;
}

// Whether n * 10^k fits; when it does, `out` holds it.
bool ScaleUp(Wide n, int k, Wide& out) {
    // Beyond 38 the table has no entry and any nonzero n surely overflows, so only zero survives.
    if (k > kMaxWideDigits) return n == 0 ? (out = 0, true) : false;
    return !__builtin_mul_overflow(n, Power10(k), &out);
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0x00A0 || c == 0x202F || c == 0x2009;
}

}  // namespace

// The arithmetic on the private representation.
class DecimalMath {
  public:
    static Decimal Invalid(Decimal::Status status) {
        Decimal d;
        d.status_ = status;
        return d;
    }

    // `units` of 10^-scale, or Overflow when it does not fit in 64 bits.
    static Decimal Fit(Wide units, int scale) {
        // The symmetric bound keeps the minimum qint64 out, so operator- and ToString can negate
        // any valid value. Callers keep scale in 0..18.
        if (units > kMaxUnits || units < -kMaxUnits) return Invalid(Decimal::Status::Overflow);
        Decimal d;
        d.units_ = static_cast<qint64>(units);
        d.scale_ = static_cast<std::int8_t>(scale);
        return d;
    }

    // `units` of 10^-scale (scale up to 38) rounded to `places`.
    static Decimal Rescale(Wide units, int scale, int places, Rounding mode) {
        // Out-of-range places clamp to 0 or 18 rather than failing. Rescale(12345, 2, 1) divides
        // by 10: 1234 remainder 5, so 1235, i.e. 123.5.
        places = std::clamp(places, 0, Decimal::kMaxScale);
        if (places >= scale) {
            Wide up = 0;
            if (!ScaleUp(units, places - scale, up)) return Invalid(Decimal::Status::Overflow);
            return Fit(up, places);
        }
        return Fit(DivideRounded(units, Power10(scale - places), mode), places);
    }

    // The first of two invalid values, or Ok.
    static Decimal::Status Either(const Decimal& a, const Decimal& b) {
        // a's status when a is invalid, else b's, which is Ok when both are valid.
        return a.IsValid() ? b.status_ : a.status_;
    }

    // Both as units of the larger scale.
    static int Align(const Decimal& a, const Decimal& b, Wide& ua, Wide& ub) {
        // Scales are at most 18, so each factor is at most 10^18 and the 64-bit units times it fit
        // in 128 bits, as does their sum.
        const int scale = std::max(a.scale_, b.scale_);
        ua = Wide(a.units_) * Power10(scale - a.scale_);
        ub = Wide(b.units_) * Power10(scale - b.scale_);
        return scale;
    }

    static Decimal Add(const Decimal& a, const Decimal& b, int sign) {
        if (Either(a, b) != Decimal::Status::Ok) return Invalid(Either(a, b));
        Wide ua = 0, ub = 0;
        const int scale = Align(a, b, ua, ub);
        // 1.5 + 0.25 aligns to 150 + 25 at scale 2, giving 1.75; only the final sum is
        // range-checked.
        return Fit(ua + sign * ub, scale);
    }

    // a * b / 10^shift rounded to `places`.
    static Decimal Product(const Decimal& a, const Decimal& b, int shift, int places) {
        if (Either(a, b) != Decimal::Status::Ok) return Invalid(Either(a, b));
        // Two 64-bit factors always fit in 128 bits, and the combined scale (at most 36 + 2) stays
        // within Power10. Percent(200.00, 25, 2): 20000 * 25 at scale 4 is 50.0000, rounded to
        // 50.00.
        const Wide product = Wide(a.units_) * Wide(b.units_);
        return Rescale(product, a.scale_ + b.scale_ + shift, places, Rounding::HalfAwayFromZero);
    }

    static Decimal Quotient(const Decimal& a, Decimal b, int places) {
        if (Either(a, b) != Decimal::Status::Ok) return Invalid(Either(a, b));
        // Checked before the stripping loop below, which would not end on zero units.
        if (b.units_ == 0) return Invalid(Decimal::Status::DivisionByZero);
        places = std::clamp(places, 0, Decimal::kMaxScale);
        // Fewer decimals in the divisor keep the dividend's factor small.
        while (b.scale_ > 0 && b.units_ % 10 == 0) {
            b.units_ /= 10;
            --b.scale_;
        }
        // a / b = a.units * 10^(b.scale + places - a.scale) / b.units, in units of 10^-places.
        const int k = b.scale_ + places - a.scale_;
        Wide n = a.units_;
        Wide d = b.units_;
        // 1 / 3 to 2 places: k = 2, n = 100, d = 3, giving 33, i.e. 0.33. A negative k grows d by
        // at most 10^18, which fits.
        if (k >= 0) {
            if (!ScaleUp(n, k, n)) return Invalid(Decimal::Status::Overflow);
        } else {
            d *= Power10(-k);
        }
        // DivideRounded needs d > 0, so the sign moves into n.
        if (d < 0) {
            n = -n;
            d = -d;
        }
        return Fit(DivideRounded(n, d, Rounding::HalfAwayFromZero), places);
    }

    static std::partial_ordering Compare(const Decimal& a, const Decimal& b) {
        // Unordered makes ==, < and > all false for an invalid operand.
        if (!a.IsValid() || !b.IsValid()) return std::partial_ordering::unordered;
        Wide ua = 0, ub = 0;
        Align(a, b, ua, ub);
        return ua < ub   ? std::partial_ordering::less
               : ua > ub ? std::partial_ordering::greater
                         : std::partial_ordering::equivalent;
    }

    // [sign] digits [. digits] [e [sign] digits] and nothing else, rounded to `places` (-1:
    // as written, but at most 18 decimals).
    static Decimal Parse(const char* p, const char* end, int places, bool exponent) {
        const Decimal notANumber = Invalid(Decimal::Status::NotANumber);
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
        // The value is 0.<digits> * 10^position; `written` counts the decimals as written.
        std::string digits;
        // Leading zeros never enter digits. "0.05": the zero after the point makes position -1,
        // digits "5", written 2, so 0.5 * 10^-1.
        long long position = 0;
        long long written = 0;
        bool point = false, seen = false;
        for (; p < end; ++p) {
            if (*p >= '0' && *p <= '9') {
                seen = true;
                written += point;
                if (digits.empty() && *p == '0') {
                    position -= point;  // a leading zero after the point
                    continue;
                }
                digits += *p;
                position += !point;
            } else if (*p == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        // At least one digit is required; "", "-" and "." are not numbers.
        if (!seen) return notANumber;
        if (exponent && p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            bool minus = false;
            if (p < end && (*p == '+' || *p == '-')) minus = *p++ == '-';
            // A bare "e" or "e-" fails here; "e" followed by a non-digit fails at the end check
            // below.
            if (p == end) return notANumber;
            long long shift = 0;
            for (; p < end && *p >= '0' && *p <= '9'; ++p)
                shift = std::min(shift * 10 + (*p - '0'), 1000000LL);
            if (minus) shift = -shift;
            position += shift;
            // Shifting the point right removes written decimals: "1.5e-7" has 1 + 7 = 8.
            written = std::max(0LL, written - shift);
        }
        // Anything left over, trailing text or a second point, rejects the whole text.
        if (p != end) return notANumber;
        while (!digits.empty() && digits.back() == '0') digits.pop_back();

        // -1 keeps the written decimals; either way at most 18.
        long long scale = std::min<long long>(places < 0 ? written : places, Decimal::kMaxScale);
        // The units are the first position + scale digits; the next one rounds.
        const long long kept = position + scale;
        // Twenty or more significant digits with a nonzero first one are at least 10^19 and cannot
        // fit; an all-zero value skips this check.
        if (!digits.empty() && kept > 19) return Invalid(Decimal::Status::Overflow);
        Wide units = 0;
        for (long long i = 0; i < kept; ++i)
            units = units * 10 + (i < static_cast<long long>(digits.size()) ? digits[i] - '0' : 0);
        // Rounding the magnitude before the sign is applied makes it half away from zero.
        if (kept >= 0 && kept < static_cast<long long>(digits.size()) && digits[kept] >= '5')
            ++units;
        return Fit(negative ? -units : units, static_cast<int>(scale));
    }

    // The plain text with blanks between the groups of three digits left of the point (at
    // most `groups` of them) and `point` as the decimal sign.
    static QString Grouped(const Decimal& d, int groups, QChar point) {
        QString text = d.ToString();
        if (text.isEmpty()) return text;
        qsizetype at = text.indexOf(u'.');
        if (at < 0)
            at = text.size();
        else
            text[at] = point;
        const qsizetype first = text.startsWith(u'-') ? 1 : 0;
        // Each insertion lies left of the previous ones, so earlier positions stay valid. "-123":
        // at 4, first 1, 4 - 3 is not > 1, so no blank follows the sign.
        for (int g = 1; g <= groups && at - 3 * g > first; ++g) text.insert(at - 3 * g, u' ');
        return text;
    }
};

Decimal Decimal::Invalid(Status why) { return DecimalMath::Invalid(why); }

Decimal Decimal::FromInteger(qint64 whole) { return DecimalMath::Fit(whole, 0); }

Decimal Decimal::FromUnits(qint64 units, int scale) {
    // The scale limit is checked here; the units are range-checked by Fit.
    if (scale < 0 || scale > kMaxScale) return DecimalMath::Invalid(Status::NotANumber);
    return DecimalMath::Fit(units, scale);
}

Decimal Decimal::FromText(QStringView text, int places) {
    std::string plain;
    plain.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (IsBlank(c.unicode())) continue;
        // Non-ASCII characters other than the blanks above are rejected, so the cast to char never
        // truncates.
        if (c.unicode() >= 0x80) return DecimalMath::Invalid(Status::NotANumber);
        // With "," mapped to ".", a text holding both signs has two points and Parse rejects it.
        plain += c == u',' ? '.' : static_cast<char>(c.unicode());
    }
    return DecimalMath::Parse(plain.data(), plain.data() + plain.size(), places, false);
}

Decimal Decimal::FromServerText(const char* data, std::size_t size, int places) {
    const char* end = data + size;
    while (data < end && (*data == ' ' || *data == '\t')) ++data;
    while (end > data && (end[-1] == ' ' || end[-1] == '\t')) --end;
    return DecimalMath::Parse(data, end, places, true);
}

Decimal Decimal::FromDoubleText(const char* data, std::size_t size, int places) {
    // Here places + 6 stays below 12. "2.6749999999999998" to 2 places reads as 2.67500000 and
    // rounds to 2.68.
    if (places < 0 || places >= kNoisePlaces) return FromServerText(data, size, places);
    const Decimal fine = FromServerText(data, size, places + kNoisePlaces);
    // Where those decimals do not fit, a double is too large to carry such noise anyway.
    if (fine.status() == Status::Overflow) return FromServerText(data, size, places);
    return fine.Round(places);
}

Decimal Decimal::FromDoubleText(const QString& text, int places) {
    const QByteArray bytes = text.toLatin1();
    return FromDoubleText(bytes.constData(), static_cast<std::size_t>(bytes.size()), places);
}

Decimal Decimal::FromDouble(double value, int places) {
    if (!std::isfinite(value)) return DecimalMath::Invalid(Status::NotANumber);
    char buffer[64];
    // Without a precision to_chars writes the shortest text that reads back as the same double,
    // possibly with an exponent, which FromServerText accepts.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return FromDoubleText(buffer, static_cast<std::size_t>(r.ptr - buffer), std::max(0, places));
}

Decimal Decimal::Round(int places, Rounding mode) const {
    // An invalid value passes through with its status unchanged.
    if (!IsValid()) return *this;
    return DecimalMath::Rescale(units_, scale_, places, mode);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.units_ = -units_;  // never the one value without a positive twin (Fit keeps it out)
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) { return DecimalMath::Add(a, b, 1); }

Decimal operator-(const Decimal& a, const Decimal& b) { return DecimalMath::Add(a, b, -1); }

Decimal Decimal::Multiply(const Decimal& a, const Decimal& b, int places) {
    return DecimalMath::Product(a, b, 0, places);
}

Decimal Decimal::Percent(const Decimal& a, const Decimal& percent, int places) {
    return DecimalMath::Product(a, percent, 2, places);
}

Decimal Decimal::Divide(const Decimal& a, const Decimal& b, int places) {
    return DecimalMath::Quotient(a, b, places);
}

std::partial_ordering operator<=>(const Decimal& a, const Decimal& b) {
    return DecimalMath::Compare(a, b);
}

QString Decimal::ToString() const {
    if (!IsValid()) return QString();
    const bool negative = units_ < 0;
    QString digits = QString::number(negative ? -units_ : units_);
    if (scale_ > 0) {
        // Padding to scale + 1 digits leaves one digit before the point: 5 at scale 2 becomes
        // "005", then "0.05".
        digits = digits.rightJustified(scale_ + 1, u'0');
        digits.insert(digits.size() - scale_, u'.');
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

QString Decimal::NorwegianText() const {
    // Grouping is effectively unlimited; dividing by 4 keeps 3 * g inside int in Grouped's loop.
    return DecimalMath::Grouped(*this, std::numeric_limits<int>::max() / 4, u',');
}

double Decimal::ToDouble() const {
    if (!IsValid()) return std::numeric_limits<double>::quiet_NaN();
    // Reading the decimal text gives the double nearest to the exact decimal value.
    const QByteArray text = ToString().toLatin1();
    double value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

Decimal ParseDecimal(const QString& text, int places) {
    const QByteArray number = frame::NumberText(text).toLatin1();
    const Decimal value = Decimal::FromServerText(
        number.constData(), static_cast<std::size_t>(number.size()), std::max(0, places));
    // Invalid text gives zero with `places` decimals, e.g. 0.00 for two places.
    return value.IsValid() ? value : Decimal().Round(std::max(0, places));
}

QString FormatThousands(int width, int decimals, const Decimal& x) {
    // Two groups place blanks only at thousands and millions, with "." as the decimal sign.
    return DecimalMath::Grouped(x.Round(std::max(0, decimals)), 2, u'.')
        .rightJustified(width, u' ');
}

}  // namespace db
