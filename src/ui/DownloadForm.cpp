/*
 * A modal progress dialog around DownloadToFile. Run resets the labels, shows the window and runs
 * the download under a busy cursor, passing each progress callback to ShowProgress, then closes.
 * ShowProgress updates the bar and percentage and processes pending events so the window repaints
 * during the blocking call. Download makes a stack dialog for a single transfer.
 */
#include "ui/DownloadForm.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <limits>

#include "frame/BusyCursor.h"
#include "net/Download.h"

using namespace frame;
using namespace net;

namespace ui {

DownloadForm::DownloadForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("DownloadForm"), parent) {
    SetOnlyPos(true);
    setWindowTitle(QStringLiteral("supdate 5.54 (732)"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    target_ = new QLabel(this);
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    percent_ = new QLabel(QStringLiteral("0%"), this);
    percent_->setAlignment(Qt::AlignCenter);
    layout->addWidget(target_);
    layout->addWidget(bar_);
    layout->addWidget(percent_);
    // The width is fixed; the height comes from the layout's size hint.
    setFixedSize(360, sizeHint().height());
}

QString DownloadForm::TargetText() const { return target_->text(); }
QString DownloadForm::PercentText() const { return percent_->text(); }

void DownloadForm::ShowProgress(qint64 announced, qint64 received) {
    if (announced > 0) {
        // The bar counts in kilobytes when the size does not fit its int range.
        const qint64 scale = announced > std::numeric_limits<int>::max() ? 1024 : 1;
        bar_->setMaximum(static_cast<int>(announced / scale));
        // received is capped at announced so the value never exceeds the maximum.
        bar_->setValue(static_cast<int>(qMin(received, announced) / scale));
        // For example, 512 of 2048 bytes shows "25%".
        percent_->setText(QString::number(received * 100 / announced) + QLatin1Char('%'));
    } else if (received > 0) {
        // A maximum of 0 puts the bar in Qt's busy mode.
        bar_->setMaximum(0);  // size unknown: the bar just shows activity
    }
    // Lets the dialog repaint while the download blocks the caller.
    QCoreApplication::processEvents();
}

bool DownloadForm::Run(const QString& address, const QString& target,
                       const DownloadOptions& options) {
    target_->setText(QFileInfo(target).fileName());
    // These are reset because a form can run more than one download.
    bar_->setMaximum(100);
    bar_->setValue(0);
    percent_->setText(QStringLiteral("0%"));
    show();
    // Paints the window before the blocking transfer starts.
    QCoreApplication::processEvents();
    bool ok = false;
    {
        // The scope restores the cursor before the window closes.
        BusyCursor busy;
        ok = ::DownloadToFile(
            address, target,
            [this](qint64 announced, qint64 received) { ShowProgress(announced, received); },
            options);
    }
    close();
    return ok;
}

bool DownloadForm::Download(const QString& address, const QString& target, QWidget* parent,
                            const DownloadOptions& options) {
    DownloadForm form(parent);
    return form.Run(address, target, options);
}

}  // namespace ui
