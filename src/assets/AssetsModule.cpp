/*
 * Owns the certificate rules that are built on the given data module; the destructor is defined
 * here, where CertificateRules is complete, as std::unique_ptr needs.
 */
#include "assets/AssetsModule.h"

#include "assets/CertificateRules.h"

using namespace data;

namespace assets {

AssetsModule::AssetsModule(DataModule& dataModule)
    : certificates_(std::make_unique<CertificateRules>(dataModule)) {}

AssetsModule::~AssetsModule() = default;

}  // namespace assets
