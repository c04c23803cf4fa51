#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

// The progress dialog of work that can take more than a moment: made at the first report,
// shown after half a second, modal to `parent`, without a cancel button. Report keeps the
// program's windows painted while the work runs on the user-interface thread.
class WorkProgress {
  public:
    WorkProgress(QWidget* parent, const QString& title, const QString& label);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    void Report(qint64 done, qint64 total);
    // The dialog, once the first report made it.
    QProgressDialog* Dialog() const { return dialog_.get(); }

  private:
    QWidget* parent_;
    QString title_;
    QString label_;
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace ui
