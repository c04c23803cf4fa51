/*
 * Builds the user access window over the data module's users table. The grid has one row per
 * RightsKeys() entry and six checkable columns. ReadBoxes fills the grid from the row's
 * "parameter" string at construction, on show, after each scroll and after cancel, with filling_
 * muting the change handler meanwhile. A user click puts the row into edit mode. SaveRecord first
 * merges the boxes into the string through WriteRights, then saves, then applies the saved string
 * to the server account. CreateAccount writes the rights, creates the server account and saves.
 */
#include "data/ui/UserAccessForm.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "data/Grants.h"
#include "data/Users.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "ui/DbCheckBox.h"
#include "ui/DbFieldLink.h"
#include "ui/DbLabel.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;

namespace data_ui {

namespace {

// A column index here is also the index into kRightsLetters in ReadBoxes, so these titles must
// follow that array's order.
const char* const kLetterTitles[6] = {"Les", "Skriv", "Slett", "Ny", "Admin", "Favoritt"};

// The users column that holds the rights string; every read and write of the rights goes through
// it.
const QString kParameter = QStringLiteral("parameter");

}  // namespace

UserAccessForm::UserAccessForm(QWidget* parent)
    : RecordWindowBase(QStringLiteral("UserAccessForm"), QString(), DM().UsersTable(), parent) {
    Table& t = users();

    // The rights grid.
    const auto& keys = RightsKeys();
    // A grid row index doubles as the index into RightsKeys(); Checks and ReadBoxes depend on
    // this.
    grid_ = new QTableWidget(static_cast<int>(keys.size()), 6, this);
    QStringList titles;
    for (const char* title : kLetterTitles) titles << QString::fromUtf8(title);
    grid_->setHorizontalHeaderLabels(titles);
    QStringList captions;
    for (const RightsKey& k : keys) captions << QString::fromUtf8(k.caption);
    grid_->setVerticalHeaderLabels(captions);
    for (int row = 0; row < grid_->rowCount(); ++row) {
        for (int letter = 0; letter < 6; ++letter) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
            grid_->setItem(row, letter, item);
        }
    }
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setMinimumWidth(430);
    // This is room for 24 rows at the 20-pixel row size plus 30 for the header, 510 in all.
    grid_->setMinimumHeight(24 * 20 + 30);
    // Changing a box puts the user row into edit mode.
    connect(grid_, &QTableWidget::itemChanged, this, [this] {
        // filling_ is true while ReadBoxes sets the boxes, so those programmatic changes never
        // start an edit. The IsEditing test avoids calling Edit again on every further click.
        if (!filling_ && !users().IsEditing()) OkOrReport(users().Edit());
    });

    // The account panel.
    auto* account = new QWidget(this);
    auto* accountForm = new QFormLayout(account);
    // Each label gets its column as object name, like the memos below.
    auto label = [&](const char* column) {
        auto* l = new DbLabel(&t, QString::fromLatin1(column), account);
        l->setObjectName(QString::fromLatin1(column));
        return l;
    };
    accountForm->addRow(QStringLiteral("Brukernavn:"),
                        TextEdit(QStringLiteral("username"), account));
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(label("id"), 1);
    auto* activ = new DbCheckBox(QStringLiteral("Aktiv"), &t, QStringLiteral("activ"), account);
    activ->setObjectName(QStringLiteral("activ"));
    idRow->addWidget(activ);
    accountForm->addRow(QStringLiteral("ID:"), idRow);
    accountForm->addRow(QStringLiteral("Nøkkelnr:"), TextEdit(QStringLiteral("doorkey"), account));
    auto* passwordRow = new QHBoxLayout;
    DbLineEdit* password = TextEdit(QStringLiteral("passwd"), account);
    password->setEchoMode(QLineEdit::Password);
    passwordRow->addWidget(password, 1);
    auto* encrypted =
        new DbCheckBox(QStringLiteral("Kryptert"), &t, QStringLiteral("passwdvariant"), account);
    // The box writes one of "0" and "1" into passwdvariant.
    encrypted->SetValues(QStringLiteral("0"), QStringLiteral("1"));
    passwordRow->addWidget(encrypted);
    accountForm->addRow(QStringLiteral("Passord:"), passwordRow);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(LookupCombo(QStringLiteral("usergroup"), DM().GroupsTable(),
                                    QStringLiteral("group_name"), account),
                        1);
    auto* groupAccess = new DbCheckBox(QStringLiteral("Gruppetilgang"), &t,
                                       QStringLiteral("defaultgroup"), account);
    groupAccess->setObjectName(QStringLiteral("defaultgroup"));
    // The box writes one of "100" and "149" into defaultgroup.
    groupAccess->SetValues(QStringLiteral("100"), QStringLiteral("149"));
    groupRow->addWidget(groupAccess);
    accountForm->addRow(QStringLiteral("Gruppe:"), groupRow);
    accountForm->addRow(QStringLiteral("Sist oppdatert:"), label("updated"));
    accountForm->addRow(QStringLiteral("Siste IP-adresse:"), label("lastip"));
    accountForm->addRow(QStringLiteral("Pålogginger:"), label("logoncount"));
    accountForm->addRow(QStringLiteral("FirmaID:"), TextEdit(QStringLiteral("companyid"), account));

    // The memos.
    auto* memos = new QWidget(this);
    auto* memoLayout = new QVBoxLayout(memos);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    auto memo = [&](const char* column) {
        auto* m = new DbMemo(&t, QString::fromLatin1(column), memos);
        m->setObjectName(QString::fromLatin1(column));
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        return m;
    };
    memoLayout->addWidget(new QLabel(QStringLiteral("INIFIL:"), memos));
    memoLayout->addWidget(memo("inifile"));
    memoLayout->addWidget(new QLabel(QStringLiteral("Tabelltilgang:"), memos));
    memoLayout->addWidget(memo("parameter"));

    // The grid on the left, the account and the memos on the right; the commands below.
    auto* panels = new QHBoxLayout;
    panels->addWidget(grid_);
    auto* right = new QVBoxLayout;
    right->addWidget(account);
    right->addWidget(memos, 1);
    panels->addLayout(right, 1);
    column()->addLayout(panels, 1);
    SetDetailPanels({grid_, account, memos});

    // Rows are made and deleted in the user list.
    LeaveOutCommand(Command(QStringLiteral("Ny")));
    LeaveOutCommand(Command(QStringLiteral("Slett")));
    auto* bottom = new QHBoxLayout;
    PlaceCommandButton(Command(QStringLiteral("Lagre")), bottom);
    PlaceCommandButton(Command(QStringLiteral("Avbryt")), bottom);
    // The three extra commands are placed as buttons after "Lagre" and "Avbryt", in this order.
    for (QAction* a :
         {commands().Add("Sett tilgangstabell", [this] { WriteRights(); }),
          commands().Add("Opprett på server", [this] { CreateAccount(); }),
          commands().Add("Hovedmeny", [] { ShowWindow(QStringLiteral("MainWindow")); })})
        bottom->addWidget(commands().Button(a, this));
    bottom->addStretch();
    column()->addLayout(bottom);

    // Held in a member so that every move of the users table rereads the boxes for as long as the
    // window exists.
    scrollSubscription_ = t.AfterScroll().Add([this](Dataset&) { ReadBoxes(); });
    notifier_ = DM().AddRecordWindowNotifier(QStringLiteral("users"), [this] { UpdateCommands(); });
    // The first fill happens before the window is ever shown, so the grid already matches the
    // current row.
    ReadBoxes();
    UpdateCaption();
    UpdateCommands();
}

UserAccessForm::~UserAccessForm() = default;

// This is the same table that the base class was given as its dataset.
Table& UserAccessForm::users() const { return DM().UsersTable(); }

DbLineEdit* UserAccessForm::Edit(const QString& column) const { return Field<DbLineEdit>(column); }

DbMemo* UserAccessForm::Memo(const QString& column) const { return Field<DbMemo>(column); }

void UserAccessForm::showEvent(QShowEvent* event) {
    RecordWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    // The group list needs the groups; without the right to read them the number shows.
    Table& groups = DM().GroupsTable();
    if (!groups.IsActive() && HasReadRight(QStringLiteral("groups")))
        DM().OpenTableWithRights(groups, true, false);
    // A non-spontaneous show always rereads, so the boxes match the current row's string when the
    // window reappears.
    ReadBoxes();
}

bool UserAccessForm::RightChecked(int keyRow, int letter) const {
    const QTableWidgetItem* item = grid_->item(keyRow, letter);
    return item && item->checkState() == Qt::Checked;
}

void UserAccessForm::SetRightChecked(int keyRow, int letter, bool checked) {
    if (QTableWidgetItem* item = grid_->item(keyRow, letter))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Builds a map from each rights key to six booleans in letter order, for example {R,W unchecked…}
// per row of the grid.
QHash<QString, RightsChecks> UserAccessForm::Checks() const {
    QHash<QString, RightsChecks> checks;
    const auto& keys = RightsKeys();
    for (int row = 0; row < static_cast<int>(keys.size()); ++row) {
        RightsChecks c{};
        for (int letter = 0; letter < 6; ++letter)
            c[static_cast<std::size_t>(letter)] = RightChecked(row, letter);
        checks.insert(QString::fromLatin1(keys[static_cast<std::size_t>(row)].key), c);
    }
    return checks;
}

void UserAccessForm::ReadBoxes() {
    filling_ = true;
    // There is a row to read only when the table is active and sits on a record, or is inserting
    // or editing. Otherwise an empty string is read for every box.
    const bool hasRow = users().IsActive() && (users().RecNo() > 0 || users().IsEditing());
    const QString text = hasRow ? users().AsString(kParameter) : QString();
    const auto& keys = RightsKeys();
    for (int row = 0; row < static_cast<int>(keys.size()); ++row) {
        const QString key = QString::fromLatin1(keys[static_cast<std::size_t>(row)].key);
        for (int letter = 0; letter < 6; ++letter)
            SetRightChecked(
                row, letter,
                ReadRightsString(text, key, kRightsLetters[static_cast<std::size_t>(letter)]));
    }
    // Clears the flag again so that later clicks start an edit.
    filling_ = false;
}

// Fails and reports the error when the row cannot enter edit mode or the new string cannot be set.
bool UserAccessForm::WriteRights() {
    Table& u = users();
    if (!u.IsEditing() && !u.Edit()) {
        ReportError(u.LastFailure());
        return false;
    }
    // The box states are combined with the row's current string rather than written from scratch.
    const QString text = WriteRightsString(Checks(), u.AsString(kParameter));
    if (!u.SetString(kParameter, text)) {
        ReportError(u.LastFailure());
        return false;
    }
    DbFieldLink::ShowAll(this);
    return true;
}

bool UserAccessForm::SaveRecord() {
    // The boxes are written before the base save so that the saved row carries them. Grants happen
    // only after both steps succeed.
    if (!WriteRights() || !RecordWindowBase::SaveRecord()) return false;
    GrantSavedRights();
    return true;
}

void UserAccessForm::GrantSavedRights() {
    const Table& u = users();
    const QString name = u.AsString(QStringLiteral("username")).trimmed();
    // One's own account keeps its privileges while in use; the admin tool brings it in line.
    if (name.isEmpty() || name == Ctx().logon().CurrentUserName) return;
    const Status granted =
        ApplyGrants(DM().connection(), name, QStringLiteral("%"), u.AsString(kParameter));
    // An account not created yet gets its rights when it is.
    constexpr unsigned kNoSuchAccount = 1133;
    if (!granted && granted.error().number != kNoSuchAccount)
        ReportError(granted.error().In(QStringLiteral("Rettighetene til ") + name +
                                       QStringLiteral(" kunne ikke settes på serveren:")));
}

// Name and password are read from the edits as they show now.
void UserAccessForm::CreateAccount() {
    const QString name = Edit(QStringLiteral("username"))->text();
    const QString password = Edit(QStringLiteral("passwd"))->text();
    // The account gets the rights the grid shows; the row's own changes are saved whatever
    // the server said about the account.
    if (!WriteRights()) return;
    // Only a TooShort result stops here. Any other result falls through to the save, which writes
    // the boxes again and grants the rights.
    if (CreateServerAccount(name, password, users().AsString(kParameter)) ==
        AccountResult::TooShort)
        return;
    // WriteRights leaves the row in edit mode, so this save normally runs.
    if (users().IsEditing()) SaveRecord();
}

// For example, realname "Test" and id 7 give "Test [7]".
QString UserAccessForm::CaptionText() const {
    Table& u = users();
    return u.AsString(QStringLiteral("realname")) + QStringLiteral(" [") +
           u.AsString(QStringLiteral("id")) + QStringLiteral("]");
}

void UserAccessForm::UpdateCommands() {
    RecordWindowBase::UpdateCommands();
    // Set after the base update so that it overrides whatever state the base gave "Lagre".
    Command(QStringLiteral("Lagre"))->setEnabled(true);
}

}  // namespace data_ui
