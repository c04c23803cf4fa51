#pragma once

#include <QPointer>

#include "data/SubsystemModule.h"

namespace tools_ui {

class BrowserForm;

// Tools and periphery: the browser window that OpenWebAddress shows ("BrowserForm", made at
// its first showing and gone when closed), the browser settings ("BrowserSettingsForm") and
// the system information ("SystemInfoForm"), each shown by name.
class ToolsSubsystem : public data::SubsystemModule {
  public:
    ToolsSubsystem();
    ~ToolsSubsystem() override;

    void InstallRules(data::DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

    // The browser window on ShownAddress or its start; made when there is none.
    void ShowBrowser();
    // The browser window while it exists.
    BrowserForm* Browser() const;

  private:
    QWidget* mainWindow_ = nullptr;
    QPointer<BrowserForm> browser_;
};

}  // namespace tools_ui
