#pragma once

#include <QDate>
#include <QString>

#include "frame/Subscription.h"
#include "sales/ui/DocumentWindowBase.h"

class QAction;

namespace sales_ui {

class DocumentHeaderPanels;

// The invoice window ("Fakturadata [<id>]") on the shared document window: the invoice's
// header panels over the invoice table, its lines, and its commands. Header and lines are
// edited only while the invoice is "Ikke fakturert". "Utskrift" prints (the invoice layout
// comes with a later version) and then offers the approval of an invoice not yet posted
// ("Godkjenne faktura?"): its entries are written and the first is shown. "PURRING" (shown for an
// overdue, unpaid invoice, its hint the dates of earlier reminders) comes with the invoice
// layout. Picking "Kreditnota" asks first and negates the lines; "Avbryt" gives them back.
// Picking payment terms sets the due date. There is no delete here: invoices are deleted from
// the list. Shown by name: "InvoiceDataForm" (argument "modal": shown modally).
class InvoiceDataForm : public DocumentWindowBase {
    Q_OBJECT
  public:
    explicit InvoiceDataForm(QWidget* parent = nullptr);
    ~InvoiceDataForm() override;

    DocumentHeaderPanels* header() const { return header_; }

    // Shows the window (modally when `modal`), or runs its show steps again when it is shown.
    void ShowInvoice(bool modal = false);

    // The commands.
    // "Utskrift": the print, then the approval of an invoice not yet posted.
    bool PrintInvoice();
    bool PrintReminder();
    // What the user picked in "Status:" and "Betalingsbetingelse:".
    void ChangeStatus(const QString& status);
    void ChangeTerms(const QString& terms);

    QAction* reminderCommand() const { return reminder_; }

    // The PDF, and the EHF file once the EHF window has saved it.
    QStringList MailAttachments() const override;

    // The day the reminder's rule counts from (today unless a test sets it).
    void SetToday(const QDate& today) { today_ = today; }

  protected:
    void AfterShowDocument() override;
    void AfterCancel() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildCommands();
    QDate Today() const { return today_.isValid() ? today_ : QDate::currentDate(); }

    DocumentHeaderPanels* header_;
    QAction* send_ = nullptr;
    QAction* terminal_ = nullptr;
    QAction* reminder_ = nullptr;
    QString shownStatus_;  // the status before the user picks another
    QDate today_;
    frame::Subscriptions subscriptions_;
};

}  // namespace sales_ui
