#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "crm/DocumentCompany.h"

class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace ui {
class DbLookupCombo;
class DbTextCombo;
class RecordWindowBase;
}  // namespace ui

namespace sales_ui {

// A document window's header over the current row of the document's table: the basic panel
// (number, dates, company, contacts, text, delivery address, status, terms, currency, totals)
// and the extended panel (project, subproject, fixed price, department, and by kind asset,
// job, weight, volume, profit, transport, persons), each field with its label and built through
// the window's data-bound fields. Each kind of document shows its own fields and captions:
//   order: "Ordrenr.:", "Ordresum:", VAT and "Kode:", "Startdato:", "Personer:";
//   offer: "Tilbudnr.:", "Tilbudssum:", "Fortjeneste:" in the basic panel, no VAT code;
//   invoice: "Fakturanr.:", "Fakturasum:", VAT and "Kode:", "Forfallsdato:";
//   purchase order: "Bestillingnr.:", "Bestillingsum:" (the cost), "OrdreNr:" (our order).
// The drop-downs offer their lists; choosing a company follows the kind's rule (a purchase
// order keeps its address); the "X" buttons clear an id; the buttons beside the company and
// contact show their windows.
class DocumentHeaderPanels : public QObject {
    Q_OBJECT
  public:
    DocumentHeaderPanels(ui::RecordWindowBase& window, crm::DocumentKind kind);

    crm::DocumentKind kind() const { return kind_; }

    QWidget* basicPanel() const { return basic_; }
    QWidget* extendedPanel() const { return extended_; }

    // Fills the lists read from files and settings: "Tekst:" (the program's ".txt" file),
    // "Transportmåte:" (".txl") and "Avdeling:" ("Arbeid_Timekonto<n>" and "Avdeling<n>").
    void LoadLists();
    void SetStatusEntries(const QStringList& statuses);

    // What the window does when the user picks a status or a VAT code.
    void OnStatusPicked(std::function<void(const QString&)> run) { statusPicked_ = std::move(run); }
    void OnVatCodePicked(std::function<void(int)> run) { vatCodePicked_ = std::move(run); }
    // ... or an entry of "Betalingsbetingelse:".
    void OnPaymentPicked(std::function<void(const QString&)> run) {
        paymentPicked_ = std::move(run);
    }

    // The profit percentage: profit / ordertotal × 100 with one decimal and " %", "0 %" when
    // the total is not above 0.
    static QString ProfitPercentText(const QString& profit, const QString& total);
    // The "Avdeling:" entries of the settings.
    static QStringList DepartmentEntries();

    // The payment terms the drop-down offers: an invoice's end with "90 dager"; the other
    // documents also offer "Fri måned og 30 dager" and "Fri måned og 60 dager".
    static QStringList PaymentEntries(crm::DocumentKind kind);

    // "Firma:": the company chosen in the drop-down (id) becomes the document's company.
    bool ChooseCompany(int companyId);
    // The "X" beside "Deres kontakt:", "Prosjekt:", "System:", "Utstyr:", "Jobb:".
    bool ClearId(const QString& column);

    ui::DbTextCombo* Combo(const QString& column) const;
    QLabel* noteMarker() const { return noteMarker_; }
    QLabel* profitPercent() const { return profitPercent_; }

  protected:
    // A double-click on "Personer:" opens the employee chooser, a click on the label
    // "Leveringsbetingelse:" the Incoterms.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PickPersons();
    QWidget* BuildBasic();
    QWidget* BuildExtended();
    ui::DbTextCombo* TextCombo(const QString& column, bool editable, QWidget* parent);
    QToolButton* ClearButton(const QString& column, QWidget* parent);
    // The profit and its percentage.
    QHBoxLayout* ProfitRow(QWidget* parent);

    ui::RecordWindowBase& window_;
    QWidget* basic_;
    QWidget* extended_;
    QLabel* noteMarker_ = nullptr;
    QLabel* profitPercent_ = nullptr;
    QWidget* persons_ = nullptr;
    QLabel* termsLabel_ = nullptr;
    std::function<void(const QString&)> statusPicked_;
    std::function<void(int)> vatCodePicked_;
    std::function<void(const QString&)> paymentPicked_;
    crm::DocumentKind kind_;
};

}  // namespace sales_ui
