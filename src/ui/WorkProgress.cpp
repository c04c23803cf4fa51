#include "ui/WorkProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

namespace ui {

WorkProgress::WorkProgress(QWidget* parent, const QString& title, const QString& label)
    : parent_(parent), title_(title), label_(label) {}

WorkProgress::~WorkProgress() = default;

void WorkProgress::Report(qint64 done, qint64 total) {
    if (total <= 0) return;
    if (!dialog_) {
        dialog_ = std::make_unique<QProgressDialog>(label_, QString(), 0, 1000, parent_);
        dialog_->setWindowTitle(title_);
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(500);
        dialog_->setCancelButton(nullptr);
        dialog_->setAutoClose(true);
    }
    // In thousandths: a file of gigabytes does not fit the dialog's int.
    dialog_->setValue(static_cast<int>(std::min<qint64>(done, total) * 1000 / total));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace ui
