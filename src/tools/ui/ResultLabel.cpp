/*
 * A right-aligned label that hands its text to a copy drag once the left button has moved at least
 * the platform's drag distance from the press point, and that reports double-clicks through a
 * signal. The press flag and position set in mousePressEvent are read by mouseMoveEvent, and both
 * a started drag and a double-click clear them.
 */
#include "tools/ui/ResultLabel.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace tools_ui {

ResultLabel::ResultLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setCursor(Qt::OpenHandCursor);
}

void ResultLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        pressedAt_ = event->position().toPoint();
    }
    event->accept();
}

void ResultLabel::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return;
    // The distance is the Manhattan length. With a drag distance of 10, a move from (5,5) to
    // (11,9) gives 6+4=10 and starts the drag, while (11,8) gives 9 and does not.
    if ((event->position().toPoint() - pressedAt_).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // The flag is cleared before the drag starts, so one press can start only one drag.
    pressed_ = false;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(text());
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

void ResultLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click cancels any drag still pending from its press.
    pressed_ = false;
    event->accept();
    emit doubleClicked();
}

}  // namespace tools_ui
