// The purchase order window and its commands, on the shared document window and the purchase
// orders' rules.
#include "sales/ui/PODataForm.h"

#include <QFile>
#include <QMenu>
#include <QShowEvent>

#include "crm/ContactRules.h"
#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "sales/DocumentRules.h"
#include "sales/DocumentTotals.h"
#include "sales/PurchaseOrderStatus.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "sales/ui/LineGrid.h"
#include "sales/ui/POprintForm.h"
#include "ui/DbFieldLink.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;
using namespace sales;

namespace sales_ui {

namespace {
const QString kWindowName = QStringLiteral("PODataForm");

Table& PurchaseOrders() { return DM().POTable(); }
}  // namespace

PODataForm::PODataForm(QWidget* parent)
    : DocumentWindowBase(kWindowName, QStringLiteral("Bestilling"), DocumentKind::PurchaseOrder,
                         parent) {
    resize(1100, 720);
    header_ = new DocumentHeaderPanels(*this, DocumentKind::PurchaseOrder);
    SetHeaderPanels({header_->basicPanel(), header_->extendedPanel()});
    header_->SetStatusEntries(PurchaseOrderStatuses());
    header_->OnStatusPicked([this](const QString& status) { ChangeStatus(status); });
    SetNoteAndPdf(QStringLiteral("Innkjøpsnotat"), QStringLiteral("B"));
    BuildCommands();
    subscriptions_ += PurchaseOrders().AfterDelete().Add([this](Dataset&) {
        if (isVisible()) ShowDocument();
    });
    RegisterByName([this](const QString& argument) {
        ShowPurchaseOrder(argument == QStringLiteral("modal"));
    });
}

// A window still shown when the program ends closes its purchase order as the user's close
// does.
PODataForm::~PODataForm() {
    if (isVisible()) hide();
}

void PODataForm::BuildCommands() {
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    // The base's commands under the purchase order's names, on the header's context menu.
    BuildWindowMenu(QStringLiteral("Ny bestilling"), QStringLiteral("Slett bestilling"));

    AddWindowCommand(
        "Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { RefreshDocument(); }, true);
    AddWindowCommand(
        "Utskrift", "Utskrift", QKeySequence(ctrl | Qt::Key_P), [this] { Print(); }, true);
    send_ = AddWindowCommand(
        "Send på epost", "Send", QKeySequence(ctrl | Qt::Key_E), [this] { SendByMail(); }, true);
    AddWindowCommand(
        "Hent fra Håndterminal", "Håndterminal", QKeySequence(Qt::Key_F4),
        [] { ShowWindow(QStringLiteral("ProductTerminalDialogForm"), QStringLiteral("2")); }, true);
    AddWindowCommand(
        "Vis notat", "Notat", QKeySequence(), [this] { ShowNote(); }, true);
    AddWindowCommand("Hent adresse fra firmaregisteret", "Hent adresse fra firmaregisteret",
                     QKeySequence(), [this] { FetchAddress(); });
    windowMenu()->addSeparator();
    AddWindowCommand("Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
                     [] { ShowWindow(QStringLiteral("MainWindow")); });
}

void PODataForm::ShowPurchaseOrder(bool modal) {
    if (modal && !isVisible()) {
        exec();
        return;
    }
    ShowOnCurrent();
}

void PODataForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) PrepareToShow(*header_);
    DocumentWindowBase::showEvent(event);
}

void PODataForm::AfterShowDocument() {
    send_->setEnabled(HasDocument() && QFile::exists(PdfPath()));
    DbFieldLink::ShowAll(this);
}

POprintForm* PODataForm::printForm() {
    if (!print_) print_ = new POprintForm(this);
    return print_;
}

void PODataForm::Print() {
    if (!HasDocument() || !DocumentWindowBase::SaveRecord()) return;
    printForm()->exec();
    AfterShowDocument();  // "Send på epost" finds the PDF
}

void PODataForm::ChangeStatus(const QString& status) {
    // What is typed in the lines ("Mottatt") counts for the receipt.
    if (lineGrid()->PostLine() && ChangePurchaseOrderStatus(status).ok() && status == kPoPaid)
        Pay();
    ShowDocument();
}

// The payment dialog writes the entry with the status "Betalt", or nothing when cancelled.
void PODataForm::Pay() { ShowWindow(QStringLiteral("POPaymentForm")); }

}  // namespace sales_ui
