#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "data/SubsystemModule.h"

namespace tools {
class NewsRules;
}

namespace tools_ui {

class BrowserForm;

// The windows a part of the subsystem makes, owned by the subsystem.
using WindowSet = std::vector<std::unique_ptr<QWidget>>;

// Tools and periphery: the news and banner lists and windows and the calculator; the browser
// window that OpenWebAddress shows ("BrowserForm", made at its first showing and gone when
// closed), the browser settings ("BrowserSettingsForm") and the system information
// ("SystemInfoForm"), each shown by name.
class ToolsSubsystem : public data::SubsystemModule {
  public:
    ToolsSubsystem();
    ~ToolsSubsystem() override;

    void InstallRules(data::DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

    // The browser window on ShownAddress or its start; made when there is none. False, with
    // the reason shown and no window left, when the embedded browser cannot start.
    bool ShowBrowser();
    // The browser window while it exists.
    BrowserForm* Browser() const;

  private:
    std::unique_ptr<tools::NewsRules> newsRules_;
    WindowSet windows_;
    QWidget* mainWindow_ = nullptr;
    QPointer<BrowserForm> browser_;
};

}  // namespace tools_ui
