/*
 * Small text conversions used across the program: reordering and formatting date texts, trimming
 * and padding blanks, reading numbers out of loosely typed or imported text, repairing letters
 * from DOS files, and reversible password scrambling. Each function works on its argument alone.
 * ParseNumber builds on NumberText, which normalizes the separators, filters the characters and
 * then checks the result against one number pattern.
 */
#include "frame/TextHelpers.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace frame {

QString DateTimeText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString SwapDateOrder(const QString& text) {
    // Positions, not digits, decide the case: a "." at index 2 takes characters 6–9, 3–4 and 0–1,
    // and a "." at index 4 takes 8–9, 5–6 and 0–3. Shorter text gives empty pieces, so "12.3"
    // becomes ".3.12".
    if (text.size() >= 3 && text.at(2) == QLatin1Char('.')) {
        return text.mid(6, 4) + QLatin1Char('.') + text.mid(3, 2) + QLatin1Char('.') + text.left(2);
    }
    if (text.size() >= 5 && text.at(4) == QLatin1Char('.')) {
        return text.mid(8, 2) + QLatin1Char('.') + text.mid(5, 2) + QLatin1Char('.') + text.left(4);
    }
    return text;
}

// Every code unit up to 32 counts as blank, so tabs, line breaks and other control characters are
// removed too, while a non-breaking space stays.
QString TrimBlanks(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from).unicode() <= ' ') ++from;
    while (to > from && text.at(to - 1).unicode() <= ' ') --to;
    return text.mid(from, to - from);
}

QString TrimRightBlanks(const QString& text) {
    qsizetype to = text.size();
    while (to > 0 && text.at(to - 1).unicode() <= ' ') --to;
    return text.left(to);
}

QString PadRight(const QString& text, int n) {
    if (n <= 0) return QString();
    // The final true cuts longer text, so "abcdef" with n 3 gives "abc".
    return text.leftJustified(n, QLatin1Char(' '), true);
}

QString AfterLastSlash(const QString& text) {
    // Without a slash, lastIndexOf gives -1 and mid starts at 0, returning the whole text. A
    // trailing slash gives "".
    return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
}

QString NumberText(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char(' '));
    s.remove(QChar(0xA0));
    // "250,-" and "250.-": whole currency units.
    if (s.endsWith(QLatin1String(",-")) || s.endsWith(QLatin1String(".-"))) {
        // Drops the "-" and appends two zeros: "250,-" becomes "250,00", then "250.00" once the
        // comma is replaced.
        s.chop(1);
        s += QLatin1String("00");
    }
    // With both signs present the last one is the decimal sign.
    const qsizetype lastDot = s.lastIndexOf(QLatin1Char('.'));
    const qsizetype lastComma = s.lastIndexOf(QLatin1Char(','));
    // Only the sign at the larger index survives, as ".". In "1.234,50" the dot is at 1 and the
    // comma at 5, giving "1234.50".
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
    // A lone kind of sign is always decimal, so "1,234" reads as 1.234.
    s.replace(QLatin1Char(','), QLatin1Char('.'));

    QString kept;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isDigit() && c.unicode() < 0x80) {
            kept += c;
        } else if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            kept += c;
        } else if (c == QLatin1Char('E')) {
            // An exponent only between digits: "1E3", "1.5E-3".
            const bool digitBefore =
                !kept.isEmpty() && (kept.back().isDigit() || kept.back() == QLatin1Char('.'));
            const QChar next = i + 1 < s.size() ? s.at(i + 1) : QChar();
            const QChar afterSign = i + 2 < s.size() ? s.at(i + 2) : QChar();
            const bool digitAfter =
                next.isDigit() ||
                ((next == QLatin1Char('+') || next == QLatin1Char('-')) && afterSign.isDigit());
            if (digitBefore && digitAfter) kept += c;
        }
    }
    // Signs and dots are kept wherever they stood, so the pattern rejects misplaced ones: "5-3"
    // and "1.2.3" both give "".
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)(E[+-]?\d+)?$)"));
    return number.match(kept).hasMatch() ? kept : QString();
}

double ParseNumber(const QString& text) {
    bool ok = false;
    const double value = NumberText(text).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString TimeStampText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString OemToNorwegian(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        switch (c.unicode()) {
            case 143:
                c = QChar(0x00C5);
                break;  // Å
            case 157:
                c = QChar(0x00D8);
                break;  // Ø
            case 248:
                c = QChar(0x00B0);
                break;  // °
            case 8216:
                c = QChar(0x00E6);
                break;  // æ
            case 8217:
                c = QChar(0x00C6);
                break;  // Æ
            case 8224:
                c = QChar(0x00E5);
                break;  // å
            case 8250:
                c = QChar(0x00F8);
                break;  // ø
            default:
                break;
        }
    }
    return out;
}

QString ScramblePassword(const QString& plain) {
    QString out = QStringLiteral("z");
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // Character i is raised by i + 1 and the result is wrapped in "z" and "2", so an empty
        // password is stored as "z2".
        out += QChar(char16_t(plain.at(i).unicode() + i + 1));
    }
    return out + QLatin1Char('2');
}

QString UnscramblePassword(const QString& stored) {
    // The first and last characters are dropped unchecked, and each remaining one is lowered by
    // its one-based position. So "z2" gives "", and so does any text shorter than two characters.
    if (stored.size() < 2) return QString();
    const QString body = stored.mid(1, stored.size() - 2);
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        out += QChar(char16_t(body.at(i).unicode() - i - 1));
    }
    return out;
}

}  // namespace frame
