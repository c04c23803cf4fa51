/*
 * Builds the window every sales document shares: a header area, the item frame, the line grid with
 * its line menu and the totals panel, stacked in the record window's column, plus a header context
 * menu that subclasses extend. Every show, move, save and insert ends in ShowDocument. It takes
 * the id of the row the document table stands on, stores it as the open id of its kind, reloads
 * the lines, writes the stored totals, decides the lock again and refreshes the totals, caption
 * and commands. Leaving runs the other way through CloseDocument, which a non-spontaneous hide
 * triggers. A program-wide list of live windows lets showing one window close the others.
 */
#include "sales/ui/DocumentWindowBase.h"

#include <QFile>
#include <QHideEvent>
#include <QMenu>
#include <QShowEvent>
#include <QVBoxLayout>
#include <vector>

#include "crm/ContactRules.h"
#include "data/DataModule.h"
#include "db/Table.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "mail/SendMail.h"
#include "print/PrintRun.h"
#include "sales/DocumentRules.h"
#include "sales/DocumentTotals.h"
#include "sales/ItemsView.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "sales/ui/DocumentNote.h"
#include "sales/ui/DocumentTotalsPanel.h"
#include "sales/ui/ItemsButtonsFram.h"
#include "sales/ui/LineGrid.h"
#include "sales/ui/LineMenu.h"
#include "ui/DbFieldLink.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;
using namespace sales;
using namespace mail;

namespace sales_ui {

namespace {
// Every document window: they share the one line query, so one is shown at a time.
std::vector<DocumentWindowBase*>& DocumentWindows() {
    // Built on first use and kept for the whole program; the constructor adds each window and the
    // destructor removes it, so the list only holds live windows.
    static std::vector<DocumentWindowBase*> windows;
    return windows;
}
}  // namespace

DocumentWindowBase::DocumentWindowBase(const QString& windowName, const QString& title,
                                       DocumentKind kind, QWidget* parent)
    : RecordWindowBase(windowName, title, DocumentTableOf(kind), parent), kind_(kind) {
    header_ = new QWidget(this);
    header_->setObjectName(QStringLiteral("headerArea"));
    headerColumn_ = new QVBoxLayout(header_);
    headerColumn_->setContentsMargins(0, 0, 0, 0);
    // The grid is made first because the item frame and the line menu both take it; the menu is
    // then handed back to the grid along with its shortcut commands.
    grid_ = new LineGrid(kind, this);
    frame_ = new ItemsButtonsFram(kind, grid_, this);
    menu_ = new LineMenu(kind, grid_, this);
    grid_->SetLineMenu(menu_, menu_->ShortcutCommands());
    totals_ = new DocumentTotalsPanel(kind, this);
    column()->addWidget(header_);
    column()->addWidget(frame_);
    // Stretch factor 1 gives the grid all spare height, while the header, frame and totals keep
    // their natural size.
    column()->addWidget(grid_, 1);
    column()->addWidget(totals_);
    DocumentWindows().push_back(this);
    // The header's context menu starts with the record commands.
    windowMenu_ = new QMenu(this);
    // The same QAction objects go into this menu, so when BuildWindowMenu later renames "Ny" and
    // "Slett", the new names show here too.
    for (const char* text : {"Lagre", "Avbryt", "Ny", "Slett", "Forrige post", "Neste post",
                             "Første post", "Siste post"})
        windowMenu_->addAction(Command(QString::fromUtf8(text)));
    windowMenu_->addSeparator();
    header_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click point is relative to the header widget, so it is mapped to screen coordinates
    // before the menu is shown there.
    connect(header_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { windowMenu_->exec(header_->mapToGlobal(at)); });
}

// std::erase removes every entry equal to this window.
DocumentWindowBase::~DocumentWindowBase() { std::erase(DocumentWindows(), this); }

void DocumentWindowBase::SetHeaderPanels(std::vector<QWidget*> panels) {
    // The panels are added to the header column in the order given, and only then moved on to
    // SetDetailPanels, so the loop has to come first.
    for (QWidget* panel : panels) headerColumn_->addWidget(panel);
    SetDetailPanels(std::move(panels));
}

int DocumentWindowBase::OpenId() const { return OpenDocumentId(kind_); }

void DocumentWindowBase::SetOpenId(int id) {
    // Only the slot of this window's kind is written; the open ids of the other kinds stay as they
    // are.
    OpenDocumentIds& open = DM().OpenDocuments();
    switch (kind_) {
        case DocumentKind::Order:
            open.orderId = id;
            break;
        case DocumentKind::PurchaseOrder:
            open.poId = id;
            break;
        case DocumentKind::Offer:
            open.offerId = id;
            break;
        case DocumentKind::Invoice:
            open.invoiceId = id;
            break;
    }
}

void DocumentWindowBase::ShowDocument() {
    const Table& t = DocumentTableOf(kind_);
    // A closed or empty table, or a row being inserted that has no id yet, gives id 0.
    const bool onRow = t.IsActive() && !t.IsEmpty() && t.State() != DatasetState::Insert;
    const int id = onRow ? static_cast<int>(t.AsInteger(QStringLiteral("id"))) : 0;
    SetOpenId(id);
    ShowDocumentLines(kind_, id);
    // Stored totals are written only for a saved document; a failure is reported and showing goes
    // on.
    if (id > 0) OkOrReport(UpdateDocumentTotals(kind_));
    ApplyLock();
    totals_->Recompute();
    // The contacts offered are the document's company's.
    if (onRow || t.State() == DatasetState::Insert)
        RestrictContactsToCompany(static_cast<int>(t.AsInteger(QStringLiteral("companyid"))));
    // ApplyLock has already set lock_, so the caption built next shows the lock suffixes.
    AfterShowDocument();
    UpdateCaption();
    UpdateCommands();
}

void DocumentWindowBase::ShowEditedDocument() {
    // Uses the open id, not the table's row, so the lines stay those of the document being edited.
    ShowDocumentLines(kind_, OpenId());
    totals_->Recompute();
    DbFieldLink::ShowAll(this);
    UpdateCaption();
    UpdateCommands();
}

DocumentLock DocumentWindowBase::DecideLock() const { return LockOf(kind_); }

void DocumentWindowBase::ApplyLock() {
    // lock_ must be set before CaptionText reads it. The header is disabled as a whole, and the
    // lines lock goes to the grid, the frame and the menu together.
    lock_ = DecideLock();
    header_->setEnabled(!lock_.headerReadOnly);
    grid_->SetLocked(lock_.linesReadOnly);
    frame_->SetLocked(lock_.linesReadOnly);
    menu_->SetLocked(lock_.linesReadOnly);
}

// The line being typed is saved before the document is left.
bool DocumentWindowBase::CanLeaveRecord() { return grid_->PostLine(); }

// After a move, the record reached is shown by the same steps as a first show.
void DocumentWindowBase::AfterMove() { ShowDocument(); }

bool DocumentWindowBase::SaveRecord() {
    // The line being typed goes first: it posts a new header itself, so the line carries
    // the document's id.
    if (!grid_->PostLine()) return false;
    // With nothing in edit after the line is posted, this returns true without saving or showing
    // again.
    if (!dataset().IsEditing()) return true;
    if (!RecordWindowBase::SaveRecord()) return false;
    // Shown again after the save so the lock, lines and totals match the stored record.
    ShowDocument();
    return true;
}

QString DocumentWindowBase::CaptionText() const {
    QString caption = RecordWindowBase::CaptionText();
    if (lock_.headerReadOnly) caption += QStringLiteral(" (skrivebeskyttet)");
    // With both locks set, a title "T" becomes "T (skrivebeskyttet) (varelinjer skrivebeskyttet)".
    if (lock_.linesReadOnly) caption += QStringLiteral(" (varelinjer skrivebeskyttet)");
    return caption;
}

void DocumentWindowBase::CloseDocument() {
    // The && chain stops at the first failure: an unposted line or a failed save skips
    // BeforeCloseDocument and the totals, but the open id is cleared anyway.
    if (grid_->PostLine() && RecordWindowBase::SaveRecord() && HasDocument()) {
        BeforeCloseDocument();
        Done(UpdateDocumentTotals(kind_));
    }
    SetOpenId(0);
}

bool DocumentWindowBase::InsertRecord() {
    // The totals of the document being left are written before the new one takes its place; a
    // failure there is reported but does not stop the insert.
    if (HasDocument()) Done(UpdateDocumentTotals(kind_));
    if (!Done(NewDocument(kind_))) return false;
    ShowDocument();
    return true;
}

void DocumentWindowBase::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    // Spontaneous show events come from outside the application, so they skip these steps and the
    // document is not reloaded. The loop walks a copy of the list, so a window that leaves the
    // list while closing does not disturb it.
    if (event->spontaneous()) return;
    // The other document window closes first (its closing steps run), then this one takes the
    // line query.
    for (DocumentWindowBase* other : std::vector<DocumentWindowBase*>(DocumentWindows()))
        if (other != this && other->isVisible()) other->close();
    frame_->ShowCalendarButtons(ShowsCalendarButtons());
    ShowDocument();
}

void DocumentWindowBase::hideEvent(QHideEvent* event) {
    // Spontaneous hides keep the document open; all other hides close it before the base handles
    // the event.
    if (!event->spontaneous()) CloseDocument();
    RecordWindowBase::hideEvent(event);
}

void DocumentWindowBase::SetNoteAndPdf(const QString& noteTitle, const QString& pdfPrefix) {
    noteTitle_ = noteTitle;
    pdfPrefix_ = pdfPrefix;
}

void DocumentWindowBase::BuildWindowMenu(const QString& newText, const QString& deleteText) {
    // The record commands are in the header's menu already; they take the document's names.
    QAction* add = Command(QStringLiteral("Ny"));
    // The setText text is what the menu shows, and the icon text is the tool-button label: "Ny"
    // reads "Ny post" in the menu and newText on the button.
    add->setText(QStringLiteral("Ny post"));
    add->setIconText(newText);
    QAction* remove = Command(QStringLiteral("Slett"));
    remove->setText(deleteText);
    remove->setIconText(QStringLiteral("Slett"));
}

void DocumentWindowBase::ShowNote() {
    ShowDocumentNote(this, DocumentTableOf(kind_), noteTitle_);
    // After the note window, all field links are shown again so an edited note appears.
    DbFieldLink::ShowAll(this);
}

QString DocumentWindowBase::PdfPath() const {
    if (!HasDocument()) return QString();
    // For example, prefix "O" and ordernumber "1234" give PdfPrintPath("O1234").
    return print::PdfPrintPath(pdfPrefix_ +
                               DocumentTableOf(kind_).AsString(QStringLiteral("ordernumber")));
}

// Without a saved document the one entry is an empty string, which MailDocument drops.
QStringList DocumentWindowBase::MailAttachments() const { return {PdfPath()}; }

QString DocumentWindowBase::MailSubject() const {
    QString word;
    switch (kind_) {
        case DocumentKind::Order:
            word = QStringLiteral("Ordre ");
            break;
        case DocumentKind::PurchaseOrder:
            word = QStringLiteral("Bestilling ");
            break;
        case DocumentKind::Offer:
            word = QStringLiteral("Tilbud ");
            break;
        case DocumentKind::Invoice:
            word = QStringLiteral("Faktura ");
            break;
    }
    // For example, an invoice with ordernumber "1234" gives "Faktura 1234".
    return word + DocumentTableOf(kind_).AsString(QStringLiteral("ordernumber"));
}

QString DocumentWindowBase::ContactEmail() const {
    const qint64 contact = DocumentTableOf(kind_).AsInteger(QStringLiteral("external_contact"));
    // A contact id of 0 or less means the document has no contact, so no query is made.
    if (contact <= 0) return QString();
    const QueryResult found = DM().connection().Query(
        QStringLiteral("SELECT email FROM contact WHERE id=") + QString::number(contact));
    if (!found) {
        ReportError(found.error());
        return QString();
    }
    return found.Scalar().trimmed();
}

void DocumentWindowBase::SendByMail() {
    // Only the PDF is checked here; MailDocument filters the other attachments itself.
    if (QFile::exists(PdfPath())) MailDocument();
}

bool DocumentWindowBase::MailDocument() {
    if (!HasDocument()) return false;
    QStringList attachments;
    for (const QString& path : MailAttachments())
        if (!path.isEmpty() && QFile::exists(path)) attachments << path;
    return SendMail(ContactEmail(), MailSubject(), QString(), attachments);
}

bool DocumentWindowBase::HasDocument() const {
    const Table& t = DocumentTableOf(kind_);
    // The same test ShowDocument uses for onRow.
    return t.IsActive() && !t.IsEmpty() && t.State() != DatasetState::Insert;
}

void DocumentWindowBase::ShowOnCurrent() {
    // A window that is already shown gets no show event, so it reopens the table and shows the
    // document itself; a hidden window gets both through show() and its showEvent.
    if (isVisible()) {
        DM().OpenTableWithRights(DocumentTableOf(kind_), true, false);
        ShowDocument();
    } else {
        show();
    }
    raise();
    activateWindow();
}

bool DocumentWindowBase::RefreshDocument() {
    // If the save fails, nothing is read again. The document is shown even when the reopen fails,
    // and the reopen's result is returned.
    if (!SaveRecord()) return false;
    const bool open = DM().OpenTableWithRights(DocumentTableOf(kind_), true, false);
    ShowDocument();
    return open;
}

bool DocumentWindowBase::FetchAddress() {
    // Allowed on a saved document or one being inserted; true only when the company list reported
    // a positive choice.
    if (!HasDocument() && DocumentTableOf(kind_).State() != DatasetState::Insert) return false;
    const bool copied = ChooseInWindow(QStringLiteral("CompanyListForm.address")) > 0;
    DbFieldLink::ShowAll(this);
    UpdateCommands();
    return copied;
}

void DocumentWindowBase::PrepareToShow(DocumentHeaderPanels& header) {
    header.LoadLists();
    Table& projects = DM().ProjectTable();
    // The filtered flag is set only when the filter SQL was accepted.
    if (projects.SetFilterSql(QStringLiteral("projectstatus=10"))) projects.SetFiltered(true);
    DM().OpenTableWithRights(projects, false, false);
    Table& documents = DocumentTableOf(kind_);
    // A table in edit is not reopened, so the edits in progress are kept.
    if (!documents.IsEditing()) DM().OpenTableWithRights(documents, true, false);
}

QAction* DocumentWindowBase::AddWindowCommand(const QString& menuText, const QString& buttonText,
                                              const QKeySequence& key, std::function<void()> run,
                                              bool button) {
    QAction* action = commands().Add(menuText, buttonText, key, std::move(run));
    // Added after the record commands and separator the constructor put in the menu.
    windowMenu_->addAction(action);
    if (button) AddToolButton(action);
    return action;
}

bool DocumentWindowBase::Done(const Status& status) {
    if (!status && !status.error().text.isEmpty()) ReportError(status.error());
    // The ok flag is returned whether or not anything was reported.
    return status.ok();
}

}  // namespace sales_ui
