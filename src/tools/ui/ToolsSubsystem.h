#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "data/SubsystemModule.h"

namespace tools {
class NewsRules;
}

namespace tools_ui {

// The windows a part of the subsystem makes, owned by the subsystem.
using WindowSet = std::vector<std::unique_ptr<QWidget>>;

// Tools and periphery: the news and banner lists and windows and the calculator.
class ToolsSubsystem : public data::SubsystemModule {
  public:
    ToolsSubsystem();
    ~ToolsSubsystem() override;

    void InstallRules(data::DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

  private:
    std::unique_ptr<tools::NewsRules> newsRules_;
    WindowSet windows_;
};

}  // namespace tools_ui
