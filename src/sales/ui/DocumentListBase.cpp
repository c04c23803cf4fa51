// The list every sales document shares.
#include "sales/ui/DocumentListBase.h"

#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>

#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "sales/DocumentFilters.h"
#include "sales/DocumentRules.h"
#include "sales/ui/DocumentStatusForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;

namespace sales_ui {

// The table is the one crm::DocumentTableOf gives for the kind. The read-only caption is built
// here from the caption, and SetReadOnlyCaption may replace it; UpdateCommands picks between the
// two.
DocumentListBase::DocumentListBase(const QString& windowName, crm::DocumentKind kind,
                                   std::vector<DatasetColumn> columns, const QString& caption,
                                   const QString& dataWindow, QWidget* parent)
    : ListWindowBase(windowName, crm::DocumentTableOf(kind), std::move(columns), parent),
      kind_(kind),
      caption_(caption),
      readOnlyCaption_(caption + QStringLiteral(" (skrivebeskyttet)")),
      dataWindow_(dataWindow),
      relatedName_(windowName + QStringLiteral(".related")) {
    setWindowTitle(caption_);
    resize(1000, 520);
    SetSearchColumn(QStringLiteral("ordernumber"));
    // Years of documents: the rows around the cursor and the rows painted are held.
    documents().SetHoldRowsAround(true);
    SetRecordOpener([this] { EditDocument(); });
    // A click on a column title reaches Sort with the grid field's name, not the table column.
    model()->SetSortHandler([this](const QString& field) { Sort(field); });
    SetTextColourRule([this](int row) { return RowTextColour(row); });
    AddRowCountField();
    AddStatusField([this] { return documents().FilterSql(); });
    // The command states follow both the current row and the edit state, so both events refresh
    // them.
    subscriptions_ += documents().AfterScroll().Add([this](Dataset&) { UpdateCommands(); });
    subscriptions_ += documents().OnStateChange().Add([this](Dataset&) { UpdateCommands(); });

    // Registered under two names: the window name leads to ShowList and relatedName_ to
    // ShowRelated. The destructor removes only relatedName_.
    RegisterByName([this](const QString& argument) { ShowList(argument); });
    RegisterWindow(relatedName_, this,
                   [this](const QString& condition) { ShowRelated(condition); });
}

DocumentListBase::~DocumentListBase() { UnregisterWindow(relatedName_, this); }

Table& DocumentListBase::documents() const { return crm::DocumentTableOf(kind_); }

void DocumentListBase::AddDocumentCommands(const QString& newButton) {
    // Qt::CTRL is a modifier; cast to Qt::Key so that `ctrl | Qt::Key_N` forms the single combined
    // key code QKeySequence takes.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    new_ = AddCommand(QStringLiteral("Ny"), newButton, QKeySequence(ctrl | Qt::Key_N),
                      [this] { NewDocument(); });
    QAction* edit = AddCommand(
        "Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return), [this] { EditDocument(); },
        false);
    // setShortcuts replaces the one sequence given to AddCommand, so both Ctrl+Return and the
    // keypad's Ctrl+Enter edit.
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    delete_ = AddCommand(
        "Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [this] { DeleteDocument(); }, false);
    AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { Refresh(); });
}

// Must run before AddFilterCommand and AddCompanyFilter: they move their actions into filters_
// only when it exists, otherwise they stay on the grid.
QMenu* DocumentListBase::BeginFilterMenu() {
    AddMenuSeparator();
    filters_ = AddSubMenu(QStringLiteral("Filter"));
    // The menu's captions follow the current row when it opens.
    connect(filters_, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
    QAction* search = AddCommand("Filtrer etter ...", "Filter", QKeySequence(Qt::CTRL | Qt::Key_F),
                                 [this] { SearchDocumentsCommand(kind_); });
    // AddCommand puts each action on the grid; taking it off leaves the search command under
    // "Filter" only.
    grid()->removeAction(search);
    filters_->addAction(search);
    return filters_;
}

// The condition is a function, so it is read each time the command runs, for example from the row
// current at that moment.
QAction* DocumentListBase::AddFilterCommand(const QString& menuText, const QString& buttonText,
                                            std::function<QString()> condition, bool button) {
    QAction* action = AddCommand(
        menuText, buttonText, QKeySequence(),
        [this, condition = std::move(condition)] { Filter(condition()); }, button);
    if (filters_) {
        grid()->removeAction(action);
        filters_->addAction(action);
    }
    return action;
}

// Taken off the grid but put in no menu, so the action is left only as its button.
QAction* DocumentListBase::AddFilterButton(const QString& buttonText,
                                           std::function<QString()> condition) {
    QAction* action = AddCommand(buttonText, buttonText, QKeySequence(),
                                 [this, condition = std::move(condition)] { Filter(condition()); });
    grid()->removeAction(action);
    return action;
}

void DocumentListBase::AddCompanyFilter(const QString& menuText, const QString& buttonText) {
    companyMenuText_ = menuText;
    // The condition is built when the command runs; with no current row, or a row whose companyid
    // is 0, nothing is filtered.
    company_ = AddCommand(menuText, buttonText, QKeySequence(), [this] {
        const QString condition = CompanyCondition(kind_);
        if (CurrentCompanyId() != 0) Filter(condition);
    });
    if (filters_) {
        grid()->removeAction(company_);
        filters_->addAction(company_);
    }
}

void DocumentListBase::AddShowAllCommand() {
    // An empty condition clears the filter and shows every document.
    AddFilterCommand(
        QStringLiteral("Vis alle"), QStringLiteral("Vis alle"), [] { return QString(); }, true)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
}

void DocumentListBase::AddStatusButton() {
    grid()->removeAction(AddCommand("Status", "Status", QKeySequence(), [this] { ShowStatus(); }));
}

void DocumentListBase::ShowList(const QString& argument) {
    if (!isVisible()) show();
    raise();
    activateWindow();
    // "new" runs only after the list is shown and raised; a failing NewDocument leaves the list
    // open.
    if (argument == u"new") NewDocument();
}

void DocumentListBase::ShowRelated(const QString& condition) {
    // When the table cannot be opened nothing is filtered or shown.
    if (!EnsureOpen()) return;
    Filter(condition);
    ShowList();
}

bool DocumentListBase::Filter(const QString& condition) {
    // The status and the commands are refreshed even when the filter is not set; the caller gets
    // the result.
    const bool set = SetDocumentListFilter(documents(), condition);
    UpdateStatus();
    UpdateCommands();
    return set;
}

bool DocumentListBase::EnsureOpen() {
    // An active table is not reopened.
    return documents().IsActive() || DM().OpenTableWithRights(documents(), false, false);
}

bool DocumentListBase::CanWrite() const {
    return documents().IsActive() && !documents().IsReadOnly();
}

bool DocumentListBase::HasCurrent() const {
    return documents().IsActive() && !documents().IsEmpty();
}

int DocumentListBase::CurrentCompanyId() const {
    // 0 stands both for "no current row" and for a document without a company.
    return HasCurrent() ? static_cast<int>(documents().AsInteger(QStringLiteral("companyid"))) : 0;
}

void DocumentListBase::UpdateCommands() {
    const Table& t = documents();
    setWindowTitle(t.IsActive() && t.IsReadOnly() ? readOnlyCaption_ : caption_);
    // A table that is not open counts as writable, so "Ny" stays enabled and NewDocument opens it
    // through EnsureOpen.
    const bool write = !t.IsActive() || !t.IsReadOnly();
    const bool current = HasCurrent();
    if (new_) new_->setEnabled(write && !t.IsEditing());
    if (delete_) delete_->setEnabled(write && current && !t.IsEditing());
    if (company_) {
        company_->setEnabled(CurrentCompanyId() != 0);
        // Without a current row the menu text falls back to the text given to AddCompanyFilter, as
        // it does when CompanyFilterCaption returns "".
        const QString name = current ? CompanyFilterCaption(kind_) : QString();
        company_->setText(name.isEmpty() ? companyMenuText_ : name);
    }
    UpdateMoreCommands();
}

// For example "companyname" sorts by "companyid", so "Navn" orders by the id, not alphabetically.
QString DocumentListBase::SortColumnOf(const QString& field) {
    if (field == u"companyname") return QStringLiteral("companyid");
    if (field == u"contact_int") return QStringLiteral("userid");
    if (field == u"contact_ex") return QStringLiteral("external_contact");
    return field;
}

void DocumentListBase::Sort(const QString& field) {
    Table& t = documents();
    // A pending edit is saved first; if saving fails the order is left as it is.
    if (t.IsEditing() && !SaveRecord()) return;
    const QString column = SortColumnOf(field);
    // The order toggles: a first click sets "ordernumber", a second finds the same order and sets
    // "ordernumber DESC", and a third no longer matches and returns to ascending.
    const Status sorted =
        t.SetOrder(t.Order() == column ? column + QStringLiteral(" DESC") : column);
    if (!sorted) ReportError(sorted.error());
    // A closed table does not refresh the grid through its own events, so the model is reloaded
    // here.
    if (!t.IsActive()) model()->Reload();
    UpdateStatus();
}

// An invalid colour leaves each row to the grid's own colour.
QColor DocumentListBase::RowTextColour(int) const { return {}; }

bool DocumentListBase::NewDocument() {
    if (!EnsureOpen()) return false;
    const Status made = sales::NewDocument(kind_);
    if (!made) {
        // A failure without text returns false with no message.
        if (!made.error().text.isEmpty()) ReportError(made.error());
        return false;
    }
    UpdateStatus();
    ShowWindow(dataWindow_);
    return true;
}

void DocumentListBase::EditDocument() {
    if (HasCurrent()) ShowWindow(dataWindow_);
}

bool DocumentListBase::DeleteDocument() { return DeleteRecord(); }

bool DocumentListBase::Refresh() {
    const bool open = DM().OpenTableWithRights(documents(), true, false);
    UpdateCommands();
    return open;
}

DocumentStatusForm* DocumentListBase::statusForm() {
    // Created once, on first use, as a child of the list and reused; it recomputes each time it is
    // shown.
    if (!status_) status_ = new DocumentStatusForm(kind_, this);
    return status_;
}

void DocumentListBase::ShowStatus() {
    if (!EnsureOpen()) return;
    statusForm()->exec();
}

void DocumentListBase::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    // Only shows the program asks for reopen the table; spontaneous shows from the window system
    // return here.
    if (event->spontaneous()) return;
    // Skipped while a record is being edited, so the edit is not disturbed.
    if (!documents().IsEditing()) DM().OpenTableWithRights(documents(), true, false);
    UpdateCommands();
    UpdateStatus();
}

bool DocumentListBase::eventFilter(QObject* watched, QEvent* event) {
    // The commands are updated before the grid's context menu opens, so it shows the current row's
    // states and company name.
    if (watched == grid() && event->type() == QEvent::ContextMenu) UpdateCommands();
    return ListWindowBase::eventFilter(watched, event);
}

}  // namespace sales_ui
