#pragma once

#include <memory>

#include "data/SubsystemModule.h"

namespace print {
class PrinterSystem;
}

namespace print_ui {

class PrintForm;

// Printing: the system's printers through Qt for the print runs, and the preview window.
class PrintSubsystem : public data::SubsystemModule {
  public:
    PrintSubsystem();
    ~PrintSubsystem() override;

    void InstallRules(data::DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

  private:
    print::PrinterSystem* installed_ = nullptr;
    std::unique_ptr<PrintForm> preview_;
};

}  // namespace print_ui
