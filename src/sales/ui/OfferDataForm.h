#pragma once

#include <QString>

#include "frame/Subscription.h"
#include "sales/ui/DocumentWindowBase.h"

class QAction;

namespace sales_ui {

class DocumentHeaderPanels;
class OfferPrintForm;

// The offer window ("Tilbudsdata [<id>]") on the shared document window: the offer's header
// panels over the offer table, its lines, the print, note, address and mail commands, and
// "Lag innkjøp" (for a user who may write purchase orders). Picking "Tilsagn" in "Status:"
// makes an order of the offer and shows it in the order window; "Lag innkjøp" makes a purchase
// order and shows it modally ("PODataForm", argument "modal"). Showing the window loads the
// lists of "Tekst:" and "Avdeling:" and opens the offer table by the user's rights; closing it
// saves the offer and updates its totals. An offer has no lock by status.
// Shown by name: "OfferDataForm".
class OfferDataForm : public DocumentWindowBase {
    Q_OBJECT
  public:
    explicit OfferDataForm(QWidget* parent = nullptr);
    ~OfferDataForm() override;

    DocumentHeaderPanels* header() const { return header_; }

    // The commands.
    void PrintOffer();
    void ShowNote();
    void SendByMail();
    bool MakePurchaseOrder();
    // The status the user picked in "Status:".
    void ChangeStatus(const QString& status);

    OfferPrintForm* printForm();

  protected:
    void AfterShowDocument() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildCommands();

    DocumentHeaderPanels* header_;
    QAction* purchase_ = nullptr;
    OfferPrintForm* print_ = nullptr;
    frame::Subscriptions subscriptions_;
};

}  // namespace sales_ui
