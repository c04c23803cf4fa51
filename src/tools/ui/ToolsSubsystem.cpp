#include "tools/ui/ToolsSubsystem.h"

#include "frame/WindowRegistry.h"
#include "tools/NewsRules.h"
#include "tools/WebAddress.h"
#include "tools/ui/BannerDataForm.h"
#include "tools/ui/BannerListForm.h"
#include "tools/ui/BrowserForm.h"
#include "tools/ui/BrowserSettingsForm.h"
#include "tools/ui/KalkulatorForm.h"
#include "tools/ui/NewsDataForm.h"
#include "tools/ui/NewsListForm.h"
#include "tools/ui/SystemInfoForm.h"

using namespace frame;
using namespace data;
using namespace tools;

namespace tools_ui {

ToolsSubsystem::ToolsSubsystem() = default;

ToolsSubsystem::~ToolsSubsystem() {
    DestroyWindows();
    RemoveRules();
}

void ToolsSubsystem::InstallRules(DataModule& dataModule) {
    newsRules_ = std::make_unique<NewsRules>(dataModule);
}

void ToolsSubsystem::RemoveRules() { newsRules_.reset(); }

// The record windows after their lists, so that they go first.
void ToolsSubsystem::MakeWindows(QWidget* mainWindow) {
    mainWindow_ = mainWindow;
    windows_.push_back(std::make_unique<NewsListForm>(mainWindow));
    windows_.push_back(std::make_unique<BannerListForm>(mainWindow));
    windows_.push_back(std::make_unique<NewsDataForm>(mainWindow));
    windows_.push_back(std::make_unique<BannerDataForm>(mainWindow));
    windows_.push_back(std::make_unique<KalkulatorForm>(mainWindow));
    SetBrowserWindow(this, [this] { return ShowBrowser(); });
    RegisterWindow(QStringLiteral("BrowserForm"), this, [this](const QString&) { ShowBrowser(); });
    RegisterWindow(QStringLiteral("BrowserSettingsForm"), this, [this](const QString&) {
        BrowserSettingsForm form(mainWindow_);
        form.exec();
    });
    RegisterWindow(QStringLiteral("SystemInfoForm"), this, [this](const QString&) {
        SystemInfoForm form(mainWindow_);
        form.exec();
    });
}

// Newest first, so a window never outlives one it was made after.
void ToolsSubsystem::DestroyWindows() {
    UnregisterWindow(QStringLiteral("SystemInfoForm"), this);
    UnregisterWindow(QStringLiteral("BrowserSettingsForm"), this);
    UnregisterWindow(QStringLiteral("BrowserForm"), this);
    RemoveBrowserWindow(this);
    delete browser_.data();
    while (!windows_.empty()) windows_.pop_back();
}

BrowserForm* ToolsSubsystem::Browser() const { return browser_.data(); }

bool ToolsSubsystem::ShowBrowser() {
    // The embedded browser is loaded here, the first time the window is wanted.
    if (!browser_) browser_ = new BrowserForm(mainWindow_);
    if (!browser_->Engine()) {
        // The window has shown why; an empty window is no use.
        delete browser_.data();
        return false;
    }
    browser_->ShowOnAddress();
    return true;
}

}  // namespace tools_ui
