#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace mail_ui {

// The connection test of the mail setup: "Sjekker <host>:<port> ...." while it connects;
// on a failure the panel turns light red, says "Kan ikke koble til: <host>:<port>" and
// offers "O&k"; on success the window closes.
class ConnectionTestForm : public QDialog {
    Q_OBJECT
  public:
    explicit ConnectionTestForm(QWidget* parent = nullptr);

    // Tries to connect within `timeoutMs`; true when it could. A failure is shown (modally
    // unless `showFailure` is false, for tests that read the panel).
    bool Run(const QString& host, int port, int timeoutMs = 5000, bool showFailure = true);

    QLabel* Panel() const { return panel_; }
    QPushButton* OkButton() const { return ok_; }

  private:
    QLabel* panel_;
    QPushButton* ok_;
};

}  // namespace mail_ui
