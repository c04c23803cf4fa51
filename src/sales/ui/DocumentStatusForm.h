#pragma once

#include <QDialog>

#include "crm/DocumentCompany.h"
#include "ui/WindowBase.h"

class QLabel;

namespace sales {
struct DocumentSummary;
}

namespace sales_ui {

// A document list's status summary over the documents the list shows ("Ordrestatus",
// "Tilbudstatus", "Fakturastatus", "Innkjøpsstatus"): "Sum <n> ordrer:" (tilbud, fakturaer,
// bestillinger), their total without VAT ("eks. mva") and with VAT ("inkl. mva"); orders and
// invoices also the profit ("Forteneste:") and the profit as a percentage of the total without
// VAT. Computed each time it is shown.
class DocumentStatusForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    DocumentStatusForm(crm::DocumentKind kind, QWidget* parent = nullptr);

    // Computes the summary over the order table's current filter and shows it.
    void Recompute();
    void Show(const sales::DocumentSummary& summary);

    // The texts shown: the count line, without VAT, with VAT, the profit, its percentage.
    QString CountText() const;
    QString TotalText() const;
    QString TotalWithVatText() const;
    QString ProfitText() const;
    QString ProfitPercentText() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    crm::DocumentKind kind_;
    QLabel* count_;
    QLabel* total_;
    QLabel* totalWithVat_;
    QLabel* profit_;
    QLabel* percent_;
};

}  // namespace sales_ui
