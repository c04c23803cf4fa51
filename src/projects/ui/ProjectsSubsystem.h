#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "data/SubsystemModule.h"

namespace projects {
class ProjectsModule;
}

namespace projects_ui {

// The windows a part of the subsystem makes, owned by the subsystem.
using WindowSet = std::vector<std::unique_ptr<QWidget>>;

// Projects, calendar and time: the ProjectsModule's rules and the calendar, time registration,
// project and subproject windows.
class ProjectsSubsystem : public data::SubsystemModule {
  public:
    ProjectsSubsystem();
    ~ProjectsSubsystem() override;

    void InstallRules(data::DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

  private:
    std::unique_ptr<projects::ProjectsModule> rules_;
    WindowSet windows_;
};

}  // namespace projects_ui
