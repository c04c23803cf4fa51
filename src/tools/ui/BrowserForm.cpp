/*
 * Builds the browser window around an engine made from the loaded module, or around a label
 * holding the load error when that fails. The engine reports back through a listener that records
 * how the last load ended, logs failures and downloads, and re-emits PageLoaded. ShowOnAddress
 * takes its caption and address from StartOfBrowser on each call. Navigate turns typed text into a
 * URL with WebUrlOf.
 */
#include "tools/ui/BrowserForm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "tools/WebAddress.h"
#include "tools/ui/BrowserEngine.h"
#include "tools/ui/BrowserModule.h"

using namespace frame;
using namespace tools;

namespace tools_ui {

BrowserForm::BrowserForm(QWidget* parent)
    : WindowBase<QWidget>(QStringLiteral("BrowserForm"), parent) {
    Qt::WindowFlags flags = Qt::Window;
    // Whether the window is frameless depends only on the command line, checked once at
    // construction.
    if (BrowserWithoutBorder(Ctx().commandLine().arguments)) flags |= Qt::FramelessWindowHint;
    setWindowFlags(flags);
    // The window is deleted when closed, so the next show makes a new window and a new engine; the
    // loaded module itself stays.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sevrante nettleser"));
    resize(1024, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Result<BrowserEngine*> made = MakeBrowserEngine(this);
    if (made) {
        engine_ = *made;
        layout->addWidget(engine_->Widget());
        ConnectEngine();
    } else {
        failure_ = new QLabel(made.error().text, this);
        failure_->setAlignment(Qt::AlignCenter);
        layout->addWidget(failure_);
        // The error appears both in the window and through ReportError. engine_ stays null, so
        // Navigate does nothing and Title returns empty text.
        ReportError(made.error().text);
    }
}

void BrowserForm::ConnectEngine() {
    BrowserEngine::Listener listener;
    // lastLoadOk_ is set before the signal, so slots that call LastLoadOk see this load's result.
    listener.loadFinished = [this](bool ok) {
        lastLoadOk_ = ok;
        if (!ok)
            Ctx().log().WriteDetail(QStringLiteral("Nettleseren kunne ikke vise ") +
                                    engine_->Address().toString());
        emit PageLoaded(ok);
    };
    listener.downloadStarted = [](const QString& address) {
        Ctx().log().WriteDetail(QStringLiteral("STARTER NEDLASTING: ") + address);
    };
    listener.downloadFinished = [](const QString& address) {
        Ctx().log().WriteDetail(QStringLiteral("FERDIG NEDLASTET: ") + address);
    };
    engine_->SetListener(std::move(listener));
}

void BrowserForm::ShowOnAddress() {
    const BrowserStart start = StartOfBrowser();
    setWindowTitle(start.caption);
    // The window is maximised only on its first show. An already visible window keeps its size and
    // is just brought forward.
    if (!isVisible()) showMaximized();
    raise();
    activateWindow();
    Navigate(start.address);
}

void BrowserForm::Navigate(const QString& address) {
    const QUrl url = WebUrlOf(address);
    if (!engine_) return;
    if (!url.isValid()) {
        ReportError(QStringLiteral("Ugyldig nettadresse: ") + address);
        return;
    }
    engine_->Navigate(url);
}

QString BrowserForm::Title() const { return engine_ ? engine_->Title() : QString(); }

}  // namespace tools_ui
