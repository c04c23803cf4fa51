#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace tools_ui {

// The embedded web browser. It lives in a module of its own (the web engine is large), which
// the browser window loads the first time it is shown; nothing of it is loaded before. This
// header is all the program and the module share.
class BrowserEngine {
  public:
    // What the browser reports back; each may be empty.
    struct Listener {
        std::function<void(const QString& title)> titleChanged;
        std::function<void(bool ok)> loadFinished;  // false: the browser shows its error page
        std::function<void(const QString& address)> downloadStarted;
        std::function<void(const QString& address)> downloadFinished;
    };

    virtual ~BrowserEngine() = default;
    // The browser's widget, a child of the parent it was made with (which deletes it).
    virtual QWidget* Widget() = 0;
    virtual void Navigate(const QUrl& address) = 0;
    virtual QString Title() const = 0;
    virtual QUrl Address() const = 0;
    virtual void SetListener(Listener listener) = 0;
};

// The module's one entry: a browser in `parent`.
using MakeBrowserEngineFunction = BrowserEngine* (*)(QWidget* parent);
inline constexpr char kMakeBrowserEngine[] = "VarlokkenMakeBrowserEngine";

}  // namespace tools_ui
