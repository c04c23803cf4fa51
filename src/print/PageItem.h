#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

namespace print {

// One drawing step of a page, in the device pixels of the run that recorded it. The preview
// paints these, tests read them, and the same items go through QPainter to a printer or a PDF.
struct PageItem {
    enum class Kind {
        Text,      // `text` with its top-left at `rect.topLeft()`, `rect` its cell; `angle`
                   // in tenths of a degree turns it about that corner
        Line,      // from `points[0]` to `points[1]`
        Polyline,  // open path through `points`
        Polygon,   // closed path through `points`, filled with the brush
        Rect,      // `rect` from (left, top) to (right, bottom) inclusive, filled with the brush
        Arc,       // elliptic arc in `rect` from `points[0]` to `points[1]`, counter-clockwise
        Picture,   // `picture` scaled into `rect`
    };
    Kind kind = Kind::Text;
    QRect rect;
    QPolygon points;
    QString text;
    QFont font;      // pixel-sized
    int ascent = 0;  // of `font`, in pixels: the baseline lies this far below the top
    QColor color;    // text colour, or the pen's
    QColor brush;    // fill; invalid for none
    Qt::BrushStyle brushStyle = Qt::SolidPattern;
    int penWidth = 1;
    Qt::PenStyle penStyle = Qt::SolidLine;
    int angle = 0;
    QImage picture;
};

// A recorded page: its size in device pixels and what was drawn on it, in order.
struct RecordedPage {
    QSize size;
    std::vector<PageItem> items;

    // The texts drawn, in order (for tests and searches).
    QStringList Texts() const;
    // The first text item whose text is `text`, or nullptr.
    const PageItem* FindText(const QString& text) const;
};

}  // namespace print
