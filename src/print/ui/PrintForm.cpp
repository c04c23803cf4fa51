/*
 * Shows the engine's recorded pages one at a time in a scroll area, with page buttons, keys, the
 * wheel and a pop-up menu for refresh, printing, zoom and rotation. Refresh runs the layout on the
 * preview canvas and stores the pages and the engine's left and top margins. ShowPage then picks a
 * page from that vector for PreviewPage to paint. Zoom and rotation live in the engine: zoom is
 * read at construction and written when the window goes, and rotation is written at each change.
 * Clicks on the page go, shifted by the stored margins, to the engine's click routine, and then
 * the layout runs again.
 */
#include "print/ui/PrintForm.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "frame/AppContext.h"
#include "frame/WindowRegistry.h"
#include "print/PrintEngine.h"
#include "print/PrintRun.h"
#include "print/ui/PreviewPage.h"

using namespace frame;
using namespace print;

namespace print_ui {

namespace {
const QString kRegisteredName = QStringLiteral("PrintForm");
const QString kZoomKey = QStringLiteral("PreViewZoom");
const QString kRotatedKey = QStringLiteral("RotatedView");
}  // namespace

PrintForm::PrintForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("UTSKRIFTFORM"), parent) {
    setWindowTitle(QStringLiteral("Forhåndsvisning"));
    resize(820, 900);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 2, 6, 2);
    prior_ = new QToolButton(this);
    prior_->setArrowType(Qt::LeftArrow);
    prior_->setToolTip(QStringLiteral("Forrige side"));
    next_ = new QToolButton(this);
    next_->setArrowType(Qt::RightArrow);
    next_->setToolTip(QStringLiteral("Neste side"));
    pageLabel_ = new QLabel(this);
    bar->addWidget(prior_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addStretch();
    layout->addLayout(bar);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Window);
    view_ = new PreviewPage;
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);
    // The scroll area would use PgUp/PgDn and the wheel to scroll by itself; filtering it and its
    // viewport lets eventFilter turn these into page changes first.
    scroll_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
    setFocusProxy(scroll_);

    connect(prior_, &QToolButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(view_, &PreviewPage::Clicked, this, &PrintForm::PageClicked);
    MakeMenu();

    ConfigStore& config = Ctx().config();
    const int zoom = config.ReadIniInteger(kZoomKey);
    // A stored zoom of 0 or less leaves the engine's zoom as it is.
    if (zoom > 0) Engine().SetZoom(zoom);
    Engine().SetRotated(config.ReadIniBool(kRotatedKey));
    RegisterWindow(kRegisteredName, this, [this](const QString&) { ShowPreview(); });
    // With no pages yet this shows "side 0 av 0" with both buttons disabled.
    ShowPage(0);
}

PrintForm::~PrintForm() {
    UnregisterWindow(kRegisteredName, this);
    // Only the zoom is saved here, since Rotate saves the rotation when it changes; nothing is
    // written when no application context is left.
    if (AppContext::HasCurrent()) Ctx().config().WriteIniInteger(kZoomKey, Engine().Zoom());
    position().Save();
}

void PrintForm::MakeMenu() {
    menu_ = new QMenu(this);
    menu_->addAction(QStringLiteral("Oppdater"), this, &PrintForm::Refresh);
    menu_->addAction(QStringLiteral("Utskrift"), this, &PrintForm::PrintFromPreview);
    QMenu* zoom = menu_->addMenu(QStringLiteral("Zoom"));
    zoom->addAction(QStringLiteral("Zoom in"), this, [this] { SetZoom(Engine().Zoom() + 1); });
    zoom->addAction(QStringLiteral("Zoom ut"), this, [this] {
        // Zoom never goes below 1.
        if (Engine().Zoom() > 1) SetZoom(Engine().Zoom() - 1);
    });
    zoom->addAction(QStringLiteral("Hele siden"), this, [this] {
        const QScreen* shown = screen();
        // Example: a screen 1080 pixels high, not rotated, gives zoom 1080 / 297 = 3 by integer
        // division.
        if (shown) SetZoom(shown->size().height() / (Engine().Rotated() ? 210 : 297));
    });
    zoom->addAction(QStringLiteral("Sidebredde"), this, [this] {
        const QScreen* shown = screen();
        // Example: a screen 1920 pixels wide, not rotated, gives 1920 / 210 = 9.
        if (shown) SetZoom(shown->size().width() / (Engine().Rotated() ? 297 : 210));
    });
    menu_->addAction(QStringLiteral("Roter"), this, &PrintForm::Rotate);
}

// The sub-menu's commands are the menu's children too.
QAction* PrintForm::Action(const QString& caption) const {
    // Returns the first action whose text matches exactly.
    for (QAction* action : menu_->findChildren<QAction*>())
        if (action->text() == caption) return action;
    return nullptr;
}

void PrintForm::ShowPreview() {
    // Set before showing, so that either showEvent's Refresh or the one here opens on the first
    // page.
    page_ = 0;
    if (isVisible())
        Refresh();
    else
        show();
    raise();
    activateWindow();
}

void PrintForm::showEvent(QShowEvent* event) {
    WindowBase<QDialog>::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimised; only
    // shows made by the program run the layout.
    if (!event->spontaneous()) Refresh();
}

void PrintForm::Refresh() {
    PrintEngine& engine = Engine();
    // The view points into pages_, so ShowPage below must follow this assignment to point it into
    // the new vector.
    pages_ = engine.Run(engine.PreviewCanvas());
    // Kept for PageClicked, which gives the click routine positions measured from these margins.
    leftPx_ = engine.LeftPx();
    topPx_ = engine.TopPx();
    ShowPage(page_);
}

void PrintForm::ShowPage(int index) {
    const int count = PageCount();
    // Example: with 3 pages, index 5 gives 2 and index -1 gives 0; with no pages page_ is 0.
    page_ = std::clamp(index, 0, std::max(0, count - 1));
    view_->SetPage(count > 0 ? &pages_[page_] : nullptr);
    pageLabel_->setText(PageText());
    prior_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < count);
}

QString PrintForm::PageText() const {
    const int count = PageCount();
    // "side 0 av 0" when there are no pages, otherwise counted from 1, so page_ 1 of 3 shows "side
    // 2 av 3".
    return QStringLiteral("side %1 av %2").arg(count > 0 ? page_ + 1 : 0).arg(count);
}

void PrintForm::SetZoom(int zoom) {
    Engine().SetZoom(zoom);
    Refresh();
}

void PrintForm::Rotate() {
    Engine().SetRotated(!Engine().Rotated());
    // Written at once, unlike the zoom.
    Ctx().config().WriteIniBool(kRotatedKey, Engine().Rotated());
    Refresh();
}

void PrintForm::PrintFromPreview() {
    PrintDocument();
    print::ShowPreview();
}

void PrintForm::PageClicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                            QPoint onPage) {
    if (const ClickRoutine& handler = Engine().ClickHandler())
        handler(button, modifiers, onPage.x() - leftPx_, onPage.y() - topPx_);
    // Runs even when there is no click routine.
    Refresh();
}

bool PrintForm::PageKey(int key) {
    switch (key) {
        case Qt::Key_PageDown:
            ShowPage(page_ + 1);
            return true;
        case Qt::Key_PageUp:
            ShowPage(page_ - 1);
            return true;
        case Qt::Key_Home:
            ShowPage(0);
            return true;
        case Qt::Key_End:
            // With no pages this asks for -1, which ShowPage clamps to 0.
            ShowPage(PageCount() - 1);
            return true;
        default:
            return false;
    }
}

bool PrintForm::PageWheel(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    QScrollBar* bar = scroll_->verticalScrollBar();
    // A negative delta scrolls down; only at the bottom of the scroll range, with a later page
    // left, does the wheel turn the page, and the new page then starts at its top.
    if (delta < 0 && bar->value() >= bar->maximum() && page_ + 1 < PageCount()) {
        ShowPage(page_ + 1);
        bar->setValue(bar->minimum());
        return true;
    }
    if (delta > 0 && bar->value() <= bar->minimum() && page_ > 0) {
        ShowPage(page_ - 1);
        bar->setValue(bar->maximum());
        return true;
    }
    // False lets the scroll area scroll as usual.
    return false;
}

void PrintForm::keyPressEvent(QKeyEvent* event) {
    // Only unmodified keys turn pages; others, and keys PageKey ignores, get the dialog's usual
    // handling.
    if (event->modifiers() == Qt::NoModifier && PageKey(event->key())) return;
    WindowBase<QDialog>::keyPressEvent(event);
}

bool PrintForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the key from the scroll area.
        if (key->modifiers() == Qt::NoModifier && PageKey(key->key())) return true;
    } else if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        if (PageWheel(static_cast<QWheelEvent*>(event))) return true;
    }
    return WindowBase<QDialog>::eventFilter(watched, event);
}

void PrintForm::contextMenuEvent(QContextMenuEvent* event) { menu_->exec(event->globalPos()); }

}  // namespace print_ui
