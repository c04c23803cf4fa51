#pragma once

#include <QString>
#include <QWidget>

#include "ui/WindowBase.h"

class QLabel;

namespace tools_ui {

class BrowserEngine;

// "Sevrante nettleser": a plain window filled by the embedded browser, made when it is first
// shown and gone when it is closed. Without the browser module it shows why, and says so.
class BrowserForm : public ui::WindowBase<QWidget> {
    Q_OBJECT
  public:
    explicit BrowserForm(QWidget* parent = nullptr);

    // Shows the window maximised on ShownAddress, or on the start of tools::StartOfBrowser.
    void ShowOnAddress();
    // Goes to a typed address (one without a scheme is a web address).
    void Navigate(const QString& address);

    BrowserEngine* Engine() const { return engine_; }
    // What the browser reports: the page's title, and how the last page load ended.
    QString Title() const;
    bool LastLoadOk() const { return lastLoadOk_; }

  signals:
    void PageLoaded(bool ok);

  private:
    void ConnectEngine();

    BrowserEngine* engine_ = nullptr;
    QLabel* failure_ = nullptr;
    bool lastLoadOk_ = false;
};

}  // namespace tools_ui
