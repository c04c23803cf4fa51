/*
 * Owns the AssetsModule rules and the three asset windows. The rules are created from and removed
 * with the data module. The windows are created as children of the main window and are destroyed
 * record window first.
 */
#include "assets/ui/AssetsSubsystem.h"

#include "assets/AssetsModule.h"
#include "assets/ui/CertificateDataForm.h"
#include "assets/ui/CertificateListForm.h"
#include "assets/ui/TfmForm.h"
#include "data/DataModule.h"

using namespace data;
using namespace assets;

namespace assets_ui {

AssetsSubsystem::AssetsSubsystem() = default;

// Windows go before rules whatever was called earlier; a reset on an already empty pointer does
// nothing.
AssetsSubsystem::~AssetsSubsystem() {
    DestroyWindows();
    RemoveRules();
}

void AssetsSubsystem::InstallRules(DataModule& dataModule) {
    rules_ = std::make_unique<AssetsModule>(dataModule);
}

void AssetsSubsystem::RemoveRules() { rules_.reset(); }

void AssetsSubsystem::MakeWindows(QWidget* mainWindow) {
    tfm_ = std::make_unique<TfmForm>(mainWindow);
    certificateList_ = std::make_unique<CertificateListForm>(mainWindow);
    certificateData_ = std::make_unique<CertificateDataForm>(mainWindow);
}

// The record window goes before its list.
void AssetsSubsystem::DestroyWindows() {
    certificateData_.reset();
    certificateList_.reset();
    tfm_.reset();
}

}  // namespace assets_ui
