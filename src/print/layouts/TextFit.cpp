/*
 * Fits texts to pixel widths measured in the engine's current font, and turns a text into printed
 * rows. FittingLength finds, by halving, the longest part from a start offset that still fits.
 * CutToWidth uses it once. WrapToWidth uses it once per line while it moves the start past each
 * line and its blanks. The pixel helpers derive a text's left edge from the engine's X, Scale and
 * margins, and RoomPx gives PrintWrapped the width to wrap in.
 */
#include "print/layouts/TextFit.h"

#include "print/PrintEngine.h"

using print::Engine;

namespace layouts {

namespace {

bool Fits(const QString& text, int widthPx) { return Engine().TextWidthPx(text) <= widthPx; }

// The number of characters of `text` from `from` that fit in `widthPx`, by halving.
qsizetype FittingLength(const QString& text, qsizetype from, int widthPx) {
    // low is always a length known to fit (0 counts as fitting) and high the largest length still
    // possible; e.g. with 10 characters left, mid 5 fits so low is 5, then mid 8 fails so high is
    // 7, and so on.
    qsizetype low = 0, high = text.size() - from;
    while (low < high) {
        // Rounding mid up keeps low = mid from looping forever when high is low + 1.
        const qsizetype mid = (low + high + 1) / 2;
        if (Fits(text.mid(from, mid), widthPx))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

}  // namespace

QString CutToWidth(const QString& text, int widthPx) {
    if (Fits(text, widthPx)) return text;
    return text.left(FittingLength(text, 0, widthPx));
}

QStringList WrapToWidth(const QString& text, int widthPx) {
    QStringList lines;
    qsizetype from = 0;
    while (from < text.size()) {
        const QString rest = text.mid(from);
        if (Fits(rest, widthPx)) {
            lines << rest;
            break;
        }
        qsizetype take = FittingLength(text, from, widthPx);
        // Break after the last blank that fits, unless the line would then be empty.
        const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), from + take);
        if (blank > from && blank <= from + take) take = blank - from + 1;
        if (take < 1) take = 1;  // not even one character fits: one per line
        lines << text.mid(from, take).trimmed();
        from += take;
        while (from < text.size() && text.at(from) == QLatin1Char(' ')) ++from;
    }
    if (lines.isEmpty()) lines << QString();
    return lines;
}

QStringList StoredLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines << text.mid(start, i - start);
        // A CR followed by an LF is one line end: the LF is skipped, so no empty line appears
        // between them.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // "a\r\nb\n\n" gives "a", "b", "" and then a final "" here; the loop below removes the
    // trailing empties, leaving two lines.
    lines << text.mid(start);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    return lines;
}

void PrintWrapped(int column, const QString& text, int rightPx) {
    const QStringList rows = WrapToWidth(text, RoomPx(column, rightPx));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) Engine().NextLine(1);
        Engine().PrintText(column, rows[i]);
    }
}

int RightMarginLeftPx(int distance, const QString& text) {
    // As PrintTextRightMargin places it, the column rounded towards zero.
    const print::PrintEngine& e = Engine();
    // Example: RightPx 800, a text 100 wide, LeftPx 40 and Scale 4 give column 165 less the
    // distance.
    const int column =
        static_cast<int>((e.RightPx() - e.TextWidthPx(text) - e.LeftPx()) / e.Scale()) - distance;
    return static_cast<int>((e.X() + column) * e.Scale());
}

int ColumnLeftPx(int column) {
    const print::PrintEngine& e = Engine();
    return static_cast<int>((e.X() + column + 1) * e.Scale());
}

int RoomPx(int column, int rightPx) {
    // Example: Scale 4, X 0 and column 10 give a left edge of 44, so with rightPx 400 the room is
    // 352.
    return rightPx - ColumnLeftPx(column) - static_cast<int>(Engine().Scale());
}

}  // namespace layouts
