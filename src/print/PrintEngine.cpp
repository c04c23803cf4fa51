// The print state, the view reset and the run that records a layout's pages.
#include "print/PrintEngine.h"

#include <QFontMetrics>

#include "frame/AppContext.h"
#include "print/TestPage.h"

using namespace frame;

namespace print {

namespace {
// Holds the program's single engine, created on first use by Current.
std::unique_ptr<PrintEngine>& Slot() {
    static std::unique_ptr<PrintEngine> engine;
    return engine;
}

int Key(const char* key) { return Ctx().config().ReadIniInteger(QString::fromLatin1(key)); }
}  // namespace

PrintEngine::PrintEngine() {
    printTitle_ = QStringLiteral("utskrift");
    language_ = QStringLiteral("no");
    layout_ = TestPageLayout;
}

PrintEngine::~PrintEngine() = default;

PrintEngine& PrintEngine::Current() {
    auto& engine = Slot();
    // The first call creates a fresh engine.
    if (!engine) Reset();
    return *engine;
}

// This replaces the engine with a new one, dropping all state, including a layout that was set,
// and restoring the test page.
void PrintEngine::Reset() { Slot() = std::make_unique<PrintEngine>(); }

CanvasSpec PrintEngine::PreviewCanvas() const {
    // The preview uses A4 proportions, 210 by 297 times `zoom_`, at 96 dpi, with printing off.
    const QSize portrait(zoom_ * 210, zoom_ * 297);
    return CanvasSpec{rotated_ ? portrait.transposed() : portrait, 96, false};
}

void PrintEngine::ResetView(const CanvasSpec& canvas) {
    dpi_ = canvas.dpi;
    pageSize_ = canvas.pagePx;
    const char* const normal[] = {"Skriver_VenstreMarg", "Skriver_HoyreMarg", "Skriver_ToppMarg",
                                  "Skriver_BunnMarg"};
    const char* const small[] = {"SmallPrinterMargin_Left", "SmallPrinterMargin_Right",
                                 "SmallPrinterMargin_Top", "SmallPrinterMargin_Bottom"};
    const char* const* keys = smallPrinter_ ? small : normal;
    const int left = Key(keys[0]), right = Key(keys[1]), top = Key(keys[2]), bottom = Key(keys[3]);

    // One unit is 1/210 of the page's short side.
    scale_ = std::min(pageSize_.width(), pageSize_.height()) / 210.0;
    x_ = left;
    y_ = top;
    leftPx_ = static_cast<int>(left * scale_);
    topPx_ = static_cast<int>(top * scale_);
    rightPx_ = static_cast<int>(pageSize_.width() - right * scale_ - 1);
    bottomPx_ = static_cast<int>(pageSize_.height() - bottom * scale_ - 1);
    // These values are in units rather than pixels: half of the printable width and height, and
    // the right and bottom edges.
    halfWidth_ = static_cast<int>(((rightPx_ - leftPx_) / 2) / scale_);
    halfHeight_ = static_cast<int>(((bottomPx_ - topPx_) / 2) / scale_);
    maxX_ = static_cast<int>(rightPx_ / scale_);
    maxY_ = static_cast<int>(bottomPx_ / scale_);
    pageNo_ = 1;
    pageCount_ = 0;
    translate_ =
        translationChoice_.value_or(Ctx().config().ReadIniBool(QStringLiteral("UseTranselate")));
    language_ = Ctx().config().ReadIniString(QStringLiteral("TranselateLang"));
    if (language_.isEmpty()) language_ = QStringLiteral("no");
}

const std::vector<RecordedPage>& PrintEngine::Run(const CanvasSpec& canvas) {
    pages_.clear();
    printing_ = canvas.printing;
    ResetView(canvas);
    // A "Skriver_BrukFarge" value of -2 means black only.
    blackOnly_ = Key("Skriver_BrukFarge") == -2;
    // Every run starts from the same pens and fonts, so it draws the same pages again.
    fontName_ = Ctx().config().ReadIniString(QStringLiteral("Skriver_Font"));
    fontSize_ = 8;
    bold_ = italic_ = underline_ = false;
    fontColour_ = Qt::black;
    brush_ = Qt::white;
    pen_ = Qt::black;
    penWidth_ = 1;
    penStyle_ = Qt::SolidLine;
    widestText_ = 0;
    metricsValid_ = false;
    // Line metrics are measured after the font is reset, so they match the run's starting font.
    MeasureLine();
    // The first page exists before the layout runs, so the layout draws straight onto it; with no
    // layout the run yields one blank page.
    pages_.push_back(RecordedPage{pageSize_, {}});
    if (layout_) layout_();
    printing_ = false;
    return pages_;
}

}  // namespace print
