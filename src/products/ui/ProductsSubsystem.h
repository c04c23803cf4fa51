#pragma once

#include <memory>

#include "data/SubsystemModule.h"

class ProductDataForm;
class ProductListForm;
class ProductRules;
class ProductTecDataForm;

// The product register: the product table's rules and its three windows. It uses the
// companies' rules (the vendor chooser), so the program makes it after the crm subsystem.
class ProductsSubsystem : public SubsystemModule {
  public:
    ProductsSubsystem();
    ~ProductsSubsystem() override;

    void InstallRules(DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

  private:
    std::unique_ptr<ProductRules> rules_;
    std::unique_ptr<ProductListForm> productList_;
    std::unique_ptr<ProductDataForm> productData_;
    std::unique_ptr<ProductTecDataForm> productTecData_;
};
