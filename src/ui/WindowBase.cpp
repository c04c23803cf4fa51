/*
 * Restores and saves a window's placement through the current application context's config, driven
 * by the window's own show and hide events. The event filter installed on the window calls Restore
 * on a non-spontaneous show and Save on a non-spontaneous hide. shown_ pairs the two, so a hide
 * with no restore before it writes nothing. The helpers supply the window's desktop size and its
 * normal geometry to the config calls.
 */
#include "ui/WindowBase.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include "frame/AppContext.h"

using namespace frame;

namespace ui {

namespace {
DesktopSize DesktopOf(const QWidget* window) {
    // Falls back to the primary screen when the window has none yet; with no screen at all an
    // empty DesktopSize goes to the config.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return DesktopSize{};
    const QSize size = screen->virtualSize();
    return DesktopSize{size.width(), size.height()};
}

WindowPlacement PlacementOf(const QWidget* window) {
    const bool maximized = window->isMaximized();
    // A maximised window keeps the place it returns to.
    const QRect normal =
        maximized ? window->normalGeometry() : QRect(window->pos(), window->size());
    return WindowPlacement{normal.x(), normal.y(), normal.width(), normal.height(), maximized};
}
}  // namespace

WindowPositionKeeper::WindowPositionKeeper(QWidget* window, const QString& windowName)
    : QObject(window), window_(window), name_(windowName) {
    window->installEventFilter(this);
}

void WindowPositionKeeper::Restore() {
    if (!AppContext::HasCurrent()) return;
    QString option = onlyPos_ ? QStringLiteral("OnlyPos") : QString();
    const WindowPlacement placed =
        Ctx().config().RestoreWindowPos(PlacementOf(window_), DesktopOf(window_), name_, option);
    diverse_ = option;
    window_->move(placed.left, placed.top);
    if (!onlyPos_) window_->resize(placed.width, placed.height);
    if (placed.maximized) window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
    shown_ = true;
}

void WindowPositionKeeper::Save() {
    if (!AppContext::HasCurrent() || !shown_) return;
    shown_ = false;
    Ctx().config().SaveWindowPos(PlacementOf(window_), name_, diverse_);
}

bool WindowPositionKeeper::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous events come from the window system, such as un-minimising; only the program's
    // own show and hide calls restore or save.
    if (watched == window_ && !event->spontaneous()) {
        if (event->type() == QEvent::Show)
            Restore();
        else if (event->type() == QEvent::Hide)
            Save();
    }
    // The event is never consumed, so the window still handles its show and hide itself.
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
