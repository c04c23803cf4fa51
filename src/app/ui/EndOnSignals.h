#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

namespace app_ui {

// SIGTERM and SIGHUP (a desktop log-out, `kill`) end the program through its normal end: the
// main window is closed and the event loops are left, so that the log and the ini are
// written as after "Avslutt". The signal handler only writes the signal's number into a
// pipe; the work is done here, in the event loop, when the pipe has something to read.
// One per program, made before the first event loop runs.
class EndOnSignals : public QObject {
    Q_OBJECT
  public:
    explicit EndOnSignals(QWidget* mainWindow);
    ~EndOnSignals() override;

    // A signal came: the program goes no further than its end (checked before the main
    // loop, since a signal during the log-on may have left a dialog's loop, not that one).
    bool Requested() const { return requested_; }

    EndOnSignals(const EndOnSignals&) = delete;
    EndOnSignals& operator=(const EndOnSignals&) = delete;

  private:
    void Received();
    void End();

    QPointer<QWidget> mainWindow_;
    QSocketNotifier* notifier_ = nullptr;
    bool requested_ = false;
};

}  // namespace app_ui
