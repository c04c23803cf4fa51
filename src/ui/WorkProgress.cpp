#include "ui/WorkProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

namespace ui {

WorkProgress::WorkProgress(QWidget* parent, const QString& title, const QString& label)
    : parent_(parent), title_(title), label_(label) {}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::Report(qint64 done, qint64 total) {
    if (total <= 0) return !Cancelled();
    if (!dialog_) {
        dialog_ = std::make_unique<QProgressDialog>(
            label_, cancellable_ ? QStringLiteral("Avbryt") : QString(), 0, 1000, parent_);
        dialog_->setWindowTitle(title_);
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(500);
        if (!cancellable_) dialog_->setCancelButton(nullptr);
        dialog_->setAutoClose(true);
    }
    // In thousandths: a file of gigabytes does not fit the dialog's int.
    dialog_->setValue(static_cast<int>(std::min<qint64>(done, total) * 1000 / total));
    // The button "Avbryt" is user input; without it none is taken while the work runs.
    QApplication::processEvents(cancellable_ ? QEventLoop::AllEvents
                                             : QEventLoop::ExcludeUserInputEvents);
    return !Cancelled();
}

bool WorkProgress::Cancelled() const { return dialog_ && dialog_->wasCanceled(); }

}  // namespace ui
