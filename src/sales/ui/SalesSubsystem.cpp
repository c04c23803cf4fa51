/*
 * Owns the sales rules and windows between the subsystem hooks. InstallRules makes a SalesModule
 * over the data module. MakeWindows makes each document window under the main window and registers
 * two named actions that can be requested by name. DestroyWindows unregisters those names first
 * and then frees the windows; the destructor runs DestroyWindows before RemoveRules.
 */
#include "sales/ui/SalesSubsystem.h"

#include <QApplication>

#include "db/Decimal.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "sales/LineProducts.h"
#include "sales/SalesModule.h"
#include "sales/ui/IncoTermsForm.h"
#include "sales/ui/InvoiceDataForm.h"
#include "sales/ui/InvoiceEHFform.h"
#include "sales/ui/InvoiceListForm.h"
#include "sales/ui/ItemsAddForm.h"
#include "sales/ui/OfferDataForm.h"
#include "sales/ui/OfferListForm.h"
#include "sales/ui/OrderDataForm.h"
#include "sales/ui/OrderListForm.h"
#include "sales/ui/PODataForm.h"
#include "sales/ui/POListForm.h"
#include "sales/ui/POPaymentForm.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace sales;

namespace sales_ui {

SalesSubsystem::SalesSubsystem() = default;

SalesSubsystem::~SalesSubsystem() {
    DestroyWindows();
    RemoveRules();
}

void SalesSubsystem::InstallRules(DataModule& dataModule) {
    // Replaces, and so frees, any rules made before.
    rules_ = std::make_unique<SalesModule>(dataModule);
}

void SalesSubsystem::RemoveRules() { rules_.reset(); }

namespace {
// Names under which the two actions are registered; the same strings serve both registering and
// unregistering.
const QString kAddProduct = QStringLiteral("AddProductToOpenDocument");
const QString kPurchasePayment = QStringLiteral("POPaymentForm");
}  // namespace

void SalesSubsystem::MakeWindows(QWidget* mainWindow) {
    itemsAdd_ = std::make_unique<ItemsAddForm>(mainWindow);
    orderList_ = std::make_unique<OrderListForm>(mainWindow);
    orderData_ = std::make_unique<OrderDataForm>(mainWindow);
    offerList_ = std::make_unique<OfferListForm>(mainWindow);
    offerData_ = std::make_unique<OfferDataForm>(mainWindow);
    incoTerms_ = std::make_unique<IncoTermsForm>(mainWindow);
    poList_ = std::make_unique<POListForm>(mainWindow);
    poData_ = std::make_unique<PODataForm>(mainWindow);
    invoiceList_ = std::make_unique<InvoiceListForm>(mainWindow);
    invoiceData_ = std::make_unique<InvoiceDataForm>(mainWindow);
    invoiceEhf_ = std::make_unique<InvoiceEHFform>(mainWindow);
    // The product list's "Hent til ordre": the product table's current product as a line of
    // the open document, with the quantity handed over.
    // The purchase order window's "Betalt": the payment dialog, made for the one payment.
    RegisterWindow(kPurchasePayment, this,
                   [](const QString&) { POPaymentForm::PayCurrent(QApplication::activeWindow()); });
    // The argument is the quantity text. A refusal with an empty error text stays quiet; any other
    // refusal is reported.
    RegisterWindow(kAddProduct, this, [](const QString& quantity) {
        const Status added = AddProductLine(Decimal::FromText(quantity));
        if (!added && !added.error().text.isEmpty()) ReportError(added.error());
    });
}

// The record windows go before their lists.
void SalesSubsystem::DestroyWindows() {
    // The names go first, so no request by name can reach a window while it is being freed.
    UnregisterWindow(kAddProduct, this);
    UnregisterWindow(kPurchasePayment, this);
    offerData_.reset();
    invoiceEhf_.reset();
    invoiceData_.reset();
    orderData_.reset();
    poData_.reset();
    poList_.reset();
    incoTerms_.reset();
    itemsAdd_.reset();
    orderList_.reset();
    offerList_.reset();
    invoiceList_.reset();
}

}  // namespace sales_ui
