#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "print/PageItem.h"

namespace print {

// A layout draws a whole document from the current rows, calling NewPage when a page is full;
// it runs once per print and once per preview recording, so it keeps no state between runs.
using LayoutRoutine = std::function<void()>;
// A left click in the preview: button, modifiers, and the position in pixels from
// (LeftPx, TopPx). None set: the preview only beeps.
using ClickRoutine = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int, int)>;

// What a run draws on: the page in device pixels and the resolution point sizes are measured
// at. The preview is Zoom pixels per unit at 96 dpi; a printer its own page and resolution.
struct CanvasSpec {
    QSize pagePx;
    double dpi = 96;
    bool printing = false;
};

// The print state of the program (one canvas at a time) and the primitives layouts draw with.
// Positions are in units (1/210 of the page's short side, one millimetre on A4) and become
// device pixels by multiplying by Scale and rounding towards zero. Every run records its pages
// as drawing items; the preview shows them all, a print paints them on the printer.
class PrintEngine {
  public:
    PrintEngine();
    ~PrintEngine();
    PrintEngine(const PrintEngine&) = delete;
    PrintEngine& operator=(const PrintEngine&) = delete;

    // The program's engine; a fresh one can be made current for a test.
    static PrintEngine& Current();
    // Makes a new engine current (tests); the old one is dropped.
    static void Reset();

    // --- the state ---
    bool Printing() const { return printing_; }
    bool SmallPrinter() const { return smallPrinter_; }
    void SetSmallPrinter(bool on) { smallPrinter_ = on; }
    bool ForceLandscape() const { return forceLandscape_; }
    void SetForceLandscape(bool on) { forceLandscape_ = on; }
    bool Rotated() const { return rotated_; }
    void SetRotated(bool on) { rotated_ = on; }
    int PageWidthMm() const { return rotated_ ? 297 : 210; }
    int PageHeightMm() const { return rotated_ ? 210 : 297; }
    int Zoom() const { return zoom_; }
    // Never below 1.
    void SetZoom(int zoom) { zoom_ = zoom < 1 ? 1 : zoom; }
    double Scale() const { return scale_; }
    int LeftPx() const { return leftPx_; }
    int TopPx() const { return topPx_; }
    int RightPx() const { return rightPx_; }
    int BottomPx() const { return bottomPx_; }
    int HalfWidth() const { return halfWidth_; }
    int HalfHeight() const { return halfHeight_; }
    int MaxX() const { return maxX_; }
    int MaxY() const { return maxY_; }
    int X() const { return x_; }
    int Y() const { return y_; }
    void SetX(int x) { x_ = x; }
    void SetY(int y) { y_ = y; }
    int LineHeight() const { return lineHeight_; }
    int WidestText() const { return widestText_; }
    void SetWidestText(int units) { widestText_ = units; }
    int PageNo() const { return pageNo_; }
    int PageCount() const { return pageCount_; }
    void SetPageCount(int count) { pageCount_ = count; }
    const QString& PrintTitle() const { return printTitle_; }
    void SetPrintTitle(const QString& title) { printTitle_ = title; }
    const LayoutRoutine& Layout() const { return layout_; }
    // A new layout forgets the translation choice of the one before.
    void SetLayout(LayoutRoutine layout) {
        layout_ = std::move(layout);
        translationChoice_.reset();
    }
    const ClickRoutine& ClickHandler() const { return clickHandler_; }
    void SetClickHandler(ClickRoutine handler) { clickHandler_ = std::move(handler); }
    bool Translate() const { return translate_; }
    void SetTranslate(bool on) { translate_ = on; }
    // The print window's "Bruk språkoversetting": decides for every run of the current layout
    // in place of "UseTranselate" (until the next SetLayout).
    void SetTranslationChoice(bool on) { translationChoice_ = on; }
    std::optional<bool> TranslationChoice() const { return translationChoice_; }
    const QString& Language() const { return language_; }
    void SetLanguage(const QString& code) { language_ = code; }
    int LanguageErrors() const { return languageErrors_; }
    void SetLanguageErrors(int count) { languageErrors_ = count; }

    // --- runs ---
    // The view reset for `canvas`: margins, Scale, the printable area, the cursor, PageNo 1,
    // PageCount 0, translation from the print window's choice, else from the configuration.
    void ResetView(const CanvasSpec& canvas);
    // The preview's canvas at the current Zoom and rotation.
    CanvasSpec PreviewCanvas() const;
    // One run of Layout on `canvas`: the view reset, then the layout, recorded page by page.
    // The pages are kept until the next run (Pages()). Printing is set for the run from
    // `canvas.printing` and cleared afterwards.
    const std::vector<RecordedPage>& Run(const CanvasSpec& canvas);
    const std::vector<RecordedPage>& Pages() const { return pages_; }
    // Drops the recorded pages.
    void ClearPages() { pages_.clear(); }

    // --- primitives (units; columns count from the cursor's X) ---
    void PrintText(int column, const QString& text);
    void PrintTextAt(int column, int rowOffset, const QString& text);
    void PrintTextRight(int column, const QString& text);
    void PrintTextRightMargin(int distance, const QString& text);
    void PrintTextCentered(const QString& text);
    // Prints at column 1; true when the line ended above BottomPx. Advances one line.
    bool PrintLine(const QString& text);
    // A text with its top-left corner at a pixel position.
    void PrintTextPx(int leftPx, int topPx, const QString& text);
    void PrintRotatedText(int angleTenths, int column, int rowOffset, const QString& text);
    void NextLine(double n = 1);
    void PriorLine(double n = 1);
    void SetColumn(int a);
    void SetRow(int a);
    // True when n more lines do not fit above BottomPx.
    bool PageFull(double n) const;
    void NewPage();
    void PrintSeparator(int from, int to);
    void PrintBand();
    void SetPrintFont(const QString& name, int size);
    void SetPrintFontSize(int size);
    void SetBold(bool on);
    void SetFontStyle(bool bold, bool italic, bool underline);
    void SetFontColor(const QColor& colour);
    void SetBrushColor(const QColor& colour);
    void SetPenColor(const QColor& colour);
    void SetPenWidth(int px);
    void SetPenStyle(Qt::PenStyle style);
    void PageFrame();
    void DrawRect(int x1, int y1, int x2, int y2);
    void DrawLine(int x, int y, int dx, int dy);
    // Elliptic arc: the bounding box (x1, y1)-(x2, y2), from (x3, y3) to (x4, y4)
    // counter-clockwise, all relative to the cursor.
    void DrawArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void DrawHatched(int x1, int y1, int x2, int y2, Qt::BrushStyle style);
    // A seven-point arrow: kind 3 points right, kind 5 points down.
    void DrawArrow(int x, int y, int size, int kind);
    void DrawGrid(int step, const QColor& colour);
    // A picture scaled into the box (x1, y1)-(x2, y2) relative to the cursor.
    void DrawPicture(int x1, int y1, int x2, int y2, const QImage& picture);

    // --- device pixels, for the layouts' frames ---
    // The cursor's Y in pixels (towards zero).
    int YPx() const;
    int XPx() const;
    // A rectangle (x1, y1)-(x2, y2) in pixels, filled with the brush.
    void DrawRectPx(int x1, int y1, int x2, int y2);
    // An open path through `points` in pixels.
    void DrawPolylinePx(const QPolygon& points);
    // A rounded box in pixels filled with the brush (the test page's title box).
    void DrawRoundRectPx(int x1, int y1, int x2, int y2, int radius);

    // --- text metrics of the current font, after translation ---
    int TextWidthPx(const QString& text) const;
    int TextHeightPx(const QString& text) const;
    // The width in units (towards zero).
    int TextWidth(const QString& text) const;

    // The font in use, with its size in points as set (not in pixels).
    QString FontName() const { return fontName_; }
    int FontSize() const { return fontSize_; }
    bool Bold() const { return bold_; }

  private:
    // The current font at the canvas's resolution, and its metrics (kept until the font
    // changes).
    const QFont& DeviceFont() const;
    const QFontMetrics& Metrics() const;
    void FontChanged();
    // A translated text with its top-left corner at (leftPx, topPx).
    void AddText(int leftPx, int topPx, const QString& shown, int angle = 0);
    void AddShape(PageItem item, bool filled);
    // The page being drawn (a first one when no run has started).
    RecordedPage& CurrentPage();
    void MeasureLine();
    int Px(double units) const { return static_cast<int>(units * scale_); }

    bool printing_ = false;
    bool smallPrinter_ = false;
    bool forceLandscape_ = false;
    bool rotated_ = false;
    int zoom_ = 5;
    double scale_ = 5;
    double dpi_ = 96;
    int leftPx_ = 0, topPx_ = 0, rightPx_ = 0, bottomPx_ = 0;
    int halfWidth_ = 0, halfHeight_ = 0, maxX_ = 0, maxY_ = 0;
    int x_ = 0, y_ = 0;
    int lineHeight_ = 1;
    int widestText_ = 0;
    int pageNo_ = 1;
    int pageCount_ = 0;
    QString printTitle_;
    LayoutRoutine layout_;
    ClickRoutine clickHandler_;
    bool translate_ = false;
    std::optional<bool> translationChoice_;
    QString language_;
    int languageErrors_ = 0;

    QSize pageSize_;
    QString fontName_;
    int fontSize_ = 8;
    bool bold_ = false, italic_ = false, underline_ = false;
    QColor fontColour_ = Qt::black;
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
    int penWidth_ = 1;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    bool blackOnly_ = false;
    mutable bool metricsValid_ = false;
    mutable QFont deviceFont_;
    mutable std::unique_ptr<QFontMetrics> metrics_;
    std::vector<RecordedPage> pages_;
};

// Short hand for the program's engine.
inline PrintEngine& Engine() { return PrintEngine::Current(); }

}  // namespace print
