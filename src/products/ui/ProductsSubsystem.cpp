#include "products/ui/ProductsSubsystem.h"

#include "products/ProductRules.h"
#include "products/ui/ProductDataForm.h"
#include "products/ui/ProductListForm.h"
#include "products/ui/ProductTecDataForm.h"

ProductsSubsystem::ProductsSubsystem() = default;

ProductsSubsystem::~ProductsSubsystem() {
    DestroyWindows();
    RemoveRules();
}

void ProductsSubsystem::InstallRules(DataModule& dataModule) {
    rules_ = std::make_unique<ProductRules>(dataModule);
}

void ProductsSubsystem::RemoveRules() { rules_.reset(); }

void ProductsSubsystem::MakeWindows(QWidget* mainWindow) {
    productList_ = std::make_unique<ProductListForm>(mainWindow);
    productData_ = std::make_unique<ProductDataForm>(mainWindow);
    productTecData_ = std::make_unique<ProductTecDataForm>(mainWindow);
}

// The record windows go before the list.
void ProductsSubsystem::DestroyWindows() {
    productTecData_.reset();
    productData_.reset();
    productList_.reset();
}
