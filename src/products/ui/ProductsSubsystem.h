#pragma once

#include <memory>

#include "data/SubsystemModule.h"

namespace products {
class ProductRules;
}

namespace products_ui {

class ProductDataForm;
class ProductListForm;
class ProductTecDataForm;

// The product register: the product table's rules and its three windows. It uses the
// companies' rules (the vendor chooser), so the program makes it after the crm subsystem.
class ProductsSubsystem : public data::SubsystemModule {
  public:
    ProductsSubsystem();
    ~ProductsSubsystem() override;

    void InstallRules(data::DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

  private:
    std::unique_ptr<products::ProductRules> rules_;
    std::unique_ptr<ProductListForm> productList_;
    std::unique_ptr<ProductDataForm> productData_;
    std::unique_ptr<ProductTecDataForm> productTecData_;
};

}  // namespace products_ui
