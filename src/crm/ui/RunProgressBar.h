#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "crm/RunSummary.h"

class QProgressBar;
class QPushButton;

namespace crm_ui {

// The progress of a long run in a window: a bar and "Avbryt", hidden until the run starts.
// The window is kept painted while the run reports (at most every tenth of a second), and
// "Avbryt" makes the next report answer that the run is to stop.
class RunProgressBar : public QWidget {
    Q_OBJECT
  public:
    explicit RunProgressBar(QWidget* parent = nullptr);

    // Shows the bar at 0 and gives the run's reporting function.
    crm::RunProgress Start();
    // Hides the bar again.
    void Finish();
    // "Avbryt": the run stops at its next report.
    void Cancel() { cancelled_ = true; }
    bool Running() const { return running_; }

    QProgressBar* Bar() const { return bar_; }
    QPushButton* CancelButton() const { return cancel_; }

  private:
    bool Report(qint64 done, qint64 total);

    QProgressBar* bar_;
    QPushButton* cancel_;
    QElapsedTimer sincePaint_;
    bool cancelled_ = false;
    bool running_ = false;
};

}  // namespace crm_ui
