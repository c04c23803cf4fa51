/*
 * Swaps in the wait pointer for the object's lifetime, but only when the running application is a
 * GUI one.
 */
#include "frame/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace frame {

BusyCursor::BusyCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        shown_ = true;
    }
}

BusyCursor::~BusyCursor() {
    if (shown_) QGuiApplication::restoreOverrideCursor();
}

}  // namespace frame
