#pragma once

#include <memory>

#include "data/SubsystemModule.h"

namespace assets {
class AssetsModule;
}

namespace assets_ui {

class CertificateDataForm;
class CertificateListForm;
class TfmForm;

// Assets and quality: the AssetsModule's rules, the TFM code window and the certificate list
// and window.
class AssetsSubsystem : public data::SubsystemModule {
  public:
    AssetsSubsystem();
    ~AssetsSubsystem() override;

    void InstallRules(data::DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

  private:
    std::unique_ptr<assets::AssetsModule> rules_;
    std::unique_ptr<TfmForm> tfm_;
    std::unique_ptr<CertificateListForm> certificateList_;
    std::unique_ptr<CertificateDataForm> certificateData_;
};

}  // namespace assets_ui
