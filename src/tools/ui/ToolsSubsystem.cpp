#include "tools/ui/ToolsSubsystem.h"

#include "frame/WindowRegistry.h"
#include "tools/WebAddress.h"
#include "tools/ui/BrowserForm.h"
#include "tools/ui/BrowserSettingsForm.h"
#include "tools/ui/SystemInfoForm.h"

using namespace frame;
using namespace tools;

namespace tools_ui {

ToolsSubsystem::ToolsSubsystem() = default;

ToolsSubsystem::~ToolsSubsystem() {
    DestroyWindows();
    RemoveRules();
}

void ToolsSubsystem::InstallRules(data::DataModule&) {}

void ToolsSubsystem::RemoveRules() {}

void ToolsSubsystem::MakeWindows(QWidget* mainWindow) {
    mainWindow_ = mainWindow;
    SetBrowserWindow(this, [this] { ShowBrowser(); });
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

void ToolsSubsystem::DestroyWindows() {
    UnregisterWindow(QStringLiteral("SystemInfoForm"), this);
    UnregisterWindow(QStringLiteral("BrowserSettingsForm"), this);
    UnregisterWindow(QStringLiteral("BrowserForm"), this);
    RemoveBrowserWindow(this);
    delete browser_.data();
}

BrowserForm* ToolsSubsystem::Browser() const { return browser_.data(); }

void ToolsSubsystem::ShowBrowser() {
    // The embedded browser is loaded here, the first time the window is wanted.
    if (!browser_) browser_ = new BrowserForm(mainWindow_);
    browser_->ShowOnAddress();
}

}  // namespace tools_ui
