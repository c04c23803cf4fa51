/*
 * Replays a recorded page onto a QPainter in the order its items were recorded. PenOf and BrushOf
 * turn an item's colour and style fields into painter state. Each kind sets the pen and brush it
 * uses, then draws with the item's pixel coordinates unchanged. The brush is cleared at the end so
 * the painter is left without a fill.
 */
#include "print/PagePainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace print {

namespace {
QPen PenOf(const PageItem& item) {
    // An item with NoPen draws no outline, whatever its colour.
    if (item.penStyle == Qt::NoPen) return QPen(Qt::NoPen);
    QPen pen(item.color.isValid() ? item.color : QColor(Qt::black));
    pen.setWidth(item.penWidth);
    pen.setStyle(item.penStyle);
    return pen;
}

QBrush BrushOf(const PageItem& item) {
    // An invalid brush colour means the shape is not filled.
    if (!item.brush.isValid()) return Qt::NoBrush;
    return QBrush(item.brush, item.brushStyle);
}

// The angle of a point seen from the centre of `box`, in degrees counter-clockwise.
double AngleIn(const QRect& box, const QPoint& p) {
    const QPointF c = QRectF(box).center();
    // The y difference is taken upward because pixel rows grow downward. For example, a point
    // straight above the centre gives 90 degrees.
    return qRadiansToDegrees(std::atan2(c.y() - p.y(), p.x() - c.x()));
}

void PaintText(QPainter& painter, const PageItem& item) {
    // The background is filled only for unrotated text; a turned text gets none.
    if (item.brush.isValid() && item.angle == 0) painter.fillRect(item.rect, item.brush);
    painter.setFont(item.font);
    painter.setPen(item.color.isValid() ? item.color : QColor(Qt::black));
    if (item.angle == 0) {
        // drawText places the baseline, so the top plus the ascent puts the text's top at the
        // cell's top.
        painter.drawText(QPoint(item.rect.left(), item.rect.top() + item.ascent), item.text);
        return;
    }
    painter.save();
    painter.translate(item.rect.topLeft());
    // `angle` counts counter-clockwise in tenths of a degree, while a positive QPainter rotation
    // turns clockwise. So 900 becomes -90 and the text reads upward.
    painter.rotate(-item.angle / 10.0);
    painter.drawText(QPoint(0, item.ascent), item.text);
    painter.restore();
}
}  // namespace

void PaintPage(QPainter& painter, const RecordedPage& page) {
    for (const PageItem& item : page.items) {
        switch (item.kind) {
            case PageItem::Kind::Text:
                PaintText(painter, item);
                break;
            case PageItem::Kind::Line:
                painter.setPen(PenOf(item));
                // A line with fewer than two points is skipped.
                if (item.points.size() >= 2) painter.drawLine(item.points[0], item.points[1]);
                break;
            case PageItem::Kind::Polyline:
                painter.setPen(PenOf(item));
                painter.drawPolyline(item.points);
                break;
            case PageItem::Kind::Polygon:
                painter.setPen(PenOf(item));
                painter.setBrush(BrushOf(item));
                painter.drawPolygon(item.points);
                break;
            case PageItem::Kind::Rect:
                painter.setPen(PenOf(item));
                painter.setBrush(BrushOf(item));
                // The rectangle runs from its left-top to its right-bottom pixel inclusive.
                if (item.angle > 0)
                    painter.drawRoundedRect(item.rect.adjusted(0, 0, -1, -1), item.angle,
                                            item.angle);
                else
                    painter.drawRect(item.rect.adjusted(0, 0, -1, -1));
                break;
            case PageItem::Kind::Arc: {
                painter.setPen(PenOf(item));
                if (item.points.size() < 2) break;
                const double from = AngleIn(item.rect, item.points[0]);
                double span = AngleIn(item.rect, item.points[1]) - from;
                // The arc always runs counter-clockwise from the first point to the second. For
                // example, from 90 to 0 degrees the span -90 becomes 270, and equal points give a
                // full ellipse.
                if (span <= 0) span += 360;
                // QPainter takes arc angles in sixteenths of a degree.
                painter.drawArc(item.rect, qRound(from * 16), qRound(span * 16));
                break;
            }
            case PageItem::Kind::Picture:
                if (!item.picture.isNull()) painter.drawImage(item.rect, item.picture);
                break;
        }
    }
    painter.setBrush(Qt::NoBrush);
}

}  // namespace print
