/*
 * Paints one recorded page in a widget that sits inside a scroll area and turns left clicks into
 * page coordinates. SetPage holds a pointer that the caller keeps alive. PageRect gives the one
 * placement that painting, click mapping and the cursor all use.
 */
#include "print/ui/PreviewPage.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "print/PagePainter.h"

namespace print_ui {

PreviewPage::PreviewPage(QWidget* parent) : QWidget(parent) {
    // Without tracking, mouseMoveEvent would arrive only while a button is held, and the cursor
    // would not change on hover.
    setMouseTracking(true);
    setAutoFillBackground(false);
}

void PreviewPage::SetPage(const print::RecordedPage* page) {
    page_ = page;
    setMinimumSize(page ? page->size : QSize());
    update();
}

QRect PreviewPage::PageRect() const {
    if (!page_) return QRect();
    // Example: a surface 900 wide with a page 800 wide gives left 50; a surface narrower than the
    // page gives 0, never a negative offset.
    const int left = std::max(0, (width() - page_->size.width()) / 2);
    return QRect(QPoint(left, 0), page_->size);
}

void PreviewPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!page_) return;
    const QRect page = PageRect();
    // A thin edge shows where the sheet ends on the white window.
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(page.adjusted(-1, -1, 0, 0));
    painter.setClipRect(page);
    // The page paints in its own pixels from (0,0) and is cut off at the page's edge.
    painter.translate(page.topLeft());
    print::PaintPage(painter, *page_);
}

void PreviewPage::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Example: a click at (150,30) with the page at (50,0) reports (100,30).
    emit Clicked(event->button(), event->modifiers(),
                 event->position().toPoint() - PageRect().topLeft());
}

void PreviewPage::mouseMoveEvent(QMouseEvent* event) {
    setCursor(PageRect().contains(event->position().toPoint()) ? Qt::CrossCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

}  // namespace print_ui
