// The purchase order list and its commands, on the purchase orders' rules.
#include "sales/ui/POListForm.h"

#include <QMenu>

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "sales/PurchaseOrderFilters.h"
#include "sales/PurchaseOrderStatus.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;

namespace sales_ui {

namespace {
// Each column is a field, its title and, for the date and the sum, a format. The "Sum" column
// shows the ordercost field.
std::vector<DatasetColumn> Columns() {
    return {
        {"ordernumber", "Best.nr."},    {"orderdate", "Dato", "dd.MM.yyyy"},
        {"companyname", "Navn"},        {"status", "Status"},
        {"subject", "Tekst"},           {"ordercost", "Sum", "### ##0.00"},
        {"contact_int", "Vår kontakt"}, {"contact_ex", "Deres kontakt"},
    };
}

std::function<QString()> ConditionOf(PurchaseListFilter filter) {
    // The condition is built when the filter runs, using the current user's id at that time.
    return [filter] {
        return PurchaseListCondition(filter, DM().connection(), Ctx().logon().CurrentUserId);
    };
}
}  // namespace

POListForm::POListForm(QWidget* parent)
    : DocumentListBase(QStringLiteral("POListForm"), crm::DocumentKind::PurchaseOrder, Columns(),
                       QStringLiteral("Innkjøp"), QStringLiteral("PODataForm"), parent) {
    resize(1000, 520);
    BuildCommands();
    UpdateCommands();
}

void POListForm::BuildCommands() {
    AddDocumentCommands(QStringLiteral("Ny bestilling"));
    BeginFilterMenu();
    // The last argument is true only for "Ikke mottatt" and "Mine ikke mottatt"; the second of
    // these has the short text "Mine ".
    AddFilterCommand(QStringLiteral("Ikke bestilt"), QStringLiteral("Ikke bestilt"),
                     ConditionOf(PurchaseListFilter::NotOrdered), false);
    AddFilterCommand(QStringLiteral("Ikke mottatt"), QStringLiteral("Ikke mottatt"),
                     ConditionOf(PurchaseListFilter::NotReceived), true);
    AddFilterCommand(QStringLiteral("Mine ikke mottatt"), QStringLiteral("Mine "),
                     ConditionOf(PurchaseListFilter::MineNotReceived), true);
    AddFilterCommand(QStringLiteral("Levert"), QStringLiteral("Levert"),
                     ConditionOf(PurchaseListFilter::Received), false);
    AddCompanyFilter(QStringLiteral("Denne leverandøren"), QStringLiteral("Leverandør"));
    AddFilterCommand(QStringLiteral("Alle mine"), QStringLiteral("Alle mine"),
                     ConditionOf(PurchaseListFilter::AllMine), false);
    AddShowAllCommand();
    AddStatusButton();

    // Each status constant serves as the action's text, as its name, and as the status that
    // SetStatus writes.
    QMenu* status = AddSubMenu(QStringLiteral("Sett status"));
    setOrdered_ =
        commands().Add(kPoOrdered, kPoOrdered, QKeySequence(QStringLiteral("Ctrl+Shift+B")),
                       [this] { SetStatus(kPoOrdered); });
    setConfirmed_ =
        commands().Add(kPoConfirmed, kPoConfirmed, QKeySequence(QStringLiteral("Ctrl+Shift+O")),
                       [this] { SetStatus(kPoConfirmed); });
    status->addAction(setOrdered_);
    status->addAction(setConfirmed_);
}

void POListForm::UpdateMoreCommands() {
    // Both actions need the write right and a current row. The null check covers calls made before
    // BuildCommands has created them.
    for (QAction* a : {setOrdered_, setConfirmed_})
        if (a) a->setEnabled(CanWrite() && HasCurrent());
}

QColor POListForm::RowTextColour(int row) const {
    const Dataset& d = dataset();
    if (!d.IsActive() || row < 0 || row >= d.FetchedCount()) return {};
    const QString status = d.TextAt(row, QStringLiteral("status"));
    // Fully received purchase orders are grey and ordered ones dark red; any other status keeps
    // the grid's colour.
    if (status == kPoAllReceived) return QColor(128, 128, 128);
    if (status == kPoOrdered) return QColor(128, 0, 0);
    return {};
}

bool POListForm::SetStatus(const QString& status) {
    // The rights are checked again here because the method can be called without going through the
    // action.
    if (!CanWrite() || !HasCurrent()) return false;
    // A save that failed has been shown by the rule.
    const bool set = SetPurchaseOrderStatus(status).ok();
    // The commands are refreshed even when the save failed.
    UpdateCommands();
    return set;
}

}  // namespace sales_ui
