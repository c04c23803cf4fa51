#pragma once

#include <memory>

namespace data {
class DataModule;
}

namespace assets {

class CertificateRules;

// Assets and quality: the rules this subsystem adds to the data module (the certificates'
// lookups and save check). The program makes one; every test makes a fresh one.
class AssetsModule {
  public:
    explicit AssetsModule(data::DataModule& dataModule);
    ~AssetsModule();
    AssetsModule(const AssetsModule&) = delete;
    AssetsModule& operator=(const AssetsModule&) = delete;

  private:
    std::unique_ptr<CertificateRules> certificates_;
};

}  // namespace assets
