#pragma once

#include <QString>
#include <vector>

class QFormLayout;
class QWidget;

namespace db {
class Table;
}
namespace ui {
class RecordWindowBase;
}

namespace projects_ui {

// Fields the project and the subproject window share.

// "Firma:" and "Kontaktperson:" on the two columns, each a drop-down with a button that shows
// the company or contact window on the chosen one.
void AddCompanyAndContactRows(ui::RecordWindowBase& window, QFormLayout* form,
                              const QString& companyColumn, const QString& contactColumn,
                              QWidget* parent);
// "Status:" (the four project statuses) and "Startdato:", "Sluttdato:".
QWidget* StatusAndDatesPanel(ui::RecordWindowBase& window, const QString& statusColumn);

// The users, companies and contacts the drop-downs offer, opened when closed.
void OpenFieldLookups();
// Shows a record window on its table, opened by the user's rights when closed.
void ShowOnTable(QWidget& window, db::Table& table);

// Gives the captions of the panels' forms one width, so that their fields line up.
void AlignFieldCaptions(const std::vector<QWidget*>& panels);

}  // namespace projects_ui
