#pragma once

#include <QString>

#include "frame/Subscription.h"
#include "sales/ui/DocumentWindowBase.h"

class QAction;
class QMenu;

namespace sales_ui {

class OrderDeliveryPrintForm;
class DocumentHeaderPanels;
class OrderPrintForm;

// The order window ("Ordredata [<id>]") on the shared document window: the order's header
// panels over the order table, its lines, the delivery, print, note, copy and address
// commands. Showing it loads the lists of "Tekst:", "Transportmåte:" and "Avdeling:" and
// opens the order table by the user's rights; closing it saves the order, books what is not
// yet delivered (the delivery date only when something was booked) and updates the totals.
// Shown by name: "OrderDataForm".
class OrderDataForm : public DocumentWindowBase {
    Q_OBJECT
  public:
    explicit OrderDataForm(QWidget* parent = nullptr);
    ~OrderDataForm() override;

    DocumentHeaderPanels* header() const { return header_; }
    QMenu* deliveryMenu() const { return deliveryMenu_; }

    // The commands.
    bool Deliver(bool all);
    void PrintOrder();
    void PrintDelivery(bool pickList);
    bool Duplicate();
    // The status the user picked in "Status:".
    void ChangeStatus(const QString& status);

    OrderPrintForm* printForm();
    OrderDeliveryPrintForm* deliveryPrintForm();

  protected:
    bool ShowsCalendarButtons() const override { return true; }
    void AfterShowDocument() override;
    void BeforeCloseDocument() override;
    void AfterCancel() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildCommands();

    DocumentHeaderPanels* header_;
    QMenu* deliveryMenu_ = nullptr;
    QAction* send_ = nullptr;
    QAction* terminal_ = nullptr;
    QAction* deliverAll_ = nullptr;
    OrderPrintForm* print_ = nullptr;
    OrderDeliveryPrintForm* deliveryPrint_ = nullptr;
    frame::Subscriptions subscriptions_;
};

}  // namespace sales_ui
