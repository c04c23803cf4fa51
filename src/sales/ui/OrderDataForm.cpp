// The order window and its commands, on the shared document window and the orders' rules.
#include "sales/ui/OrderDataForm.h"

#include <QFile>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>

#include "crm/ContactRules.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/LaterVersion.h"
#include "frame/WindowRegistry.h"
#include "sales/DocumentTotals.h"
#include "sales/OrderCopy.h"
#include "sales/OrderDelivery.h"
#include "sales/OrderRules.h"
#include "sales/OrderStatus.h"
#include "sales/SalesModule.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "sales/ui/LineGrid.h"
#include "sales/ui/OrderDeliveryPrintForm.h"
#include "sales/ui/OrderPrintForm.h"
#include "ui/DbFieldLink.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;
using namespace sales;

namespace sales_ui {

namespace {
const QString kWindowName = QStringLiteral("OrderDataForm");

Table& Orders() { return DM().OrderTable(); }

}  // namespace

OrderDataForm::OrderDataForm(QWidget* parent)
    : DocumentWindowBase(kWindowName, QStringLiteral("Ordredata"), DocumentKind::Order, parent) {
    resize(1100, 720);
    header_ = new DocumentHeaderPanels(*this, crm::DocumentKind::Order);
    SetHeaderPanels({header_->basicPanel(), header_->extendedPanel()});
    SetNoteAndPdf(QStringLiteral("Ordrenotat"), QStringLiteral("O"));
    header_->SetStatusEntries(OrderStatuses());
    header_->OnStatusPicked([this](const QString& status) { ChangeStatus(status); });
    // New lines take the order's VAT code.
    header_->OnVatCodePicked([](int code) { Sales().lines().defaultVatCode = code; });
    BuildCommands();
    subscriptions_ += Orders().AfterDelete().Add([this](Dataset&) {
        if (isVisible()) ShowDocument();
    });
    RegisterByName([this](const QString&) { ShowOnCurrent(); });
}

// A window still shown when the program ends closes its order as the user's close does.
OrderDataForm::~OrderDataForm() {
    if (isVisible()) hide();
}

void OrderDataForm::BuildCommands() {
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    // The base's commands under the order's names.
    BuildWindowMenu(QStringLiteral("Ny ordre"), QStringLiteral("Slett ordre"));

    AddWindowCommand(
        "Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { RefreshDocument(); }, true);
    AddWindowCommand(
        "Ordreutskrift", "Utskrift", QKeySequence(ctrl | Qt::Key_P), [this] { PrintOrder(); },
        true);
    send_ = AddWindowCommand(
        "Send på epost", "Send", QKeySequence(ctrl | Qt::Key_E), [this] { SendByMail(); }, true);

    deliveryMenu_ = new QMenu(QStringLiteral("Levering"), this);
    auto deliveryCommand = [this](const char* menu, const char* button, const QKeySequence& key,
                                  std::function<void()> run) {
        QAction* a =
            commands().Add(QString::fromUtf8(menu), QString::fromUtf8(button), key, std::move(run));
        deliveryMenu_->addAction(a);
        return a;
    };
    deliveryCommand("Lever ordre", "Lever ordre", QKeySequence(), [this] { Deliver(false); });
    deliverAll_ = deliveryCommand("Lever hele ordren", "Levér alt", QKeySequence(),
                                  [this] { Deliver(true); });
    deliveryCommand("Pakkseddel", "Pakkseddel", QKeySequence(QStringLiteral("Ctrl+Shift+P")),
                    [this] { PrintDelivery(false); });
    deliveryCommand("Plukkliste", "Plukkliste", QKeySequence(), [this] { PrintDelivery(true); });
    windowMenu()->addMenu(deliveryMenu_);
    QToolButton* deliveryButton = AddToolButton(deliveryMenu_->menuAction());
    deliveryButton->setObjectName(QStringLiteral("delivery"));
    deliveryButton->setPopupMode(QToolButton::InstantPopup);
    AddToolButton(deliverAll_);

    terminal_ = AddWindowCommand(
        "Hent fra Håndterminal", "Håndterminal", QKeySequence(Qt::Key_F4),
        [] { ShowWindow(QStringLiteral("ProductTerminalDialogForm"), QStringLiteral("1")); }, true);
    AddWindowCommand(
        "Vis notat", "Notat", QKeySequence(), [this] { ShowNote(); }, true);
    AddWindowCommand(
        "Dupliser", "Dupliser", QKeySequence(), [this] { Duplicate(); }, true);
    windowMenu()->addSeparator();
    auto hours = [this] {
        if (HasDocument())
            ShowWindow(QStringLiteral("CalendarRegListForm.related"),
                       QStringLiteral("orderid=") + Orders().AsString(QStringLiteral("id")));
    };
    AddWindowCommand("Vis timer på ordre", "Vis timer på ordre", QKeySequence(), hours);
    AddWindowCommand("Timer", "Timer", QKeySequence(), hours);
    AddWindowCommand("Hent adresse fra firmaregisteret", "Hent adresse fra firmaregisteret",
                     QKeySequence(), [this] { FetchAddress(); });
    windowMenu()->addSeparator();
    AddWindowCommand("Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
                     [] { ShowWindow(QStringLiteral("MainWindow")); });
}

void OrderDataForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) PrepareToShow(*header_);
    DocumentWindowBase::showEvent(event);
}

void OrderDataForm::AfterShowDocument() {
    send_->setEnabled(HasDocument() && QFile::exists(PdfPath()));
    // The terminal and "Levér alt" change lines.
    const bool lines = !lock().linesReadOnly;
    terminal_->setEnabled(lines);
    deliverAll_->setEnabled(lines);
    DbFieldLink::ShowAll(this);
}

// What is not yet delivered is booked before the order's totals are written.
void OrderDataForm::BeforeCloseDocument() { Done(DeliverOrder(false, true)); }

bool OrderDataForm::Deliver(bool all) {
    if (!HasDocument() || !DocumentWindowBase::SaveRecord()) return false;
    // "Lever hele ordren" asks first.
    const bool delivered = Done(all ? DeliverWholeOrderCommand() : DeliverOrder(false, false));
    ShowDocument();
    return delivered;
}

OrderPrintForm* OrderDataForm::printForm() {
    if (!print_) print_ = new OrderPrintForm(this);
    return print_;
}

OrderDeliveryPrintForm* OrderDataForm::deliveryPrintForm() {
    if (!deliveryPrint_) deliveryPrint_ = new OrderDeliveryPrintForm(this);
    return deliveryPrint_;
}

void OrderDataForm::PrintOrder() {
    if (!HasDocument() || !DocumentWindowBase::SaveRecord()) return;
    printForm()->exec();
    AfterShowDocument();  // "Send på epost" finds the PDF
}

void OrderDataForm::PrintDelivery(bool pickList) {
    if (!HasDocument() || !DocumentWindowBase::SaveRecord()) return;
    deliveryPrintForm()->Run(pickList);
    AfterShowDocument();
}

bool OrderDataForm::Duplicate() {
    if (!HasDocument() || !DocumentWindowBase::SaveRecord()) return false;
    // The copy's failures are shown by the rule.
    const bool copied = DuplicateOrder().ok();
    ShowDocument();
    return copied;
}

void OrderDataForm::ChangeStatus(const QString& status) {
    static_cast<void>(ChangeOrderStatus(status));
    const bool invoiced = Orders().AsString(QStringLiteral("status")) == kOrderInvoiced;
    // An invoice made of the order is shown in its own window, which closes this one.
    if (status == kOrderInvoiced && invoiced &&
        IsWindowRegistered(QStringLiteral("InvoiceDataForm"))) {
        ShowWindow(QStringLiteral("InvoiceDataForm"));
        hide();
        return;
    }
    // The invoice was saved with the order's new status; any other status stays in the edit
    // until it is saved, and "Avbryt" takes it back (with the lines a credit order negated).
    if (status == kOrderInvoiced && invoiced)
        ShowDocument();
    else
        ShowEditedDocument();
}

// The lines as "Avbryt" gave them back, and the totals they come to.
void OrderDataForm::AfterCancel() { ShowDocument(); }

}  // namespace sales_ui
