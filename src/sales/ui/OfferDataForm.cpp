// The offer window and its commands, on the shared document window and the offers' rules.
#include "sales/ui/OfferDataForm.h"

#include <QMenu>
#include <QShowEvent>

#include "crm/ContactRules.h"
#include "data/DataModule.h"
#include "data/Rights.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "sales/DocumentRules.h"
#include "sales/DocumentTotals.h"
#include "sales/OfferStatus.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "sales/ui/DocumentNote.h"
#include "sales/ui/LineGrid.h"
#include "sales/ui/OfferPrintForm.h"
#include "ui/DbFieldLink.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;
using namespace sales;

namespace sales_ui {

namespace {
const QString kWindowName = QStringLiteral("OfferDataForm");

Table& Offers() { return DM().OfferTable(); }

// Shows the document window `name` on the document `id`: its table is filtered to that
// document first, so that the window finds it however it opens the table.
void ShowWindowOn(DocumentKind kind, qint64 id, const QString& name, const QString& argument) {
    Table& documents = DocumentTableOf(kind);
    if (documents.SetFilterSql(QStringLiteral("id=") + QString::number(id)))
        documents.SetFiltered(true);
    ShowWindow(name, argument);
}

}  // namespace

OfferDataForm::OfferDataForm(QWidget* parent)
    : DocumentWindowBase(kWindowName, QStringLiteral("Tilbudsdata"), DocumentKind::Offer, parent) {
    resize(1100, 720);
    header_ = new DocumentHeaderPanels(*this, DocumentKind::Offer);
    SetNoteAndPdf(QStringLiteral("Tilbudsnotat"), QStringLiteral("T"));
    SetHeaderPanels({header_->basicPanel(), header_->extendedPanel()});
    header_->SetStatusEntries(OfferStatuses());
    header_->OnStatusPicked([this](const QString& status) { ChangeStatus(status); });
    // An offer delivers nothing: its grid ends with the VAT code.
    for (const char* column : {"itemdelivered", "itemremain", "serial", "volume"})
        lineGrid()->setColumnHidden(lineGrid()->ColumnOf(QLatin1String(column)), true);
    BuildCommands();
    subscriptions_ += Offers().AfterDelete().Add([this](Dataset&) {
        if (isVisible()) ShowDocument();
    });
    RegisterByName([this](const QString&) { ShowOnCurrent(); });
}

// A window still shown when the program ends closes its offer as the user's close does.
OfferDataForm::~OfferDataForm() {
    if (isVisible()) hide();
}

void OfferDataForm::BuildCommands() {
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    // The base's commands under the offer's names.
    QAction* add = Command(QStringLiteral("Ny"));
    add->setText(QStringLiteral("Ny post"));
    add->setIconText(QStringLiteral("Nytt tilbud"));

    AddWindowCommand(
        "Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { RefreshDocument(); }, true);
    AddWindowCommand(
        "Utskrift", "Utskrift", QKeySequence(ctrl | Qt::Key_P), [this] { PrintOffer(); }, true);
    AddWindowCommand(
        "Send på epost", "Send", QKeySequence(ctrl | Qt::Key_E), [this] { SendByMail(); }, true);
    AddWindowCommand(
        "Vis notat", "Notat", QKeySequence(), [this] { ShowNote(); }, true);
    purchase_ = AddWindowCommand(
        "Lag innkjøp", "Lag innkjøp", QKeySequence(), [this] { MakePurchaseOrder(); }, true);
    windowMenu()->addSeparator();
    AddWindowCommand(
        "Hent adresse fra firmaregisteret", "Hent adresse fra firmaregisteret", QKeySequence(),
        [this] { FetchAddress(); }, false);
}

void OfferDataForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) PrepareToShow(*header_);
    DocumentWindowBase::showEvent(event);
}

void OfferDataForm::AfterShowDocument() {
    purchase_->setEnabled(HasDocument() && HasWriteRight(QStringLiteral("po")));
    DbFieldLink::ShowAll(this);
}

OfferPrintForm* OfferDataForm::printForm() {
    if (!print_) print_ = new OfferPrintForm(this);
    return print_;
}

void OfferDataForm::PrintOffer() {
    if (!HasDocument() || !DocumentWindowBase::SaveRecord()) return;
    printForm()->exec();
    AfterShowDocument();  // "Send på epost" finds the PDF
}

void OfferDataForm::ShowNote() { ShowDocumentNote(this, Offers(), QStringLiteral("Tilbudsnotat")); }

// The command stays enabled without the PDF: the message then carries no attachment.
void OfferDataForm::SendByMail() { MailDocument(); }

bool OfferDataForm::MakePurchaseOrder() {
    if (!HasDocument() || !DocumentWindowBase::SaveRecord()) return false;
    const bool made = Done(CreatePurchaseOrderFromOffer());
    ShowDocument();
    // The user chooses the vendor in the purchase order's own window.
    if (made)
        ShowWindowOn(DocumentKind::PurchaseOrder, DM().POTable().AsInteger(QStringLiteral("id")),
                     QStringLiteral("PODataForm"), QStringLiteral("modal"));
    return made;
}

void OfferDataForm::ChangeStatus(const QString& status) {
    if (!lineGrid()->PostLine()) return;
    const Status changed = ChangeOfferStatus(status);
    Done(changed);
    // The order made of the offer is shown in its own window, which closes this one.
    if (changed && status == kOfferAccepted) {
        ShowWindowOn(DocumentKind::Order, DM().OrderTable().AsInteger(QStringLiteral("id")),
                     QStringLiteral("OrderDataForm"), QString());
        return;
    }
    ShowDocument();
}

}  // namespace sales_ui
