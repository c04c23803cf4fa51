// The engine's drawing primitives: each records what it draws on the current page.
#include <QFontMetrics>
#include <cmath>

#include "print/PrintEngine.h"
#include "print/Translation.h"

namespace print {

namespace {
// Used for the dashed separator that PrintSeparator draws.
const QColor kGrey(128, 128, 128);
// Used as the fill for the band behind a line that PrintBand draws.
const QColor kSilver(192, 192, 192);

// A point size as the canvas shows it: the preview scales it by its zoom as the old program
// did on a 96-dpi screen; a printer takes it unchanged.
int PixelSize(int points, bool printing, int zoom, double dpi) {
    // For example, 10 points on a printer at 600 dpi gives 10 * 600 / 72 = 83 pixels. In the
    // preview at zoom 5 it first becomes round(10 / 3.85 * 5) = 13, then 13 * 96 / 72 = 17 pixels.
    // The result is never below 1.
    const double shown = printing ? points : std::round(points / 3.85 * zoom);
    return std::max(1, static_cast<int>(std::lround(shown * dpi / 72.0)));
}
}  // namespace

RecordedPage& PrintEngine::CurrentPage() {
    // Primitives called before any NewPage still have a page to draw on, sized by pageSize_.
    if (pages_.empty()) pages_.push_back(RecordedPage{pageSize_, {}});
    return pages_.back();
}

// --- fonts and metrics ---

const QFont& PrintEngine::DeviceFont() const {
    // The font and its metrics are rebuilt only after FontChanged. An empty font name falls back
    // to Arial.
    if (!metricsValid_) {
        deviceFont_ = QFont(fontName_.isEmpty() ? QStringLiteral("Arial") : fontName_);
        deviceFont_.setPixelSize(PixelSize(fontSize_, printing_, zoom_, dpi_));
        deviceFont_.setBold(bold_);
        deviceFont_.setItalic(italic_);
        deviceFont_.setUnderline(underline_);
        // The same widths on screen, paper and PDF.
        deviceFont_.setHintingPreference(QFont::PreferNoHinting);
        metrics_ = std::make_unique<QFontMetrics>(deviceFont_);
        metricsValid_ = true;
    }
    return deviceFont_;
}

const QFontMetrics& PrintEngine::Metrics() const {
    // Called for its side effect: it makes sure metrics_ exists and matches the current font.
    DeviceFont();
    return *metrics_;
}

// Only marks the font as stale. The next DeviceFont or Metrics call rebuilds it at the canvas's
// size.
void PrintEngine::FontChanged() { metricsValid_ = false; }

// The line height in units is the font's pixel height truncated by Scale, plus one. For example,
// 17 px at scale 5 gives 3 + 1 = 4 units.
void PrintEngine::MeasureLine() { lineHeight_ = static_cast<int>(Metrics().height() / scale_) + 1; }

void PrintEngine::SetPrintFont(const QString& name, int size) {
    fontName_ = name;
    fontSize_ = size;
    FontChanged();
    // The line height is measured right away, so NextLine and PageFull use the new font's height
    // before any text is drawn.
    MeasureLine();
}

void PrintEngine::SetPrintFontSize(int size) {
    fontSize_ = size;
    FontChanged();
    MeasureLine();
}

// This also turns italic and underline off.
void PrintEngine::SetBold(bool on) { SetFontStyle(on, false, false); }

void PrintEngine::SetFontStyle(bool bold, bool italic, bool underline) {
    bold_ = bold;
    italic_ = italic;
    underline_ = underline;
    // The line height is not measured again here. The next text drawn in this style updates it.
    FontChanged();
}

void PrintEngine::SetFontColor(const QColor& colour) {
    // While blackOnly_ is set, every font colour becomes black.
    fontColour_ = blackOnly_ ? QColor(Qt::black) : colour;
}
void PrintEngine::SetBrushColor(const QColor& colour) { brush_ = colour; }
void PrintEngine::SetPenColor(const QColor& colour) { pen_ = colour; }
void PrintEngine::SetPenWidth(int px) { penWidth_ = std::max(1, px); }
void PrintEngine::SetPenStyle(Qt::PenStyle style) { penStyle_ = style; }

int PrintEngine::TextWidthPx(const QString& text) const {
    // The text is measured as it will be shown, that is, after translation.
    return Metrics().horizontalAdvance(TranslateText(text));
}
int PrintEngine::TextHeightPx(const QString& text) const {
    // The height depends only on the font, not on the text.
    static_cast<void>(text);
    return Metrics().height();
}
int PrintEngine::TextWidth(const QString& text) const {
    // For example, 83 px at scale 5 is 16 units. The remainder is dropped.
    return static_cast<int>(TextWidthPx(text) / scale_);
}

// --- text ---

void PrintEngine::AddText(int leftPx, int topPx, const QString& shown, int angle) {
    const QFontMetrics& fm = Metrics();
    const int width = fm.horizontalAdvance(shown);
    PageItem item;
    item.kind = PageItem::Kind::Text;
    // The item's box is the shown text's advance width and the font's height. The ascent is kept
    // so the baseline can be placed from the top-left corner.
    item.rect = QRect(leftPx, topPx, width, fm.height());
    item.text = shown;
    item.font = DeviceFont();
    item.ascent = fm.ascent();
    item.color = fontColour_;
    // Text is drawn on its brush; white paper needs no fill.
    if (brush_ != QColor(Qt::white)) item.brush = brush_;
    item.angle = angle;
    CurrentPage().items.push_back(std::move(item));
    // Each drawn text sets the line height from its own font. WidestText keeps the largest width
    // in units until a layout resets it with SetWidestText.
    lineHeight_ = static_cast<int>(fm.height() / scale_) + 1;
    widestText_ = std::max(widestText_, static_cast<int>(width / scale_));
}

void PrintEngine::PrintText(int column, const QString& text) {
    // This is one unit right of PrintTextAt at the same column, so PrintText(c) lines up with
    // PrintTextAt(c + 1, 0).
    AddText(Px(x_ + column + 1), Px(y_), TranslateText(text));
}

void PrintEngine::PrintTextAt(int column, int rowOffset, const QString& text) {
    AddText(Px(x_ + column), Px(y_ + rowOffset), TranslateText(text));
}

void PrintEngine::PrintTextRight(int column, const QString& text) {
    const QString shown = TranslateText(text);
    // The text's right edge ends at the column.
    AddText(Px(x_ + column) - Metrics().horizontalAdvance(shown), Px(y_), shown);
}

void PrintEngine::PrintTextRightMargin(int distance, const QString& text) {
    const QString shown = TranslateText(text);
    const int width = Metrics().horizontalAdvance(shown);
    // The column counts from the left margin, and the -1 cancels the +1 below. For example, with
    // leftPx 100, rightPx 1000, scale 5, a width of 200 px, distance 2, and the cursor at column 0
    // (x_ 20): the column is 140 - 2 - 1 = 137, the left edge is Px(158) = 790, and the text ends
    // at 990, two units inside the right margin.
    const int column = static_cast<int>((rightPx_ - width - leftPx_) / scale_) - distance - 1;
    AddText(Px(x_ + column + 1), Px(y_), shown);
}

void PrintEngine::PrintTextCentered(const QString& text) {
    const QString shown = TranslateText(text);
    const int width = Metrics().horizontalAdvance(shown);
    // Centres between the margins measured from the cursor. The text is centred on the page only
    // while x_ is at the left margin.
    const int column = static_cast<int>(((rightPx_ - leftPx_) / 2 - width / 2) / scale_);
    AddText(Px(x_ + column), Px(y_), shown);
}

bool PrintEngine::PrintLine(const QString& text) {
    PrintTextAt(1, 0, text);
    // The room is judged with the line height of the text just printed, before the cursor moves
    // past it.
    const bool room = Px(y_ + lineHeight_) < bottomPx_;
    NextLine(1);
    return room;
}

void PrintEngine::PrintTextPx(int leftPx, int topPx, const QString& text) {
    AddText(leftPx, topPx, TranslateText(text));
}

void PrintEngine::PrintRotatedText(int angleTenths, int column, int rowOffset,
                                   const QString& text) {
    AddText(Px(x_ + column), Px(y_ + rowOffset), TranslateText(text), angleTenths);
}

// --- the cursor ---

void PrintEngine::NextLine(double n) { y_ += static_cast<int>(std::lround(n * lineHeight_)); }
// Fractions of a line are rounded. For example, n = 0.5 with a line height of 5 moves the cursor 3
// units.
void PrintEngine::PriorLine(double n) { y_ -= static_cast<int>(std::lround(n * lineHeight_)); }
// The column counts from the left margin, while x_ counts from the page edge. With leftPx 100 at
// scale 5, SetColumn(0) gives x_ = 20.
void PrintEngine::SetColumn(int a) { x_ = a + static_cast<int>(leftPx_ / scale_); }
void PrintEngine::SetRow(int a) { y_ = a + static_cast<int>(topPx_ / scale_); }

// For example, with y_ 200, a line height of 4 and n = 2, Px(208) is compared with BottomPx.
bool PrintEngine::PageFull(double n) const { return Px(y_ + n * lineHeight_) >= bottomPx_; }

void PrintEngine::NewPage() {
    // The new page takes the canvas page size. The cursor goes back to the top-left margin corner.
    pages_.push_back(RecordedPage{pageSize_, {}});
    SetColumn(0);
    SetRow(0);
    ++pageNo_;
}

int PrintEngine::YPx() const { return Px(y_); }
int PrintEngine::XPx() const { return Px(x_); }

// --- shapes ---

void PrintEngine::AddShape(PageItem item, bool filled) {
    // Shapes take the current pen. The brush is copied only for filled shapes.
    item.color = pen_;
    item.penWidth = penWidth_;
    item.penStyle = penStyle_;
    if (filled) item.brush = brush_;
    CurrentPage().items.push_back(std::move(item));
}

void PrintEngine::DrawRectPx(int x1, int y1, int x2, int y2) {
    PageItem item;
    item.kind = PageItem::Kind::Rect;
    item.rect = QRect(QPoint(x1, y1), QPoint(x2, y2));
    AddShape(std::move(item), true);
}

void PrintEngine::DrawPolylinePx(const QPolygon& points) {
    PageItem item;
    item.kind = PageItem::Kind::Polyline;
    item.points = points;
    AddShape(std::move(item), false);
}

void PrintEngine::DrawRoundRectPx(int x1, int y1, int x2, int y2, int radius) {
    PageItem item;
    item.kind = PageItem::Kind::Rect;
    item.rect = QRect(QPoint(x1, y1), QPoint(x2, y2));
    item.angle = radius;  // a rectangle's corner radius
    AddShape(std::move(item), true);
}

void PrintEngine::PrintSeparator(int from, int to) {
    // The line runs through the middle of the current font's height at the cursor row.
    const int y = Px(y_) + Metrics().height() / 2;
    SetPenColor(kGrey);
    SetPenStyle(Qt::DashLine);
    // At scale 5 the width is 1 px. Below scale 3 it would be 0, and SetPenWidth raises that to 1.
    SetPenWidth(static_cast<int>(scale_ / 3));
    PageItem item;
    item.kind = PageItem::Kind::Line;
    item.points = QPolygon({QPoint(leftPx_ + Px(from), y), QPoint(rightPx_ - Px(to), y)});
    AddShape(std::move(item), false);
    // The pen is left black, solid and 1 px wide, whatever it was before the call.
    SetPenColor(Qt::black);
    SetPenStyle(Qt::SolidLine);
    SetPenWidth(1);
    NextLine(1);
}

void PrintEngine::PrintBand() {
    PageItem item;
    item.kind = PageItem::Kind::Rect;
    // The band starts a quarter unit above the cursor and reaches one line height below it, across
    // the full printable width. It takes no pen from the current state.
    item.rect = QRect(QPoint(leftPx_, Px(y_ - 0.25)), QPoint(rightPx_, Px(y_ + lineHeight_)));
    item.brush = kSilver;
    item.penStyle = Qt::NoPen;
    CurrentPage().items.push_back(std::move(item));
}

void PrintEngine::PageFrame() {
    const QColor brush = brush_;
    // The brush is blanked only while the frame is recorded. The caller's brush and pen width are
    // put back afterwards.
    brush_ = QColor();
    const int width = penWidth_;
    // The frame is drawn on the printable area's edges with a pen two thirds of a unit wide.
    SetPenWidth(static_cast<int>(2 * scale_ / 3));
    DrawRectPx(leftPx_, topPx_, rightPx_, bottomPx_);
    penWidth_ = width;
    brush_ = brush;
}

void PrintEngine::DrawRect(int x1, int y1, int x2, int y2) {
    // All four coordinates are offsets from the cursor, in units.
    DrawRectPx(Px(x_ + x1), Px(y_ + y1), Px(x_ + x2), Px(y_ + y2));
}

void PrintEngine::DrawLine(int x, int y, int dx, int dy) {
    PageItem item;
    item.kind = PageItem::Kind::Line;
    item.points =
        QPolygon({QPoint(Px(x_ + x), Px(y_ + y)), QPoint(Px(x_ + x + dx), Px(y_ + y + dy))});
    AddShape(std::move(item), false);
}

void PrintEngine::DrawArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    PageItem item;
    item.kind = PageItem::Kind::Arc;
    item.rect = QRect(QPoint(Px(x_ + x1), Px(y_ + y1)), QPoint(Px(x_ + x2), Px(y_ + y2)));
    // The two points mark where the arc starts and ends on the ellipse.
    item.points = QPolygon({QPoint(Px(x_ + x3), Px(y_ + y3)), QPoint(Px(x_ + x4), Px(y_ + y4))});
    AddShape(std::move(item), false);
}

void PrintEngine::DrawHatched(int x1, int y1, int x2, int y2, Qt::BrushStyle style) {
    const QRect box(QPoint(Px(x_ + x1), Px(y_ + y1)), QPoint(Px(x_ + x2), Px(y_ + y2)));
    PageItem paper;
    paper.kind = PageItem::Kind::Rect;
    paper.rect = box;
    paper.brush = Qt::white;
    paper.color = Qt::black;
    // Two items go on the same box: white paper first, then the black pattern over it. The hatch
    // therefore shows on white whatever lies beneath it. Neither item takes the current pen.
    PageItem hatch = paper;
    hatch.brush = Qt::black;
    hatch.brushStyle = style;
    CurrentPage().items.push_back(std::move(paper));
    CurrentPage().items.push_back(std::move(hatch));
}

void PrintEngine::DrawArrow(int x, int y, int size, int kind) {
    // Pointing right; the shaft is half as thick as the head is tall.
    const int s = size, h = size / 2, q = size / 4;
    // For size 16: the shaft runs from x 0 to 8 between y -4 and 4, the head spans y -8 to 8, and
    // the tip is at (16, 0).
    QPolygon shape({QPoint(0, -q), QPoint(h, -q), QPoint(h, -h), QPoint(s, 0), QPoint(h, h),
                    QPoint(h, q), QPoint(0, q)});
    if (kind == 5)
        for (QPoint& p : shape) p = QPoint(-p.y(), p.x());
    QPolygon device;
    for (const QPoint& p : shape) device << QPoint(Px(x_ + x + p.x()), Px(y_ + y + p.y()));
    PageItem item;
    item.kind = PageItem::Kind::Polygon;
    item.points = device;
    AddShape(std::move(item), true);
}

void PrintEngine::DrawGrid(int step, const QColor& colour) {
    // With a step below 1 the loops below would never advance.
    if (step < 1) return;
    auto line = [&](QPoint a, QPoint b) {
        PageItem item;
        item.kind = PageItem::Kind::Line;
        item.points = QPolygon({a, b});
        item.color = colour;
        CurrentPage().items.push_back(std::move(item));
    };
    // Lines are drawn every step units from the left and top margins, up to and including the
    // right and bottom margins. Each line carries only its colour, not the current pen.
    for (int u = 0; leftPx_ + Px(u) <= rightPx_; u += step)
        line(QPoint(leftPx_ + Px(u), topPx_), QPoint(leftPx_ + Px(u), bottomPx_));
    for (int u = 0; topPx_ + Px(u) <= bottomPx_; u += step)
        line(QPoint(leftPx_, topPx_ + Px(u)), QPoint(rightPx_, topPx_ + Px(u)));
}

void PrintEngine::DrawPicture(int x1, int y1, int x2, int y2, const QImage& picture) {
    PageItem item;
    item.kind = PageItem::Kind::Picture;
    item.rect = QRect(QPoint(Px(x_ + x1), Px(y_ + y1)), QPoint(Px(x_ + x2), Px(y_ + y2)));
    item.picture = picture;
    // The picture ignores the current pen and brush.
    CurrentPage().items.push_back(std::move(item));
}

}  // namespace print
