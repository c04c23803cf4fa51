// The order list and its commands, on the orders' rules.
#include "sales/ui/OrderListForm.h"

#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>

#include "data/DataModule.h"
#include "data/Rights.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "sales/OrderFilters.h"
#include "sales/OrderRules.h"
#include "sales/OrderStatus.h"
#include "sales/ui/OrderListPrintForm.h"
#include "sales/ui/OrderStatusForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;

namespace sales_ui {

namespace {
const QString kWindowName = QStringLiteral("OrderListForm");
const QString kRelatedName = QStringLiteral("OrderListForm.related");

Table& Orders() { return DM().OrderTable(); }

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
}  // namespace

OrderListForm::OrderListForm(QWidget* parent)
    : ListWindowBase(kWindowName, Orders(), Columns(), parent) {
    setWindowTitle(QStringLiteral("Ordre"));
    resize(1100, 520);
    SetSearchColumn(QStringLiteral("ordernumber"));
    SetRecordOpener([this] { EditOrder(); });
    model()->SetSortHandler([this](const QString& field) { Sort(field); });
    SetTextColourRule([this](int row) { return RowTextColour(row); });

    BuildCommands();
    AddRowCountField();
    AddStatusField([] { return Orders().FilterSql(); });
    subscriptions_ += Orders().AfterScroll().Add([this](Dataset&) { UpdateCommands(); });
    subscriptions_ += Orders().OnStateChange().Add([this](Dataset&) { UpdateCommands(); });
    UpdateCommands();

    RegisterByName([this](const QString& argument) { ShowList(argument); });
    RegisterWindow(kRelatedName, this,
                   [this](const QString& condition) { ShowRelated(condition); });
}

OrderListForm::~OrderListForm() { UnregisterWindow(kRelatedName, this); }

void OrderListForm::BuildCommands() {
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    auto filter = [](OrderListFilter f) { return [f] { ApplyOrderListFilter(f); }; };
    new_ = AddCommand("Ny", "Ny ordre", QKeySequence(ctrl | Qt::Key_N), [this] { NewOrder(); });
    QAction* edit = AddCommand(
        "Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return), [this] { EditOrder(); }, false);
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    delete_ = AddCommand(
        "Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [this] { DeleteOrder(); }, false);
    AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { Refresh(); });
    AddCommand("Utskrift av listen", "Utskrift", QKeySequence(ctrl | Qt::Key_P),
               [this] { PrintList(); });
    AddMenuSeparator();

    // "Filter": the menu's entries, some of them also buttons.
    QMenu* filters = AddSubMenu(QStringLiteral("Filter"));
    auto inMenu = [this, filters](QAction* action) {
        grid()->removeAction(action);
        filters->addAction(action);
        return action;
    };
    inMenu(AddCommand("Filtrer etter ...", "Filter", QKeySequence(ctrl | Qt::Key_F),
                      [] { SearchOrdersCommand(); }));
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
        inMenu(AddCommand(QString::fromUtf8(s.text), QString::fromUtf8(s.text), QKeySequence(),
                          filter(s.filter), s.button));
    CommandButton(Command(QStringLiteral("Ferdig")))
        ->setToolTip(QStringLiteral("Ferdige ordrer klar til fakturering"));
    customer_ = inMenu(AddCommand("Denne leverandøren", "Kunde", QKeySequence(), [this] {
        if (CurrentCompanyId()) ApplyOrderListFilter(OrderListFilter::Customer);
    }));
    inMenu(AddCommand("Mine involverte", "Mine involverte", QKeySequence(),
                      filter(OrderListFilter::MineInvolved), false));
    inMenu(AddCommand("Vis alle", "Vis alle", QKeySequence(ctrl | Qt::Key_A),
                      filter(OrderListFilter::All)));
    // Buttons only.
    grid()->removeAction(
        AddCommand("Mine ", "Mine ", QKeySequence(), filter(OrderListFilter::MineOpen)));
    grid()->removeAction(AddCommand("Status", "Status", QKeySequence(), [this] { ShowStatus(); }));

    QMenu* advanced = AddSubMenu(QStringLiteral("Avansert"));
    setFinished_ =
        commands().Add(QStringLiteral("Sett status som Ferdig"), [this] { SetFinished(); });
    advanced->addAction(setFinished_);
    // The menu's captions follow the current row when it opens.
    connect(filters, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
}

void OrderListForm::ShowList(const QString& argument) {
    if (!isVisible()) show();
    raise();
    activateWindow();
    if (argument == u"new") NewOrder();
}

void OrderListForm::ShowRelated(const QString& condition) {
    if (!EnsureOpen()) return;
    SetOrderListFilter(Orders(), condition);
    ShowList();
}

bool OrderListForm::EnsureOpen() {
    return Orders().IsActive() || DM().OpenTableWithRights(Orders(), false, false);
}

bool OrderListForm::CanWrite() const { return Orders().IsActive() && !Orders().IsReadOnly(); }

int OrderListForm::CurrentCompanyId() const {
    const Table& t = Orders();
    return t.IsActive() && !t.IsEmpty() ? static_cast<int>(t.AsInteger(QStringLiteral("companyid")))
                                        : 0;
}

void OrderListForm::UpdateCommands() {
    const Table& t = Orders();
    setWindowTitle(t.IsActive() && t.IsReadOnly() ? QStringLiteral("Ordrer (skrivebeskyttet)")
                                                  : QStringLiteral("Ordre"));
    const bool write = !t.IsActive() || !t.IsReadOnly();
    const bool current = t.IsActive() && !t.IsEmpty();
    new_->setEnabled(write && !t.IsEditing());
    delete_->setEnabled(write && current && !t.IsEditing());
    setFinished_->setEnabled(write && current);
    const int company = CurrentCompanyId();
    customer_->setEnabled(company != 0);
    const QString name = current ? CustomerFilterCaption() : QString();
    customer_->setText(name.isEmpty() ? QStringLiteral("Denne leverandøren") : name);
}

QString OrderListForm::SortColumnOf(const QString& field) {
    if (field == u"companyname") return QStringLiteral("companyid");
    if (field == u"contact_int") return QStringLiteral("userid");
    if (field == u"contact_ex") return QStringLiteral("external_contact");
    return field;
}

void OrderListForm::Sort(const QString& field) {
    Table& t = Orders();
    if (t.IsEditing() && !SaveRecord()) return;
    const QString column = SortColumnOf(field);
    const Status sorted =
        t.SetOrder(t.Order() == column ? column + QStringLiteral(" DESC") : column);
    if (!sorted) ReportError(sorted.error());
    if (!t.IsActive()) model()->Reload();
    UpdateStatus();
}

QColor OrderListForm::RowTextColour(int row) const {
    const Dataset& d = dataset();
    if (!d.IsActive() || row < 0 || row >= d.FetchedCount()) return {};
    return d.TextAt(row, QStringLiteral("status")) == u"Ferdig" ? QColor(128, 128, 128) : QColor();
}

bool OrderListForm::NewOrder() {
    if (!EnsureOpen()) return false;
    const Status made = sales::NewOrder();
    if (!made) {
        if (!made.error().text.isEmpty()) ReportError(made.error());
        return false;
    }
    UpdateStatus();
    ShowWindow(QStringLiteral("OrderDataForm"));
    return true;
}

void OrderListForm::EditOrder() {
    const Table& t = Orders();
    if (t.IsActive() && !t.IsEmpty()) ShowWindow(QStringLiteral("OrderDataForm"));
}

bool OrderListForm::DeleteOrder() { return DeleteRecord(); }

bool OrderListForm::Refresh() {
    const bool open = DM().OpenTableWithRights(Orders(), true, false);
    UpdateCommands();
    return open;
}

OrderListPrintForm* OrderListForm::listPrintForm() {
    if (!listPrint_) listPrint_ = new OrderListPrintForm(this);
    return listPrint_;
}

OrderStatusForm* OrderListForm::statusForm() {
    if (!status_) status_ = new OrderStatusForm(this);
    return status_;
}

void OrderListForm::PrintList() { listPrintForm()->exec(); }

void OrderListForm::ShowStatus() {
    if (!EnsureOpen()) return;
    statusForm()->exec();
}

bool OrderListForm::SetFinished() {
    if (!CanWrite()) return false;
    // A save that failed has been shown by the rule.
    const Status set = SetOrderFinished();
    UpdateCommands();
    return set.ok();
}

void OrderListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    if (!Orders().IsEditing()) DM().OpenTableWithRights(Orders(), true, false);
    UpdateCommands();
    UpdateStatus();
}

bool OrderListForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid() && event->type() == QEvent::ContextMenu) UpdateCommands();
    return ListWindowBase::eventFilter(watched, event);
}

}  // namespace sales_ui
