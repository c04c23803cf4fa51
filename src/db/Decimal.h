#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstddef>
#include <cstdint>

namespace db {

// How Decimal::Round treats the digits it drops.
enum class Rounding {
    HalfAwayFromZero,  // 2.675 -> 2.68, -99.005 -> -99.01
    Ceiling,           // up in value: -50.5 -> -50, 50.5 -> 51
    TowardZero,        // the integer part: -50.5 -> -50, 50.5 -> 50
};

// An exact decimal amount: a 64-bit whole number of units of 10^-scale (scale 0 to 18), so
// 1234.50 is 123450 with scale 2. Read from text and written as text, never through double.
// Sums keep the larger scale exactly; products and quotients are worked out in 128 bits and
// rounded once to a stated number of places.
//
// A result that does not fit, a division by zero or a text that is no number gives an
// invalid value, which stays invalid through further arithmetic and compares unordered:
// check IsValid() (and Status() for the reason) where the result is used.
class Decimal {
  public:
    enum class Status : std::uint8_t { Ok, Overflow, DivisionByZero, NotANumber };
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;  // 0
    static Decimal Invalid(Status why);
    static Decimal FromInteger(qint64 whole);
    // `units` of 10^-scale: FromUnits(12345, 2) is 123.45. A scale outside 0..18 is invalid.
    static Decimal FromUnits(qint64 units, int scale);
    // A number as people and files write it: blanks anywhere (also no-break and thin ones,
    // as between thousands), an optional sign, digits with one "." or "," as the decimal
    // sign: "1 234,50", "-0.5", ",5". No exponent, no other characters. The value keeps the
    // decimals as written ("2.50" has two), but at most 18; with `places` >= 0 it is
    // rounded to that many places (half away from zero) as it is read.
    static Decimal FromText(QStringView text, int places = -1);
    // The server's text of a DECIMAL or integer column: digits with "." and an optional
    // exponent ("1.5e-7").
    static Decimal FromServerText(const char* data, std::size_t size, int places = -1);

    // At the edge only, where a double column or a double API hands over a number.
    // The text of a double (the server's, or the shortest one that reads back as it)
    // rounded to `places`. Below six places it is first rounded to six more than that,
    // which drops the noise of double arithmetic (2.6749999999999998 is 2.675 and so 2.68);
    // six places or more round the text once, as the server's CAST to DECIMAL does.
    static Decimal FromDoubleText(const char* data, std::size_t size, int places);
    static Decimal FromDoubleText(const QString& text, int places);
    // The decimal number a double stands for (54.665, not 54.66499999...) as above; NaN and
    // infinity are invalid.
    static Decimal FromDouble(double value, int places);

    bool IsValid() const { return status_ == Status::Ok; }
    Status status() const { return status_; }
    bool IsZero() const { return IsValid() && units_ == 0; }
    bool IsNegative() const { return IsValid() && units_ < 0; }
    qint64 Units() const { return units_; }
    int Scale() const { return scale_; }

    // The one rounding of the program: to `places` decimals (0 to 18), half away from zero
    // unless told otherwise. The result has exactly `places` decimals (1.5 to 2 places is
    // 1.50).
    Decimal Round(int places, Rounding mode = Rounding::HalfAwayFromZero) const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    // a * b rounded to `places`.
    static Decimal Multiply(const Decimal& a, const Decimal& b, int places);
    // a * percent / 100 rounded to `places` (a VAT, a discount, a mark-up).
    static Decimal Percent(const Decimal& a, const Decimal& percent, int places);
    // a / b rounded to `places`; b = 0 is invalid (DivisionByZero).
    static Decimal Divide(const Decimal& a, const Decimal& b, int places);

    // By value, whatever the scales: 1.5 == 1.50. Invalid values are unordered.
    friend std::partial_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) {
        return (a <=> b) == std::partial_ordering::equivalent;
    }

    // The plain text SQL and files take: "-1234.50", "7"; "" when invalid.
    QString ToString() const;
    // As shown to Norwegian users: a blank between every three digits and a decimal comma,
    // "9 999 999 999 999,99"; "" when invalid.
    QString NorwegianText() const;
    // At the edge only, for a double column or API: the nearest double.
    double ToDouble() const;

  private:
    friend class DecimalMath;
    static constexpr int kNoisePlaces = 6;
    qint64 units_ = 0;
    std::int8_t scale_ = 0;
    Status status_ = Status::Ok;
};

// The number in a typed or imported text, read as frame::ParseNumber reads it (blanks dropped,
// "," as a decimal sign, other characters dropped) but straight into a Decimal, never through
// double, rounded to `places`; 0 when the text holds no number (or one that does not fit).
Decimal ParseDecimal(const QString& text, int places);

// `x` rounded to `decimals` places, a blank as thousands separator three and six places
// left of the decimal point (when x is at least 1000 and at least one million), a decimal
// point, padded on the left to `width`: FormatThousands(12, 2, 1234.5) is "    1 234.50".
QString FormatThousands(int width, int decimals, const Decimal& x);

}  // namespace db
