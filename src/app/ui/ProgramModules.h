#pragma once

#include <memory>
#include <vector>

#include "data/SubsystemModule.h"

namespace data {
class DataModule;
}
class QWidget;

namespace app_ui {

// The program's subsystems, made once at start after the data module. A new subsystem is
// one line in ProgramModules.cpp, after the subsystems whose rules it uses. The rules are
// installed first, then the windows are made; at the end every window goes before any
// rules, each newest first.
class ProgramModules {
  public:
    ProgramModules(data::DataModule& dataModule, QWidget* mainWindow);
    ~ProgramModules();
    ProgramModules(const ProgramModules&) = delete;
    ProgramModules& operator=(const ProgramModules&) = delete;

  private:
    std::vector<std::unique_ptr<data::SubsystemModule>> modules_;
};

}  // namespace app_ui
