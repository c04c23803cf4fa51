/*
 * A dialog that checks whether a TCP connection to a host and port opens within a time limit, and
 * shows the outcome on a label panel. Run drives the whole check and resets the panel each time it
 * starts.
 */
#include "mail/ui/ConnectionTestForm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTcpSocket>
#include <QVBoxLayout>

namespace mail_ui {

ConnectionTestForm::ConnectionTestForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Test"));
    auto* layout = new QVBoxLayout(this);
    panel_ = new QLabel(this);
    panel_->setAutoFillBackground(true);
    panel_->setMinimumSize(320, 60);
    panel_->setAlignment(Qt::AlignCenter);
    layout->addWidget(panel_);
    ok_ = new QPushButton(QStringLiteral("O&k"), this);
    ok_->hide();
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
}

bool ConnectionTestForm::Run(const QString& host, int port, int timeoutMs, bool showFailure) {
    const QString where = host + QLatin1Char(':') + QString::number(port);
    // Restores the default palette in case an earlier failure left the panel red.
    panel_->setPalette(QPalette());
    panel_->setText(QStringLiteral("Sjekker ") + where + QStringLiteral(" ...."));
    ok_->hide();
    show();
    // Lets the "Sjekker" text paint before waitForConnected blocks the event loop.
    QApplication::processEvents();
    QTcpSocket socket;
    socket.connectToHost(host, static_cast<quint16>(port));
    const bool connected = socket.waitForConnected(timeoutMs);
    // Only reachability matters, so the socket is dropped at once without sending anything.
    socket.abort();
    if (connected) {
        hide();
        return true;
    }
    QPalette red = panel_->palette();
    red.setColor(QPalette::Window, QColor(240, 160, 160));
    panel_->setPalette(red);
    panel_->setText(QStringLiteral("Kan ikke koble til: ") + where);
    ok_->show();
    if (showFailure) {
        // Hidden first so that exec shows it again as a modal window; "O&k" accepts and ends exec.
        hide();
        exec();
    }
    return false;
}

}  // namespace mail_ui
