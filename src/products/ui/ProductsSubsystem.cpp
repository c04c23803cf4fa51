#include "products/ui/ProductsSubsystem.h"

#include "products/ProductRules.h"
#include "products/ui/ProductDataForm.h"
#include "products/ui/ProductListForm.h"
#include "products/ui/ProductTecDataForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace products;

namespace products_ui {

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

}  // namespace products_ui
