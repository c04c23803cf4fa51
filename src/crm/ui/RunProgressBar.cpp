// A window's progress bar with "Avbryt" for a long run.
#include "crm/ui/RunProgressBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

using namespace crm;

namespace crm_ui {

RunProgressBar::RunProgressBar(QWidget* parent) : QWidget(parent) {
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar"));
    cancel_ = new QPushButton(QStringLiteral("Avbryt"), this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_, 1);
    layout->addWidget(cancel_);
    // Hidden until Start, so a window shows only its button while idle.
    hide();
}

RunProgress RunProgressBar::Start() {
    cancelled_ = false;
    running_ = true;
    // A 0..0 range shows a busy indicator until the first report sets the real range.
    bar_->setRange(0, 0);
    bar_->setValue(0);
    show();
    sincePaint_.start();
    // The callback captures the bar, so the run must not call it after the bar is gone.
    return [this](qint64 done, qint64 total) { return Report(done, total); };
}

void RunProgressBar::Finish() {
    running_ = false;
    hide();
}

bool RunProgressBar::Report(qint64 done, qint64 total) {
    // The bar counts in thousandths, so that any number of rows fits its range.
    if (bar_->maximum() != 1000) bar_->setRange(0, 1000);
    // For example 250 of 1000 gives 250 and 3 of 7 gives 428; done*1000 is computed in qint64, and
    // a total of 0 shows the bar full.
    const int value = total > 0 ? static_cast<int>(done * 1000 / total) : 1000;
    if (value != bar_->value()) bar_->setValue(value);
    // Processing events at most every 100 ms repaints the window and lets a click on "Avbryt"
    // reach Cancel during the run.
    if (sincePaint_.elapsed() >= 100) {
        QCoreApplication::processEvents();
        sincePaint_.restart();
    }
    return !cancelled_;
}

}  // namespace crm_ui
