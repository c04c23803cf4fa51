/*
 * Holds the product table's rules and the seven product windows, each in its own unique_ptr.
 * InstallRules and RemoveRules create and drop the rules object; MakeWindows and DestroyWindows do
 * the same for the windows, all parented to the main window. The destructor runs both teardowns,
 * windows first.
 */
#include "products/ui/ProductsSubsystem.h"

#include "products/ProductRules.h"
#include "products/ui/ProductDataForm.h"
#include "products/ui/ProductImportDiscountForm.h"
#include "products/ui/ProductImportForm.h"
#include "products/ui/ProductListForm.h"
#include "products/ui/ProductPriceUpdateForm.h"
#include "products/ui/ProductPriceWeightForm.h"
#include "products/ui/ProductTecDataForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace products;

namespace products_ui {

ProductsSubsystem::ProductsSubsystem() = default;

ProductsSubsystem::~ProductsSubsystem() {
    // Windows are destroyed before the rules object.
    DestroyWindows();
    RemoveRules();
}

void ProductsSubsystem::InstallRules(DataModule& dataModule) {
    // A second call replaces and destroys the previous rules object.
    rules_ = std::make_unique<ProductRules>(dataModule);
}

void ProductsSubsystem::RemoveRules() { rules_.reset(); }

void ProductsSubsystem::MakeWindows(QWidget* mainWindow) {
    // Each window gets the main window as its Qt parent while the unique_ptr owns it; reset
    // deletes the window.
    productList_ = std::make_unique<ProductListForm>(mainWindow);
    productData_ = std::make_unique<ProductDataForm>(mainWindow);
    productTecData_ = std::make_unique<ProductTecDataForm>(mainWindow);
    priceUpdate_ = std::make_unique<ProductPriceUpdateForm>(mainWindow);
    priceWeight_ = std::make_unique<ProductPriceWeightForm>(mainWindow);
    priceImport_ = std::make_unique<ProductImportForm>(mainWindow);
    discountImport_ = std::make_unique<ProductImportDiscountForm>(mainWindow);
}

// The record windows go before the list.
void ProductsSubsystem::DestroyWindows() {
    // Resets run in reverse order of MakeWindows.
    discountImport_.reset();
    priceImport_.reset();
    priceWeight_.reset();
    priceUpdate_.reset();
    productTecData_.reset();
    productData_.reset();
    productList_.reset();
}

}  // namespace products_ui
