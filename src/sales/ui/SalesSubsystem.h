/*
 * Holds the sales rules object and the document windows, each as an owned pointer, behind the
 * SubsystemModule hooks. InstallRules and RemoveRules make and drop the SalesModule over a data
 * module; MakeWindows and DestroyWindows make and drop the windows under a main window.
 */
#pragma once

#include <memory>

#include "data/SubsystemModule.h"

namespace sales {
class SalesModule;
}

namespace sales_ui {

class IncoTermsForm;
class InvoiceEHFform;
class InvoiceDataForm;
class InvoiceListForm;
class ItemsAddForm;
class OfferDataForm;
class OfferListForm;
class OrderDataForm;
class OrderListForm;
class PODataForm;
class POListForm;

// The sales documents: the SalesModule's rules and the document windows.
class SalesSubsystem : public data::SubsystemModule {
  public:
    SalesSubsystem();
    ~SalesSubsystem() override;

    void InstallRules(data::DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

  private:
    // Made by InstallRules and dropped by RemoveRules and the destructor.
    std::unique_ptr<sales::SalesModule> rules_;
    // These window pointers are empty before MakeWindows and after DestroyWindows.
    std::unique_ptr<ItemsAddForm> itemsAdd_;
    std::unique_ptr<OrderDataForm> orderData_;
    std::unique_ptr<OrderListForm> orderList_;
    std::unique_ptr<OfferDataForm> offerData_;
    std::unique_ptr<OfferListForm> offerList_;
    std::unique_ptr<IncoTermsForm> incoTerms_;
    std::unique_ptr<InvoiceEHFform> invoiceEhf_;
    std::unique_ptr<PODataForm> poData_;
    std::unique_ptr<POListForm> poList_;
    std::unique_ptr<InvoiceDataForm> invoiceData_;
    std::unique_ptr<InvoiceListForm> invoiceList_;
};

}  // namespace sales_ui
