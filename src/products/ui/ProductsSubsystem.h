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
class ProductPriceUpdateForm;
class ProductPriceWeightForm;
class ProductImportForm;
class ProductImportDiscountForm;

// The product register: the product table's rules, its three windows and the four windows
// of bulk price changes and vendors' lists. It uses the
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
    std::unique_ptr<ProductPriceUpdateForm> priceUpdate_;
    std::unique_ptr<ProductPriceWeightForm> priceWeight_;
    std::unique_ptr<ProductImportForm> priceImport_;
    std::unique_ptr<ProductImportDiscountForm> discountImport_;
};

}  // namespace products_ui
