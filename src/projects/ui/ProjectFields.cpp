// The company, contact, status and date fields of the project and subproject windows.
#include "projects/ui/ProjectFields.h"

#include <QFormLayout>
#include <QLabel>
#include <QToolButton>

#include "data/DataModule.h"
#include "db/Query.h"
#include "db/Table.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "projects/ProjectFilters.h"
#include "ui/DbDateEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbValueCombo.h"
#include "ui/RecordWindow.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace ui;

namespace projects_ui {

namespace {
// Moves a dataset to the record's choice and shows its window.
void ShowChosen(Dataset& target, qint64 id, const QString& window) {
    // Nothing happens when the record has no choice (id 0 or below), when the dataset is closed,
    // or when no row has that id. The window is shown only after the dataset has moved to the row.
    if (id > 0 && target.IsActive() && target.Locate(QStringLiteral("id"), id)) ShowWindow(window);
}
}  // namespace

void AddCompanyAndContactRows(RecordWindowBase& window, QFormLayout* form,
                              const QString& companyColumn, const QString& contactColumn,
                              QWidget* parent) {
    DbLookupCombo* company = window.LookupCombo(companyColumn, DM().LookupQuery(Lookup::Companies),
                                                QStringLiteral("companyname"), parent);
    QToolButton* showCompany = RecordWindowBase::SmallButton(
        QStringLiteral("showCompany"), QStringLiteral("..."), QStringLiteral("Vis firma"), parent);
    // The column is read when the button is clicked, so the company shown is the one on the
    // current row. The window is the connection's context, so the connection ends when the window
    // is destroyed.
    QObject::connect(showCompany, &QToolButton::clicked, &window, [&window, companyColumn] {
        Table& companies = DM().CompanyTable();
        // CompanyTable must be open before Locate can move it to the chosen row.
        if (!companies.IsActive()) DM().OpenTableWithRights(companies, false, false);
        ShowChosen(companies, window.dataset().AsInteger(companyColumn),
                   QStringLiteral("CompanyDataForm"));
    });
    form->addRow(QStringLiteral("Firma:"), RecordWindowBase::FieldWithButton(company, showCompany));

    DbLookupCombo* contact = window.LookupCombo(contactColumn, DM().LookupQuery(Lookup::Contacts),
                                                QStringLiteral("realname"), parent);
    QToolButton* showContact =
        RecordWindowBase::SmallButton(QStringLiteral("showContact"), QStringLiteral("..."),
                                      QStringLiteral("Vis kontakt"), parent);
    QObject::connect(showContact, &QToolButton::clicked, &window, [&window, contactColumn] {
        // Contacts come from ContactQuery and not a table, but they are opened and located the
        // same way.
        Query& contacts = DM().ContactQuery();
        if (!contacts.IsActive()) DM().OpenTableWithRights(contacts, false, false);
        ShowChosen(contacts, window.dataset().AsInteger(contactColumn),
                   QStringLiteral("ContactDataForm"));
    });
    form->addRow(QStringLiteral("Kontaktperson:"),
                 RecordWindowBase::FieldWithButton(contact, showContact));
}

// The panel is parented to the window. The status column is passed in because the project and
// subproject tables name it differently.
QWidget* StatusAndDatesPanel(RecordWindowBase& window, const QString& statusColumn) {
    auto* panel = new QWidget(&window);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 4, 0, 0);
    auto* status =
        new DbValueCombo(projects::ProjectStatusChoices(), &window.dataset(), statusColumn, panel);
    status->setObjectName(statusColumn);
    form->addRow(QStringLiteral("Status:"), status);
    form->addRow(QStringLiteral("Startdato:"), window.DateEdit(QStringLiteral("startdate"), panel));
    form->addRow(QStringLiteral("Sluttdato:"), window.DateEdit(QStringLiteral("enddate"), panel));
    return panel;
}

// Each lookup is opened only when it is closed. A failed open is reported, and the loop goes on to
// the next lookup.
void OpenFieldLookups() {
    for (Lookup l : {Lookup::Users, Lookup::Companies, Lookup::Contacts}) {
        Query& lookup = DM().LookupQuery(l);
        if (!lookup.IsActive()) OkOrReport(lookup.Open());
    }
}

// This is the same order of steps as ShowCalendarRecord, for any table.
void ShowOnTable(QWidget& window, Table& table) {
    if (!table.IsActive()) DM().OpenTableWithRights(table, false, false);
    window.show();
    window.raise();
    window.activateWindow();
}

// The widest caption across all panels sets the minimum width for every caption. For example,
// captions 80 and 140 pixels wide both end up at least 140 wide.
void AlignFieldCaptions(const std::vector<QWidget*>& panels) {
    std::vector<QWidget*> captions;
    int width = 0;
    for (QWidget* panel : panels) {
        auto* form = qobject_cast<QFormLayout*>(panel->layout());
        // A panel without a form layout is skipped, as is a row without a caption widget.
        if (!form) continue;
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole);
            if (!item || !item->widget()) continue;
            captions.push_back(item->widget());
            width = std::max(width, item->widget()->sizeHint().width());
        }
    }
    for (QWidget* caption : captions) caption->setMinimumWidth(width);
}

}  // namespace projects_ui
