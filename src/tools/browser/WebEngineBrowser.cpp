// The embedded browser on Qt WebEngine, built as a module of its own and loaded by the
// browser window when it is first shown.
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "tools/ui/BrowserEngine.h"

using namespace tools_ui;

namespace {

// The class is both the Qt view and the BrowserEngine, so Widget returns the object itself and the
// parent passed at construction deletes it. Each listener member is checked before it is called,
// since any of them may be empty.
class WebEngineBrowser : public QWebEngineView, public BrowserEngine {
  public:
    explicit WebEngineBrowser(QWidget* parent) : QWebEngineView(parent) {
        connect(this, &QWebEngineView::titleChanged, this, [this](const QString& title) {
            if (listener_.titleChanged) listener_.titleChanged(title);
        });
        connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (listener_.loadFinished) listener_.loadFinished(ok);
        });
        connect(page()->profile(), &QWebEngineProfile::downloadRequested, this,
                [this](QWebEngineDownloadRequest* download) {
                    // The profile can serve other pages too, and their downloads are ignored here.
                    if (download->page() != page()) return;
                    // Both download reports carry the view's current address, not the download's
                    // own.
                    const QString address = url().toString();
                    if (listener_.downloadStarted) listener_.downloadStarted(address);
                    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this,
                            [this, download] {
                                if (download->isFinished() && listener_.downloadFinished)
                                    listener_.downloadFinished(url().toString());
                            });
                    // Accepting the request starts the download; a request that is not accepted is
                    // cancelled.
                    download->accept();
                });
    }

    QWidget* Widget() override { return this; }
    void Navigate(const QUrl& address) override { setUrl(address); }
    QString Title() const override { return title(); }
    QUrl Address() const override { return url(); }
    void SetListener(Listener listener) override { listener_ = std::move(listener); }

  private:
    Listener listener_;
};

}  // namespace

// C linkage keeps the symbol unmangled, so the loader can resolve it by the name
// kMakeBrowserEngine holds.
extern "C" Q_DECL_EXPORT BrowserEngine* VarlokkenMakeBrowserEngine(QWidget* parent) {
    return new WebEngineBrowser(parent);
}
