#pragma once

#include <QString>

#include "frame/Subscription.h"
#include "sales/ui/DocumentWindowBase.h"

class QAction;

namespace sales_ui {

class DocumentHeaderPanels;
class POprintForm;

// The purchase order window ("Bestilling [<id>]") on the shared document window: the purchase
// order's header panels over the purchase order table, its lines valued at cost, the print,
// note, mail and address commands, and the status effects of "Status:": the stock, and for
// "Betalt" the payment dialog shown by name ("POPaymentForm").
// Showing it loads the header's lists, shows the open projects and opens the purchase order
// table by the user's rights; closing it saves the purchase order and updates its totals.
// Shown by name: "PODataForm", modal with the argument "modal".
class PODataForm : public DocumentWindowBase {
    Q_OBJECT
  public:
    explicit PODataForm(QWidget* parent = nullptr);
    ~PODataForm() override;

    DocumentHeaderPanels* header() const { return header_; }

    // Shows the window (modal: until it is closed), or runs its show steps again when shown.
    void ShowPurchaseOrder(bool modal);

    // The commands.
    void Print();
    // The status the user picked in "Status:".
    void ChangeStatus(const QString& status);

    POprintForm* printForm();

  protected:
    void AfterShowDocument() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildCommands();
    void Pay();

    DocumentHeaderPanels* header_;
    QAction* send_ = nullptr;
    POprintForm* print_ = nullptr;
    frame::Subscriptions subscriptions_;
};

}  // namespace sales_ui
