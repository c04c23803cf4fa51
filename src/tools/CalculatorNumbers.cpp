// The calculator's numbers, exact in the decimal type.
#include "tools/CalculatorNumbers.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace db;

namespace tools {

namespace {

// Unsigned 128-bit integer for SquareRoot: units up to the qint64 limit (about 9.2·10^18) times
// 10^18 stay below 2^128 (about 3.4·10^38).
__extension__ typedef unsigned __int128 Wide;

// The text cleaned as typed numbers are read: what is left is a sign, digits, one point and
// an exponent, or something that is no number.
QString CleanNumberText(const QString& text) {
    QString s = text;
    // Blanks and no-break spaces are dropped, so "1 234,50" reads as one number.
    s.remove(QLatin1Char(' '));
    s.remove(QChar(0xA0));
    // "250,-" becomes "250,00": the dash goes and two zeros follow the comma, which is made a
    // point further down.
    if (s.endsWith(QLatin1String(",-")) || s.endsWith(QLatin1String(".-"))) {
        s.chop(1);
        s += QLatin1String("00");
    }
    const qsizetype lastDot = s.lastIndexOf(QLatin1Char('.'));
    const qsizetype lastComma = s.lastIndexOf(QLatin1Char(','));
    // With both signs present, the later one is the decimal sign and every other "." or "," is
    // dropped as a thousands separator: "1.234,56" keeps the comma at index 5 and gives "1234.56".
    if (lastDot >= 0 && lastComma >= 0) {
        const qsizetype decimal = std::max(lastDot, lastComma);
        QString joined;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
                if (i == decimal) joined += QLatin1Char('.');
            } else {
                joined += c;
            }
        }
        s = joined;
    }
    // With one kind of sign left, every comma becomes a point; "1.234.567" keeps both points, the
    // pattern in ReadNumber then fails, and the text reads as 0.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    QString kept;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Only ASCII digits are kept; digits of other scripts are dropped like any other
        // character.
        if (c.isDigit() && c.unicode() < 0x80) {
            kept += c;
        } else if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            kept += c;
        } else if (c == QLatin1Char('E') || c == QLatin1Char('e')) {
            // An exponent only between digits: "1E3", "1.5e-3".
            const bool digitBefore =
                !kept.isEmpty() && (kept.back().isDigit() || kept.back() == QLatin1Char('.'));
            // Looks ahead in the uncleaned text, so "1E+3" needs a digit after the sign, while
            // "1E" leaves just "1"; the letter is written as "E", the only form the ReadNumber
            // pattern accepts.
            const QChar next = i + 1 < s.size() ? s.at(i + 1) : QChar();
            const QChar afterSign = i + 2 < s.size() ? s.at(i + 2) : QChar();
            const bool digitAfter =
                next.isDigit() ||
                ((next == QLatin1Char('+') || next == QLatin1Char('-')) && afterSign.isDigit());
            if (digitBefore && digitAfter) kept += QLatin1Char('E');
        }
    }
    return kept;
}

// "12.500" is "12.5", "3.000" is "3".
QString WithoutTrailingZeros(QString text) {
    // Without a point, zeros are significant: "1200" stays.
    if (!text.contains(QLatin1Char('.'))) return text;
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

// Floor of the square root: the long double estimate may be off for large n, so the two loops move
// x to the largest value with x·x ≤ n (n = 10 gives 3).
Wide IntegerRoot(Wide n) {
    if (n == 0) return 0;
    Wide x = static_cast<Wide>(std::sqrt(static_cast<long double>(n)));
    while (x * x > n) --x;
    while ((x + 1) * (x + 1) <= n) ++x;
    return x;
}

}  // namespace

Decimal ReadNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^([+-]?)(\d+\.?\d*|\.\d+)(?:E([+-]?\d+))?$)"));
    const QRegularExpressionMatch m = number.match(CleanNumberText(text));
    if (!m.hasMatch()) return Decimal();
    // After this, point is the number of digits before the decimal point ("12.5" gives digits
    // "125", point 2), and the digit count when there is no point.
    QString digits = m.captured(2);
    qsizetype point = digits.indexOf(QLatin1Char('.'));
    if (point < 0) point = digits.size();
    digits.remove(QLatin1Char('.'));
    // The exponent moves the point; far beyond the type's range it is out of range or 0.
    if (!m.captured(3).isEmpty()) {
        bool ok = false;
        const int exponent = m.captured(3).toInt(&ok);
        // A zero mantissa is 0 whatever the exponent, so "0E999" reads as 0 rather than out of
        // range.
        const bool zero = std::all_of(digits.cbegin(), digits.cend(),
                                      [](QChar c) { return c == QLatin1Char('0'); });
        if (zero) return Decimal();
        if (!ok || exponent > 40) return Decimal::Invalid(Decimal::Status::Overflow);
        if (exponent < -40) return Decimal();
        // "1.5E-3" moves the point from 1 to -2.
        point += exponent;
    }
    // Leading zeros fill a negative point: "15" becomes "0015" with point 0, so the text is
    // "0.0015".
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    // Trailing zeros fill a point past the digits: "1.5E3" gives "1500" with no fraction.
    if (point > digits.size()) digits.append(QString(point - digits.size(), QLatin1Char('0')));
    const QString whole = point == 0 ? QStringLiteral("0") : digits.left(point);
    const QString fraction = digits.mid(point);
    QString plain = m.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
    plain += whole;
    if (!fraction.isEmpty()) plain += QLatin1Char('.') + fraction;
    const Decimal value =
        Decimal::FromText(plain, fraction.size() > Decimal::kMaxScale ? Decimal::kMaxScale : -1);
    return value.IsValid() ? value : Decimal::Invalid(Decimal::Status::Overflow);
}

QString EntryText(const Decimal& value) {
    // Trace of the header's example: "1234567.89" is padded to 14 characters; the character at
    // index 7 is the digit "4", so a blank goes in at 8; then the "1" at index 4 gives a blank at
    // 5. Inserting at 8 first leaves index 5 where it was.
    QString text = value.Round(2).ToString().rightJustified(14, QLatin1Char(' '));
    // A blank that would stand between the sign and the digits goes in front instead.
    for (const qsizetype at : {8, 5}) {
        if (text.at(at - 1).isDigit())
            text.insert(at, QLatin1Char(' '));
        else
            text.prepend(QLatin1Char(' '));
    }
    return text;
}

std::optional<Decimal> InputValue(const QString& input, const Decimal& listSum) {
    // The numbers and the operators between them.
    QStringList numbers{QString()};
    QString operators;
    for (const QChar c : input) {
        if (c == QLatin1Char('*') || c == QLatin1Char('/')) {
            operators += c;
            numbers << QString();
        } else {
            numbers.back() += c;
        }
    }
    // Only an operator with a blank first number works on the sum; an empty input reads as 0 and
    // is refused as 0.00 below.
    const bool onSum = !operators.isEmpty() && numbers.front().trimmed().isEmpty();
    Decimal value = onSum ? listSum : ReadNumber(numbers.front());
    for (qsizetype i = 0; i < operators.size() && value.IsValid(); ++i) {
        // An empty number after an operator reads as 0: "3*" enters nothing, "3/" is a division by
        // zero.
        const Decimal x = ReadNumber(numbers[i + 1]);
        if (operators[i] == QLatin1Char('*')) {
            // Each step passes 10 where SquareText passes 2 for its two decimals, so the steps
            // keep more decimals than the final rounding to two.
            value = Decimal::Multiply(value, x, 10);
        } else {
            if (x.IsZero()) return std::nullopt;
            value = Decimal::Divide(value, x, 10);
        }
    }
    if (!value.IsValid()) return std::nullopt;
    // An entry holds two decimals: a value that shows as 0.00 enters nothing.
    const Decimal entry = value.Round(2);
    if (!entry.IsValid() || entry.IsZero()) return std::nullopt;
    return entry;
}

Decimal SquareRoot(const Decimal& x, int places) {
    if (!x.IsValid() || x.IsNegative() || places < 0 || places > 9)
        return Decimal::Invalid(Decimal::Status::NotANumber);
    // sqrt(x) * 10^places = sqrt(x * 10^(2 places)), in whole units, rounded half up.
    const Decimal cut = x.Scale() > 2 * places ? x.Round(2 * places, Rounding::TowardZero) : x;
    Wide n = static_cast<Wide>(cut.Units());
    for (int i = cut.Scale(); i < 2 * places; ++i) n *= 10;
    const Wide root = IntegerRoot(n);
    // Half up: root + 1 when n >= (root + 1/2)^2, that is 4n >= (2 root + 1)^2.
    const Wide rounded = 4 * n >= (2 * root + 1) * (2 * root + 1) ? root + 1 : root;
    return Decimal::FromUnits(static_cast<qint64>(rounded), places);
}

std::optional<QString> SquareText(const QString& input) {
    const Decimal x = ReadNumber(input);
    const Decimal square = Decimal::Multiply(x, x, 2);
    if (!square.IsValid()) return std::nullopt;
    return WithoutTrailingZeros(square.ToString());
}

QString PiText() { return QStringLiteral("3.14159265"); }

std::optional<QString> RootText(const QString& input) {
    const Decimal root = SquareRoot(ReadNumber(input), 8);
    if (!root.IsValid()) return std::nullopt;
    // Unlike SquareText, trailing zeros are not cut here.
    return root.ToString();
}

QString SineText(const QString& input) {
    const double degrees = ReadNumber(input).ToDouble();
    // Dividing by the degrees in a radian turns degrees into radians; the value goes through
    // double, so it is not exact.
    QString text = QString::number(std::sin(degrees / 57.29577951308232), 'f', 10);
    // The zeros at the end go, the point stays: the sine of 90 is "1.".
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    // A result just below zero, as for -180 degrees, prints as "-0.0000000000" and is shown as
    // "0.".
    if (text == QLatin1String("-0.")) text = QStringLiteral("0.");
    return text;
}

QString ResultToInput(const QString& shown) {
    QString text = shown.trimmed();
    // The thousands blanks that EntryText inserts go, so the text reads back as one number.
    text.remove(QLatin1Char(' '));
    return WithoutTrailingZeros(text);
}

}  // namespace tools
