#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QToolButton;
class QWidget;

namespace ui {
class DbLookupCombo;
class DbTextCombo;
class RecordWindowBase;
}  // namespace ui

namespace sales_ui {

// The order window's header over the current order of the order table: the basic panel
// (number, dates, company, contacts, text, delivery address, status, terms, currency, VAT
// code, totals) and the extended panel (project, subproject, asset, job, department, fixed
// price, weight, volume, profit and its percentage, transport, persons), each field with its
// label and built through the window's data-bound fields. The drop-downs offer their
// lists; choosing a company fills the delivery address and contact; the "X" buttons clear
// an id; the buttons beside the company and contact show their windows.
class OrderHeaderPanels : public QObject {
    Q_OBJECT
  public:
    explicit OrderHeaderPanels(ui::RecordWindowBase& window);

    QWidget* basicPanel() const { return basic_; }
    QWidget* extendedPanel() const { return extended_; }

    // Fills the lists read from files and settings: "Tekst:" (the program's ".txt" file),
    // "Transportmåte:" (".txl") and "Avdeling:" ("Arbeid_Timekonto<n>" and "Avdeling<n>").
    void LoadLists();
    void SetStatusEntries(const QStringList& statuses);

    // What the window does when the user picks a status or a VAT code.
    void OnStatusPicked(std::function<void(const QString&)> run) { statusPicked_ = std::move(run); }
    void OnVatCodePicked(std::function<void(int)> run) { vatCodePicked_ = std::move(run); }

    // The profit percentage: profit / ordertotal × 100 with one decimal and " %", "0 %" when
    // the total is not above 0.
    static QString ProfitPercentText(const QString& profit, const QString& total);
    // The "Avdeling:" entries of the settings.
    static QStringList DepartmentEntries();

    // "Firma:": the company chosen in the drop-down (id) becomes the order's company.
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

    ui::RecordWindowBase& window_;
    QWidget* basic_;
    QWidget* extended_;
    QLabel* noteMarker_ = nullptr;
    QLabel* profitPercent_ = nullptr;
    QWidget* persons_ = nullptr;
    QLabel* termsLabel_ = nullptr;
    std::function<void(const QString&)> statusPicked_;
    std::function<void(int)> vatCodePicked_;
};

}  // namespace sales_ui
