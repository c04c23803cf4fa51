// The purchase order window and its commands, on the shared document window and the purchase
// orders' rules.
#include "sales/ui/PODataForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QShowEvent>
#include <QVBoxLayout>

#include "crm/ContactRules.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/LaterVersion.h"
#include "frame/WindowRegistry.h"
#include "sales/DocumentRules.h"
#include "sales/DocumentTotals.h"
#include "sales/PurchaseOrderStatus.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "sales/ui/LineGrid.h"
#include "sales/ui/POprintForm.h"
#include "ui/DbFieldLink.h"
#include "ui/DbMemo.h"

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

// A failure with a reason is shown; a declined question or a failure already shown is not.
bool Done(const Status& status) {
    if (!status && !status.error().text.isEmpty()) ReportError(status.error());
    return status.ok();
}
}  // namespace

PODataForm::PODataForm(QWidget* parent)
    : DocumentWindowBase(kWindowName, QStringLiteral("Bestilling"), DocumentKind::PurchaseOrder,
                         parent) {
    resize(1100, 720);
    header_ = new DocumentHeaderPanels(*this, DocumentKind::PurchaseOrder);
    SetHeaderPanels({header_->basicPanel(), header_->extendedPanel()});
    header_->SetStatusEntries(PurchaseOrderStatuses());
    header_->OnStatusPicked([this](const QString& status) { ChangeStatus(status); });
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

QAction* PODataForm::AddWindowCommand(const QString& menuText, const QString& buttonText,
                                      const QKeySequence& key, std::function<void()> run,
                                      bool button) {
    QAction* action = commands().Add(menuText, buttonText, key, std::move(run));
    windowMenu_->addAction(action);
    if (button) AddToolButton(action);
    return action;
}

void PODataForm::BuildCommands() {
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    QAction* add = Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny post"));
    add->setIconText(QStringLiteral("Ny bestilling"));
    QAction* remove = Command(QStringLiteral("Slett"));
    remove->setText(QStringLiteral("Slett bestilling"));
    remove->setIconText(QStringLiteral("Slett"));

    // The window's menu: the header's context menu.
    windowMenu_ = new QMenu(this);
    for (const char* text : {"Lagre", "Avbryt", "Ny bestilling", "Slett", "Forrige post",
                             "Neste post", "Første post", "Siste post"})
        windowMenu_->addAction(Command(QString::fromUtf8(text)));
    windowMenu_->addSeparator();
    headerArea()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(headerArea(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { windowMenu_->exec(headerArea()->mapToGlobal(at)); });

    AddWindowCommand(
        "Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { Refresh(); }, true);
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
    windowMenu_->addSeparator();
    AddWindowCommand("Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
                     [] { ShowWindow(QStringLiteral("MainWindow")); });
}

bool PODataForm::HasPurchaseOrder() const {
    const Table& t = PurchaseOrders();
    return t.IsActive() && !t.IsEmpty() && t.State() != DatasetState::Insert;
}

void PODataForm::ShowPurchaseOrder(bool modal) {
    if (isVisible()) {
        DM().OpenTableWithRights(PurchaseOrders(), false, false);
        ShowDocument();
        raise();
        activateWindow();
        return;
    }
    if (modal) {
        exec();
        return;
    }
    show();
    raise();
    activateWindow();
}

void PODataForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        header_->LoadLists();
        Table& projects = DM().ProjectTable();
        if (projects.SetFilterSql(QStringLiteral("projectstatus=10"))) projects.SetFiltered(true);
        DM().OpenTableWithRights(projects, false, false);
        if (!PurchaseOrders().IsEditing()) DM().OpenTableWithRights(PurchaseOrders(), false, false);
    }
    DocumentWindowBase::showEvent(event);
}

void PODataForm::AfterShowDocument() {
    const Table& t = PurchaseOrders();
    if (HasPurchaseOrder() || t.State() == DatasetState::Insert)
        RestrictContactsToCompany(static_cast<int>(t.AsInteger(QStringLiteral("companyid"))));
    send_->setEnabled(HasPurchaseOrder() && QFile::exists(PdfPath()));
    DbFieldLink::ShowAll(this);
}

bool PODataForm::InsertRecord() {
    if (HasPurchaseOrder()) Done(UpdateDocumentTotals(DocumentKind::PurchaseOrder));
    if (!Done(NewDocument(DocumentKind::PurchaseOrder))) return false;
    ShowDocument();
    return true;
}

void PODataForm::CloseDocument() {
    if (lineGrid()->PostLine() && DocumentWindowBase::SaveRecord() && HasPurchaseOrder())
        Done(UpdateDocumentTotals(DocumentKind::PurchaseOrder));
    DocumentWindowBase::CloseDocument();
}

bool PODataForm::Refresh() {
    if (!DocumentWindowBase::SaveRecord()) return false;
    const bool open = DM().OpenTableWithRights(PurchaseOrders(), true, false);
    ShowDocument();
    return open;
}

POprintForm* PODataForm::printForm() {
    if (!print_) print_ = new POprintForm(this);
    return print_;
}

void PODataForm::Print() {
    if (HasPurchaseOrder() && DocumentWindowBase::SaveRecord()) printForm()->exec();
}

void PODataForm::ShowNote() {
    if (!PurchaseOrders().IsActive() || PurchaseOrders().IsEmpty()) return;
    QDialog note(this);
    note.setObjectName(QStringLiteral("noteWindow"));
    note.setWindowTitle(QStringLiteral("Innkjøpsnotat"));
    auto* column = new QVBoxLayout(&note);
    auto* memo = new DbMemo(&PurchaseOrders(), QStringLiteral("object_text"), &note);
    memo->setObjectName(QStringLiteral("object_text"));
    column->addWidget(memo);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &note);
    connect(buttons, &QDialogButtonBox::rejected, &note, &QDialog::reject);
    column->addWidget(buttons);
    note.resize(460, 300);
    note.exec();
    DbFieldLink::ShowAll(this);
}

bool PODataForm::FetchAddress() {
    if (!HasPurchaseOrder() && PurchaseOrders().State() != DatasetState::Insert) return false;
    const bool copied = ChooseInWindow(QStringLiteral("CompanyListForm.address")) > 0;
    DbFieldLink::ShowAll(this);
    UpdateCommands();
    return copied;
}

QString PODataForm::PdfPath() const {
    if (!HasPurchaseOrder()) return QString();
    return Ctx().config().ReadIniString(QStringLiteral("PDF-mappe")) + QStringLiteral("B") +
           PurchaseOrders().AsString(QStringLiteral("ordernumber")) + QStringLiteral(".PDF");
}

// Sending mail comes with the mail module.
void PODataForm::SendByMail() {
    if (QFile::exists(PdfPath())) ShowLaterVersion();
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
