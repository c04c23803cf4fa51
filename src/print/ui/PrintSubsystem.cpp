/*
 * Installs a Qt-based printer system for print runs and owns the preview window. The destructor
 * destroys the window before taking the printers out.
 */
#include "print/ui/PrintSubsystem.h"

#include "print/PrintRun.h"
#include "print/ui/PrintForm.h"
#include "print/ui/QtPrinterSystem.h"

namespace print_ui {

PrintSubsystem::PrintSubsystem() = default;

PrintSubsystem::~PrintSubsystem() {
    DestroyWindows();
    RemoveRules();
}

void PrintSubsystem::InstallRules(data::DataModule&) {
    auto system = std::make_unique<QtPrinterSystem>();
    // The pointer is kept before ownership moves, so that RemoveRules can tell whether the
    // installed system is still this one.
    installed_ = system.get();
    print::SetPrinterSystem(std::move(system));
}

// Only the printers this module installed go.
void PrintSubsystem::RemoveRules() {
    // A system that another module installed later is left in place.
    if (installed_ && print::InstalledPrinterSystem() == installed_)
        print::SetPrinterSystem(nullptr);
    installed_ = nullptr;
}

void PrintSubsystem::MakeWindows(QWidget* mainWindow) {
    preview_ = std::make_unique<PrintForm>(mainWindow);
}

void PrintSubsystem::DestroyWindows() { preview_.reset(); }

}  // namespace print_ui
