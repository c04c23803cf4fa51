// The order list and its commands, on the orders' rules.
#include "sales/ui/OrderListForm.h"

#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "sales/OrderFilters.h"
#include "sales/OrderStatus.h"
#include "sales/ui/OrderListPrintForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;

namespace sales_ui {

namespace {
// Each column is a field name, its title and, for the dates and the order total, a display format.
std::vector<DatasetColumn> Columns() {
    return {
        {"ordernumber", "Ordrenr."},
        {"orderdate", "Dato", "dd.MM.yyyy"},
        {"companyname", "Navn"},
        {"status", "Status"},
        {"subject", "Tekst"},
        {"contact_int", "Vår kontakt"},
        {"contact_ex", "Deres kontakt"},
        {"ordertotal", "Ordresum", "### ##0.00"},
        {"startdate", "Startdato", "dd.MM.yyyy"},
        {"deliverydate", "Lever.dato", "dd.MM.yyyy"},
    };
}

// The condition of an order filter; "Mine involverte" also hands its condition to the SQL
// window.
std::function<QString()> ConditionOf(OrderListFilter filter) {
    // The condition is built each time the lambda runs, not when the command is made, so it uses
    // the connection and logon of that moment.
    return [filter] {
        DataModule& dm = DM();
        const QString condition = OrderListFilterSql(filter, dm.connection(), Ctx().logon(), 0);
        if (filter == OrderListFilter::MineInvolved) dm.OfferToSqlWindow(condition);
        return condition;
    };
}
}  // namespace

OrderListForm::OrderListForm(QWidget* parent)
    : DocumentListBase(QStringLiteral("OrderListForm"), crm::DocumentKind::Order, Columns(),
                       QStringLiteral("Ordre"), QStringLiteral("OrderDataForm"), parent) {
    resize(1100, 520);
    SetReadOnlyCaption(QStringLiteral("Ordrer (skrivebeskyttet)"));
    BuildCommands();
    UpdateCommands();
}

void OrderListForm::BuildCommands() {
    AddDocumentCommands(QStringLiteral("Ny ordre"));
    AddCommand("Utskrift av listen", "Utskrift", QKeySequence(Qt::CTRL | Qt::Key_P),
               [this] { PrintList(); });
    BeginFilterMenu();
    // Each row gives the command's text, also used as its name, then its filter, then the flag
    // passed last to AddFilterCommand. The flag is true only for "Ferdig" and "Ikke ferdig".
    const struct {
        const char* text;
        OrderListFilter filter;
        bool button;
    } statuses[] = {
        {"Ikke startet", OrderListFilter::NotStarted, false},
        {"Pågående", OrderListFilter::InProgress, false},
        {"Utsatt", OrderListFilter::Postponed, false},
        {"Ferdig", OrderListFilter::Finished, true},
        {"Faktura", OrderListFilter::Invoiced, false},
        {"Kontant", OrderListFilter::Cash, false},
        {"Ikke ferdig", OrderListFilter::Open, true},
    };
    for (const auto& s : statuses)
        AddFilterCommand(QString::fromUtf8(s.text), QString::fromUtf8(s.text),
                         ConditionOf(s.filter), s.button);
    // This runs after the loop because the "Ferdig" command and its button exist only once
    // AddFilterCommand has made them.
    CommandButton(Command(QStringLiteral("Ferdig")))
        ->setToolTip(QStringLiteral("Ferdige ordrer klar til fakturering"));
    AddCompanyFilter(QStringLiteral("Denne leverandøren"), QStringLiteral("Kunde"));
    AddFilterCommand(QStringLiteral("Mine involverte"), QStringLiteral("Mine involverte"),
                     ConditionOf(OrderListFilter::MineInvolved), false);
    AddShowAllCommand();
    AddFilterButton(QStringLiteral("Mine "), ConditionOf(OrderListFilter::MineOpen));
    AddStatusButton();

    QMenu* advanced = AddSubMenu(QStringLiteral("Avansert"));
    // The action is kept so UpdateMoreCommands can enable it. It stays null until this line runs,
    // which is why that method checks it.
    setFinished_ =
        commands().Add(QStringLiteral("Sett status som Ferdig"), [this] { SetFinished(); });
    advanced->addAction(setFinished_);
}

void OrderListForm::UpdateMoreCommands() {
    // The action needs both the write right and a current row.
    if (setFinished_) setFinished_->setEnabled(CanWrite() && HasCurrent());
}

QColor OrderListForm::RowTextColour(int row) const {
    const Dataset& d = dataset();
    // An inactive dataset or a row outside the fetched range returns an invalid colour, which
    // leaves the grid's own colour.
    if (!d.IsActive() || row < 0 || row >= d.FetchedCount()) return {};
    return d.TextAt(row, QStringLiteral("status")) == u"Ferdig" ? QColor(128, 128, 128) : QColor();
}

OrderListPrintForm* OrderListForm::listPrintForm() {
    // The print form is created on first use and owned by this window as its Qt parent.
    if (!listPrint_) listPrint_ = new OrderListPrintForm(this);
    return listPrint_;
}

void OrderListForm::PrintList() { listPrintForm()->exec(); }

bool OrderListForm::SetFinished() {
    if (!CanWrite()) return false;
    // A save that failed has been shown by the rule.
    const Status set = SetOrderFinished();
    // The commands are refreshed whether or not the save succeeded.
    UpdateCommands();
    return set.ok();
}

}  // namespace sales_ui
