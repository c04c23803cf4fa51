// The contact list and its commands, on the contact rules.
#include "crm/ui/ContactListForm.h"

#include <QAction>
#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QTableView>

#include "crm/ContactRules.h"
#include "crm/CrmModule.h"
#include "crm/RelatedLists.h"
#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;

namespace crm_ui {

namespace {
const QString kWindowName = QStringLiteral("ContactListForm");
}  // namespace

ContactListForm::ContactListForm(QWidget* parent)
    : ListWindowBase(kWindowName, DM().ContactQuery(),
                     {{"realname", "Navn"},
                      {"mobilephone", "Mobiltelefon"},
                      {"internalphone", "Direktetelefon"},
                      {"homephone", "Hjemmetelefon"},
                      {"email", "Epost"},
                      {"companyname", "Firma"}},
                     parent) {
    setWindowTitle(QStringLiteral("Kontaktliste"));
    resize(940, 460);
    SetSearchColumn(QStringLiteral("realname"));
    // Tens of thousands of contacts: the rows around the cursor and the rows painted are held.
    DM().ContactQuery().SetHoldRowsAround(true);
    // Clicking a column title hands that column's field name to SortContacts.
    model()->SetSortHandler([](const QString& field) { SortContacts(field); });
    // Opening a row shows ContactDataForm, which shows the query's current row.
    SetRecordOpener([] { ShowWindow(QStringLiteral("ContactDataForm")); });

    // The modifier is cast to Qt::Key so it can be ORed with a key into a QKeySequence.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    AddCommand("Ny", "Ny kontakt", QKeySequence(ctrl | Qt::Key_N), [this] { NewContact(); });
    QAction* edit = AddCommand(
        "Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return), [this] { OpenRecord(); }, false);
    // Both Return and the keypad's Enter, with Ctrl, open the contact.
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    AddCommand(
        "Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [this] { DeleteContact(); }, false);
    AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [] { RunContactQuery(); });
    AddMenuSeparator();
    AddCommand("Filtrer etter ...", "Filter", QKeySequence(ctrl | Qt::Key_F),
               [] { AskAndFilterContacts(); });
    AddCommand(
        "Tilknyttet et firma", "Tilknyttet et firma", QKeySequence(),
        [] { ShowContactsWithCompany(); }, false);
    AddCommand(
        "Ikke tilknyttet et firma", "Ikke tilknyttet et firma", QKeySequence(),
        [] { ShowContactsWithoutCompany(); }, false);
    AddCommand("Vis alle", "Vis alle", QKeySequence(ctrl | Qt::Key_A), [] { ShowAllContacts(); });
    AddMenuSeparator();
    AddCommand("Dokumenter", "Dokumenter", QKeySequence(),
               [this] { ShowContactRelated(RelatedList::Documents, CurrentContactId()); });
    AddCommand("Kalenderoppføringer", "Kalenderoppføringer", QKeySequence(),
               [this] { ShowContactRelated(RelatedList::Calendar, CurrentContactId()); });
    AddCommand(
        "Eksporter / Importer", "Eksporter / Importer", QKeySequence(),
        [] { ShowWindow(QStringLiteral("ContactImportExportForm")); }, false);
    AddCommand(
        "Formatér kontakter", "Formatér kontakter", QKeySequence(),
        [] { ShowWindow(QStringLiteral("ContactFormatForm")); }, false);
    // The action is kept in tie_ so that UpdateTieCaption can rename it later.
    tie_ = AddCommand(
        "Tilknytt til firma", "Tilknytt til firma", QKeySequence(),
        [] { TieContactToCurrentCompany(); }, false);
    AddMenuSeparator();
    AddCommand(
        "Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
        [] { ShowWindow(QStringLiteral("MainWindow")); }, false);
    AddRowCountField();

    // The tie command names the company it ties to.
    Table& companies = DM().CompanyTable();
    auto caption = [this](Dataset&) { UpdateTieCaption(); };
    // The four CompanyTable events cover every way the current company can change. The caption
    // handlers are kept together in companySubscriptions_.
    companySubscriptions_.Keep(
        companies.AfterScroll().Add(caption), companies.AfterOpen().Add(caption),
        companies.AfterClose().Add(caption), companies.AfterRefresh().Add(caption));
    // Sets the caption once now, since no CompanyTable event may come before the menu is first
    // shown.
    UpdateTieCaption();

    // A call by name goes to ShowList with its argument, so "new" also starts a new contact.
    RegisterByName([this](const QString& argument) { ShowList(argument); });
    RegisterRelatedList(RelatedList::Contacts, [this](const QString& condition) {
        // An empty condition keeps the current ContactCondition; any other replaces it before the
        // list is shown.
        if (!condition.isEmpty()) Crm().SetContactCondition(condition);
        ShowList();
    });
}

// Registers an empty handler for the Contacts related list, since the one registered in the
// constructor captures this.
ContactListForm::~ContactListForm() { RegisterRelatedList(RelatedList::Contacts, {}); }

void ContactListForm::ShowList(const QString& argument) {
    // When the list is visible the query is run directly; otherwise show() triggers showEvent,
    // which runs it. Either way the query runs once.
    if (isVisible())
        RunContactQuery();
    else
        show();  // runs the query
    raise();
    activateWindow();
    // "Ny" runs only after the list is raised and active.
    if (argument == QStringLiteral("new")) NewContact();
}

bool ContactListForm::NewContact() { return NewRecord(); }

// True at once when the query is already open; otherwise the result of running it.
bool ContactListForm::OpenForNew() { return dataset().IsActive() || RunContactQuery(); }

// A new row is edited in ContactDataForm, not in the grid.
void ContactListForm::ShowNewRecord() { ShowWindow(QStringLiteral("ContactDataForm")); }

bool ContactListForm::DeleteContact() { return DeleteRecord(); }

void ContactListForm::UpdateTieCaption() {
    if (tie_) tie_->setText(TieContactCaption());
}

int ContactListForm::CurrentContactId() const {
    Query& contacts = DM().ContactQuery();
    // This reads DM().ContactQuery() directly and returns 0 when it is closed, empty or inserting,
    // so an unsaved row's id is never used.
    if (!contacts.IsActive() || contacts.IsEmpty() || contacts.State() == DatasetState::Insert)
        return 0;
    return static_cast<int>(contacts.AsInteger(QStringLiteral("id")));
}

void ContactListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    // Spontaneous shows, such as restoring from minimised, neither run the query nor rename the
    // tie command.
    if (event->spontaneous()) return;
    RunContactQuery();
    UpdateTieCaption();
}

void ContactListForm::hideEvent(QHideEvent* event) {
    ListWindowBase::hideEvent(event);
    // Minimising sends a spontaneous hide, which does not count as closing the list.
    if (event->spontaneous()) return;
    ContactListClosed();
}

bool ContactListForm::eventFilter(QObject* watched, QEvent* event) {
    // The context menu is about to open.
    if (watched == grid() && event->type() == QEvent::ContextMenu) UpdateTieCaption();
    return ListWindowBase::eventFilter(watched, event);
}

}  // namespace crm_ui
