#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

#include "crm/DocumentCompany.h"
#include "frame/Subscription.h"
#include "ui/ListWindow.h"

class QAction;
class QMenu;

namespace sales_ui {

class DocumentStatusForm;

// The list every sales document shares: a grid of the document's table with "Ny" (a new
// numbered document shown in its window), "Rediger", "Slett", "Oppdater", a "Filter" menu with
// "Filtrer etter ...", the document's own filters, the company filter and "Vis alle", and the
// status summary. A click on a title sorts by that column ("Navn", "Vår kontakt" and "Deres
// kontakt" by the ids they show). The caption gets " (skrivebeskyttet)" without the write right.
// Shown by name: "<window name>" (argument "new": shown, then "Ny") and "<window name>.related"
// (argument: a condition such as "companyid=7").
//
// A document's list builds its commands in its constructor, in menu order:
// AddDocumentCommands, its own commands (print), BeginFilterMenu, AddFilterCommand for each
// filter, AddCompanyFilter, AddShowAllCommand, AddStatusButton.
class DocumentListBase : public ui::ListWindowBase {
    Q_OBJECT
  public:
    // `dataWindow`: the name the document window is shown by.
    DocumentListBase(const QString& windowName, crm::DocumentKind kind,
                     std::vector<ui::DatasetColumn> columns, const QString& caption,
                     const QString& dataWindow, QWidget* parent = nullptr);
    ~DocumentListBase() override;

    crm::DocumentKind kind() const { return kind_; }

    // Shows the list; "new" then runs "Ny".
    void ShowList(const QString& argument = QString());
    // Shows the list with the documents of a condition.
    void ShowRelated(const QString& condition);

    // The commands.
    virtual bool NewDocument();
    void EditDocument();
    virtual bool DeleteDocument();
    bool Refresh();
    void ShowStatus();
    // Sets a filter condition on the table ("" shows all).
    bool Filter(const QString& condition);

    // The text colour of a row (invalid: the grid's own).
    virtual QColor RowTextColour(int row) const;
    // The sort column of a grid column's field.
    static QString SortColumnOf(const QString& field);

    // The caption, and the commands enabled by the write right and the current row.
    void UpdateCommands();

    DocumentStatusForm* statusForm();

  protected:
    // "Ny" (button `newButton`, Ctrl+N), "Rediger" (Ctrl+Enter), "Slett" (Ctrl+Del),
    // "Oppdater" (F5).
    void AddDocumentCommands(const QString& newButton);
    // A separator and the "Filter" menu with "Filtrer etter ..." (Ctrl+F).
    QMenu* BeginFilterMenu();
    QMenu* filterMenu() const { return filters_; }
    // A filter in the "Filter" menu (and as a button when `button`); the condition is asked
    // when the command runs.
    QAction* AddFilterCommand(const QString& menuText, const QString& buttonText,
                              std::function<QString()> condition, bool button);
    // A button that filters without an entry in the menu.
    QAction* AddFilterButton(const QString& buttonText, std::function<QString()> condition);
    // The current document's company ("Denne kunden"/"Kunde", "Denne leverandøren"/
    // "Leverandør"); the menu item shows the company's name.
    void AddCompanyFilter(const QString& menuText, const QString& buttonText);
    // "Vis alle" (Ctrl+A).
    void AddShowAllCommand();
    // The button "Status": the status summary.
    void AddStatusButton();
    // The caption without the write right (the caption + " (skrivebeskyttet)" by default).
    void SetReadOnlyCaption(const QString& caption) { readOnlyCaption_ = caption; }
    // A document's own commands enabled by the current row.
    virtual void UpdateMoreCommands() {}

    bool OpenForNew() override { return EnsureOpen(); }
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool EnsureOpen();
    bool CanWrite() const;
    bool HasCurrent() const;
    int CurrentCompanyId() const;
    db::Table& documents() const;

  private:
    void Sort(const QString& field);

    crm::DocumentKind kind_;
    QString caption_;
    QString readOnlyCaption_;
    QString dataWindow_;
    QString relatedName_;
    QMenu* filters_ = nullptr;
    QAction* new_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* company_ = nullptr;
    QString companyMenuText_;
    DocumentStatusForm* status_ = nullptr;
    frame::Subscriptions subscriptions_;
};

}  // namespace sales_ui
