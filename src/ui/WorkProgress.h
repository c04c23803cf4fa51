#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

// The progress dialog of work that can take more than a moment: made at the first report,
// shown after half a second, modal to `parent`, without a cancel button unless AllowCancel
// gave it one. Report keeps the program's windows painted while the work runs on the
// user-interface thread.
class WorkProgress {
  public:
    WorkProgress(QWidget* parent, const QString& title, const QString& label);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // A button "Avbryt" that stops the work: Report then returns false.
    void AllowCancel() { cancellable_ = true; }
    // False once the user cancelled.
    bool Report(qint64 done, qint64 total);
    bool Cancelled() const;
    // The dialog, once the first report made it.
    QProgressDialog* Dialog() const { return dialog_.get(); }

  private:
    QWidget* parent_;
    QString title_;
    QString label_;
    std::unique_ptr<QProgressDialog> dialog_;
    bool cancellable_ = false;
};

}  // namespace ui
