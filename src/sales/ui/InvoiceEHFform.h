#pragma once

#include <QDialog>

#include "ui/WindowBase.h"

class QPlainTextEdit;
class QPushButton;

namespace sales_ui {

// The EHF window ("Elektronisk HandelsFormat, EHF") of one invoice: "Lag EHF-faktura" puts the
// invoice's EHF (Peppol BIS Billing 3.0) into the text box, which it empties first, for the
// user to copy; "Lagre" writes it to "F<number>.xml" in the program's "export\xml" folder.
// What keeps the invoice from a valid document is shown instead. Shown by name:
// "InvoiceEHFform" with the invoice's id as argument (the invoice window's "EHF").
class InvoiceEHFform : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit InvoiceEHFform(QWidget* parent = nullptr);

    void ShowFor(int invoiceId);
    int InvoiceId() const { return invoiceId_; }

    // The commands; false when nothing was made or written (the reason has been shown).
    bool MakeDocument();
    bool SaveDocument();

    QPlainTextEdit* text() const { return text_; }

  private:
    int invoiceId_ = 0;
    QPlainTextEdit* text_;
};

}  // namespace sales_ui
