/*
 * Implements the staff list over the users table. It has sortable columns and filter commands, and
 * it owns one record window and one access window. Showing opens the table with rights and
 * refreshes commands. Hiding resets the filter and closes and deletes both child windows. The
 * admin right on "users" enables deleting, the access window and user switching. A process-wide
 * handler set through SetUserSwitchedHandler runs after each successful switch.
 */
#include "data/ui/UserListForm.h"

#include <QHideEvent>
#include <QMenu>
#include <QShowEvent>

#include "data/DataModule.h"
#include "data/Rights.h"
#include "data/Users.h"
#include "data/ui/UserAccessForm.h"
#include "data/ui/UserDataForm.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/LaterVersion.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;

namespace data_ui {

namespace {

// A function-local static, so the handler exists before any list does and is shared by all of
// them. An empty handler is simply not called.
std::function<void()>& UserSwitchedHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void UserListForm::SetUserSwitchedHandler(std::function<void()> handler) {
    UserSwitchedHandler() = std::move(handler);
}

UserListForm::UserListForm(QWidget* parent)
    : ListWindowBase(QStringLiteral("UserListForm"), DM().UsersTable(),
                     {{"initials", "Initialer"},
                      {"realname", "Navn"},
                      {"homephone", "Telefon"},
                      {"mobilephone", "Mobiltelefon"},
                      {"email", "Epost"},
                      {"title", "Tittel"},
                      {"department", "Avdeling"},
                      {"username", "Brukernavn"}},
                     parent) {
    setWindowTitle(QStringLiteral("Personal"));
    resize(760, 420);
    // A click on a column header asks the table to order by that field. A refusal is reported and
    // leaves the order as the table keeps it.
    model()->SetSortHandler([this](const QString& field) {
        if (!users().SetOrder(field)) ReportError(users().LastFailure());
    });
    SetRecordOpener([this] { OpenDataForm(); });

    // Qt::CTRL is converted to a Qt::Key so it can be or-ed with key codes below.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    AddCommand("Ny", "Ny ansatt", QKeySequence(ctrl | Qt::Key_N), [this] { NewRecord(); });
    QAction* edit = AddCommand("Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return),
                               [this] { OpenDataForm(); });
    // Both the main Return key and the keypad Enter open the record.
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    AddCommand("Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [this] { DeleteRecord(); });
    AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5),
               [this] { DM().OpenTableWithRights(users(), true, false); });
    AddMenuSeparator();
    AddCommand("Filtrer etter ...", "Filter", QKeySequence(ctrl | Qt::Key_F), [this] { Search(); });
    const struct {
        const char* text;
        QString filter;
    } filters[] = {{"Aktive ansatte", kActiveUsersFilter},
                   {"Ikke aktive", kInactiveUsersFilter},
                   {"Publiserte", kPublishedUsersFilter}};
    for (const auto& f : filters) {
        // Copied into a local so that the lambda captures the string by value. The filters array
        // itself ends with the constructor.
        const QString filter = f.filter;
        AddCommand(
            f.text, f.text, QKeySequence(), [this, filter] { SetFilter(filter, true); }, false);
    }
    AddCommand(
        "Vis alle", "Vis alle", QKeySequence(ctrl | Qt::Key_A),
        [this] { SetFilter(QString(), false); }, false);
    AddMenuSeparator();
    QMenu* related = AddSubMenu(QStringLiteral("Vis tilhørende"));
    AddLaterVersionCommand(QStringLiteral("Dokument"), related);
    AddLaterVersionCommand(QStringLiteral("Dokumenter"), related);
    AddCommand("Brukertilgang", "Tilgang", QKeySequence(), [this] { OpenAccessForm(); });
    AddCommand(
        "Bytt til denne brukeren", "Bytt til denne brukeren", QKeySequence(),
        [this] { SwitchUser(); }, false);
}

UserListForm::~UserListForm() {
    // Deletes both children explicitly; deleting a null pointer does nothing.
    delete dataForm_;
    delete accessForm_;
}

Table& UserListForm::users() const { return DM().UsersTable(); }

void UserListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    DM().OpenTableWithRights(users(), true, false);
    UpdateCommands();
}

void UserListForm::hideEvent(QHideEvent* event) {
    ListWindowBase::hideEvent(event);
    if (event->spontaneous()) return;
    // On each non-spontaneous hide the table's filter SQL is reset to the active-users filter,
    // with filtering switched off.
    SetFilter(kActiveUsersFilter, false);
    // The record and access windows live only as long as the list is shown.
    if (dataForm_) {
        dataForm_->close();
        // Deletion is deferred so that the window is not destroyed while its own close handling is
        // still running.
        dataForm_->deleteLater();
    }
    if (accessForm_) {
        accessForm_->close();
        accessForm_->deleteLater();
    }
}

void UserListForm::UpdateCommands() {
    const bool admin = HasAdminRight(QStringLiteral("users"));
    // Each of the three commands is enabled only with the admin right; OpenAccessForm relies on
    // this state.
    for (const char* text : {"Slett", "Brukertilgang", "Bytt til denne brukeren"})
        Command(text)->setEnabled(admin);
}

void UserListForm::SetFilter(const QString& filter, bool filtered) {
    Table& t = users();
    // The filtered flag is set before the SQL, so it stays changed even when SetFilterSql fails
    // and the failure is reported.
    t.SetFiltered(filtered);
    if (!t.SetFilterSql(filter)) ReportError(t.LastFailure());
}

void UserListForm::Search() {
    const QString text = AskInput(QStringLiteral("Søk etter:"));
    // An empty answer, whether cancelled or blank, leaves the current filter as it is.
    if (text.isEmpty()) return;
    SetFilter(UserSearchFilter(DM().connection(), text), true);
}

bool UserListForm::OpenForNew() {
    // Opens the table only when it is not active yet, and returns whether that open succeeded.
    return users().IsActive() || DM().OpenTableWithRights(users(), true, false);
}

UserDataForm* UserListForm::OpenDataForm() {
    if (!dataForm_) {
        dataForm_ = new UserDataForm(this);
        // Installed once at creation, so the record window's button goes through OpenAccessForm
        // and its admin check.
        dataForm_->SetAccessOpener([this] { OpenAccessForm(); });
    }
    dataForm_->show();
    dataForm_->raise();
    return dataForm_;
}

UserAccessForm* UserListForm::OpenAccessForm() {
    // Returns nullptr when the admin right is missing, even if it is called directly.
    if (!Command(QStringLiteral("Brukertilgang"))->isEnabled()) return nullptr;
    if (!accessForm_) accessForm_ = new UserAccessForm(this);
    accessForm_->show();
    accessForm_->raise();
    return accessForm_;
}

void UserListForm::SwitchUser() {
    // A refused switch changes nothing. After a successful one, the handler runs and the commands
    // are refreshed, because the rights now belong to another user.
    if (!SwitchToUser(users(), Ctx().logon())) return;
    if (UserSwitchedHandler()) UserSwitchedHandler()();
    UpdateCommands();
}

void ShowUserList(QWidget* parent) {
    // A modal stack object: on return its destructor deletes the record and access windows.
    UserListForm form(parent);
    form.exec();
}

}  // namespace data_ui
