// The user list: its grid, filters and search, delete confirmation, rights on the commands,
// acting as another user, the record window it opens, and what closing it does.
#include <QCoreApplication>
#include <QHeaderView>
#include <QTableView>

#include "UsersWindowFixture.h"
#include "data/ui/UserAccessForm.h"
#include "data/ui/UserDataForm.h"
#include "data/ui/UserListForm.h"
#include "ui/DatasetTableModel.h"
#include "ui/DbLineEdit.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace data_ui;

namespace {

using Kind = testsupport::ScriptedPrompter::Kind;

class UserListFormTest : public UsersWindowFixture {
  protected:
    UserListFormTest() {
        // The rows are varied for the search tests: Kari has a default group, a company and user
        // rights; Ola has a quote in his name and "_" in his department; Per has "%" in his name
        // and rwx_all above 0.
        kari_ = AddUser(
            "KN", "Kari Nordmann",
            "department, title, homephone, defaultgroup, companyid, parameter",
            "'Salg', 'Selger', '22 33 44 55', 100, 7, 'users=RWDIA;\\r\\norders=RW;\\r\\n'");
        ola_ = AddUser("OB", "Ola O'Brien", "department, title, defaultgroup",
                       "'Lager_1', 'Lagersjef', 149");
        per_ = AddUser("PP", "Per 100% Pettersen", "department, rwx_all", "'Lager', 5");
        // Inserted directly with activ=0, so the inactive filter has exactly one row to find.
        Exec(
            "INSERT INTO users (initials, realname, username, activ) VALUES ('GA', 'Gamle Ansatt', "
            "'ga', 0)");
    }
    // The names in the grid, in grid order.
    QStringList Names(const UserListForm& form) const {
        QStringList out;
        const DatasetTableModel& m = *form.model();
        // The column is found through ColumnOf, so a change in column order does not break the
        // names.
        for (int row = 0; row < m.rowCount(); ++row) out << m.CellText(row, m.ColumnOf("realname"));
        return out;
    }
    void Trigger(UserListForm& form, const char* command) {
        // An ASSERT here returns only from this helper, and the calling test then goes on.
        QAction* a = form.Command(command);
        ASSERT_NE(a, nullptr) << command;
        a->trigger();
    }
    int kari_ = 0, ola_ = 0, per_ = 0;
};

TEST_F(UserListFormTest, TheGridShowsTheUsersAndATitleClickOrdersThem) {
    UserListForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Personal");
    EXPECT_TRUE(dm_.UsersTable().IsActive());
    const QStringList titles = {"Initialer", "Navn",   "Telefon",  "Mobiltelefon",
                                "Epost",     "Tittel", "Avdeling", "Brukernavn"};
    ASSERT_EQ(form.model()->columnCount(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_EQ(form.model()->headerData(i, Qt::Horizontal).toString(), titles[i]);
    // All four rows are listed, the inactive one included.
    EXPECT_EQ(Names(form).size(), 4);  // the log-on set no filter here
    // Column 2, "Telefon", shows the current row's homephone.
    EXPECT_EQ(form.model()->CellText(form.model()->CurrentRow(), 2),
              dm_.UsersTable().AsString("homephone"));

    // Emitting the signal stands for a click. Ordering by initials gives GA, KN, OB, PP, which is
    // the name order expected.
    emit form.grid()->horizontalHeader()->sectionClicked(0);  // "Initialer"
    EXPECT_EQ(dm_.UsersTable().Order(), "initials");
    EXPECT_EQ(Names(form),
              (QStringList{"Gamle Ansatt", "Kari Nordmann", "Ola O'Brien", "Per 100% Pettersen"}));
    form.close();
}

TEST_F(UserListFormTest, TheFiltersAndTheSearchWithQuotesAndWildcards) {
    UserListForm form;
    form.show();
    Table& users = dm_.UsersTable();
    // Ordering by realname keeps the expected lists in a fixed order.
    EXPECT_TRUE(users.SetOrder("realname"));
    const struct {
        const char* command;
        const char* filter;
        QStringList names;
    } fixed[] = {
        {"Aktive ansatte", "activ=1", {"Kari Nordmann", "Ola O'Brien", "Per 100% Pettersen"}},
        {"Ikke aktive", "activ=0", {"Gamle Ansatt"}},
        {"Publiserte", "rwx_all>0", {"Per 100% Pettersen"}},
        {"Vis alle", "", {"Gamle Ansatt", "Kari Nordmann", "Ola O'Brien", "Per 100% Pettersen"}},
    };
    // Each command replaces the previous filter instead of adding to it, so "Vis alle" leaves
    // FilterSql empty.
    for (const auto& c : fixed) {
        Trigger(form, c.command);
        EXPECT_EQ(users.FilterSql(), c.filter) << c.command;
        EXPECT_EQ(Names(form), c.names) << c.command;
    }

    // The search text is quoted; "%" and "_" stay wildcards.
    const struct {
        const char* answer;
        QStringList names;
    } searches[] = {
        {"o'b", {"Ola O'Brien"}},                          // a quote is just a letter
        {"lager", {"Ola O'Brien", "Per 100% Pettersen"}},  // department, any case
        {"lager_", {"Ola O'Brien"}},                       // "_" is one character
        {"100%", {"Per 100% Pettersen"}},
        {"selger", {"Kari Nordmann"}},  // title
        {"ga", {"Gamle Ansatt"}},       // log-on name
        {"x' OR '1'='1", {}},
        {"\\", {}},
    };
    // Each answer replaces the previous search. Matches may fall in the middle of a field: "o'b"
    // is found inside "Ola O'Brien". The injection text and the lone backslash match nothing.
    for (const auto& s : searches) {
        prompter_->Input(QString::fromUtf8(s.answer));
        Trigger(form, "Filtrer etter ...");
        EXPECT_EQ(Names(form), s.names) << s.answer;
        EXPECT_TRUE(users.Filtered());
    }
    // The first prompter event must be the text prompt "Søk etter:".
    const Kind kinds[] = {Kind::Input};
    EXPECT_EQ(prompter_->events().front().kind, kinds[0]);
    EXPECT_EQ(prompter_->events().front().text, "Søk etter:");
    EXPECT_TRUE(Messages().isEmpty()) << Said();

    // An empty answer leaves the filter as it was.
    const QString before = users.FilterSql();
    // "Filter" asks for the same search text. An empty answer must leave the previous FilterSql
    // untouched.
    prompter_->CancelInput();
    Trigger(form, "Filter");
    EXPECT_EQ(users.FilterSql(), before);
    form.close();
}

TEST_F(UserListFormTest, AFailingFilterStatementShowsTheServersError) {
    UserListForm form;
    form.show();
    // The search statement uses the title column, so dropping it makes the statement fail. The
    // message passes on the server's text, which names the column.
    Exec("ALTER TABLE users DROP COLUMN title");
    prompter_->Input("kari");
    form.Command("Filter")->trigger();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith("FEIL: ")) << Said();
    EXPECT_TRUE(Messages()[0].contains("title")) << Said();
    form.close();
}

TEST_F(UserListFormTest, InactiveUsersAreHiddenOnceTheListWasClosed) {
    {
        UserListForm form;
        form.show();
        EXPECT_EQ(Names(form).size(), 4);
        form.close();
    }
    // Closing the list leaves "activ=1" on the shared users table, so the next list starts without
    // the inactive row.
    EXPECT_EQ(dm_.UsersTable().FilterSql(), "activ=1");
    UserListForm again;
    again.show();
    EXPECT_FALSE(Names(again).contains("Gamle Ansatt"));
    EXPECT_EQ(Names(again).size(), 3);
    again.close();
}

TEST_F(UserListFormTest, DeleteAsksWithNoPreselected) {
    UserListForm form;
    form.show();
    Table& users = dm_.UsersTable();
    ASSERT_TRUE(users.Locate("id", ola_));
    // The first answer is No, so the row stays. The question's default is also No.
    prompter_->No();
    form.Command("Slett")->trigger();
    ASSERT_EQ(prompter_->events().size(), 1u);
    EXPECT_EQ(prompter_->events()[0].kind, Kind::YesNo);
    EXPECT_EQ(prompter_->events()[0].text, "Slette denne posten?");
    EXPECT_FALSE(prompter_->events()[0].defaultYes);
    EXPECT_EQ(Scalar(QString("SELECT COUNT(*) FROM users WHERE id=%1").arg(ola_)), "1");
    EXPECT_TRUE(Messages().isEmpty());

    prompter_->Yes();
    form.Command("Slett")->trigger();
    EXPECT_EQ(Scalar(QString("SELECT COUNT(*) FROM users WHERE id=%1").arg(ola_)), "0");
    // Deleting Ola leaves three of the four rows.
    EXPECT_EQ(form.model()->rowCount(), 3);
    EXPECT_TRUE(Messages().isEmpty());
    form.close();
}

TEST_F(UserListFormTest, TheAdministratorCommandsNeedTheAdminRightOnUsers) {
    const struct {
        const char* rights;
        bool admin;
    } cases[] = {
        {"users=RW;\r\n", false},
        {"users=RWDIA;\r\n", true},
    };
    for (const auto& c : cases) {
        // Only the users=RWDIA case, which includes the A letter, enables the four administrator
        // commands. "Rediger" stays enabled in both cases, and the access window exists only in
        // the administrator case.
        SetRights(c.rights);
        UserListForm form;
        form.show();
        for (const char* command : {"Slett", "Tilgang", "Brukertilgang", "Bytt til denne brukeren"})
            EXPECT_EQ(form.Command(command)->isEnabled(), c.admin) << c.rights << " " << command;
        EXPECT_TRUE(form.Command("Rediger")->isEnabled());
        form.Command("Tilgang")->trigger();
        EXPECT_EQ(form.accessForm() != nullptr, c.admin);
        form.close();
    }
}

TEST_F(UserListFormTest, SwitchingToAUserTakesItsLogonValues) {
    ctx_.logon().CurrentServer = "db.firma.no";
    ctx_.logon().CurrentPassword = "hemmelig";
    ctx_.logon().CurrentCompanyId = 3;
    int told = 0;
    // The handler counts switches. It is reset to nullptr at the end so no later test calls into
    // this test's lambda.
    UserListForm::SetUserSwitchedHandler([&] { ++told; });
    UserListForm form;
    form.show();
    Table& users = dm_.UsersTable();

    // Kari: group 100, company 7, administrator of users.
    ASSERT_TRUE(users.Locate("id", kari_));
    form.Command("Bytt til denne brukeren")->trigger();
    // l is a reference, so it shows the values after each later switch.
    const LogonValues& l = ctx_.logon();
    EXPECT_EQ(l.CurrentUserId, kari_);
    EXPECT_EQ(l.CurrentGroupId, 100);
    EXPECT_EQ(l.CurrentInitials, "KN");
    EXPECT_EQ(l.CurrentRealName, "Kari Nordmann");
    EXPECT_EQ(l.CurrentUserName, "kn");
    EXPECT_EQ(l.CurrentDepartment, "Salg");
    EXPECT_EQ(l.CurrentCompanyId, 7);
    EXPECT_EQ(l.UserRights, "users=RWDIA;\r\norders=RW;\r\n");
    // The server and the password are not taken from the user row; they keep the values set before
    // the switch.
    EXPECT_EQ(l.CurrentServer, "db.firma.no");
    EXPECT_EQ(l.CurrentPassword, "hemmelig");
    EXPECT_TRUE(l.AdminMode);
    // The list is filtered to the switched user's default group.
    EXPECT_EQ(users.FilterSql(), "defaultgroup=100");
    EXPECT_EQ(told, 1);

    // Ola: group 149, no company (the company stays), no rights at all.
    ctx_.logon().AdminMode = false;  // as a user who logged on with an account
    // Kari's filter "defaultgroup=100" would hide Ola, so it is cleared before Locate.
    EXPECT_TRUE(users.SetFilterSql(""));
    ASSERT_TRUE(users.Locate("id", ola_));
    form.Command("Bytt til denne brukeren")->trigger();
    EXPECT_EQ(l.CurrentUserId, ola_);
    EXPECT_EQ(l.CurrentGroupId, 149);
    // Ola has no company, so the previous company, 7, stays.
    EXPECT_EQ(l.CurrentCompanyId, 7);
    EXPECT_EQ(l.UserRights, "");
    EXPECT_EQ(users.FilterSql(), "defaultgroup=149");
    EXPECT_EQ(told, 2);
    // The commands follow the new rights.
    EXPECT_FALSE(form.Command("Tilgang")->isEnabled());
    EXPECT_FALSE(form.Command("Bytt til denne brukeren")->isEnabled());
    form.close();
    UserListForm::SetUserSwitchedHandler(nullptr);
}

TEST_F(UserListFormTest, NewOpensTheRecordWindowAndSaveWritesTheRow) {
    // The new row's "user" column is filled from CurrentUserId, as the check after saving shows.
    ctx_.logon().CurrentUserId = kari_;
    UserListForm form;
    form.show();
    form.Command("Ny ansatt")->trigger();
    UserDataForm* data = form.dataForm();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->isVisible());
    // "Ny ansatt" starts an insert. The title has an empty id, "Lagre" is enabled and "Ny ansatt"
    // is disabled while inserting.
    EXPECT_EQ(dm_.UsersTable().State(), DatasetState::Insert);
    EXPECT_EQ(data->windowTitle(), "Brukerdata []");
    EXPECT_TRUE(data->Command("Lagre")->isEnabled());
    EXPECT_FALSE(data->Command("Ny ansatt")->isEnabled());
    ASSERT_TRUE(data->Edit("initials")->SetUserText("TN"));
    ASSERT_TRUE(data->Edit("realname")->SetUserText("Tone Ny"));
    data->Command("Lagre")->trigger();
    EXPECT_TRUE(Messages().isEmpty()) << Said();
    EXPECT_EQ(Scalar("SELECT CONCAT(initials, '|', user) FROM users WHERE realname='Tone Ny'"),
              "TN|" + std::to_string(kari_));
    const std::string id = Scalar("SELECT id FROM users WHERE realname='Tone Ny'");
    // After the save, the title carries the new row's id and "Lagre" is disabled again.
    EXPECT_EQ(data->windowTitle(), "Brukerdata [" + QString::fromStdString(id) + "]");
    EXPECT_FALSE(data->Command("Lagre")->isEnabled());
    EXPECT_EQ(form.model()->rowCount(), 5);

    // "Rediger" shows the row the list is on.
    ASSERT_TRUE(dm_.UsersTable().Locate("id", per_));
    // The same record window is reused and now shows the list's current row.
    form.Command("Rediger")->trigger();
    EXPECT_EQ(data->Edit("realname")->text(), "Per 100% Pettersen");
    EXPECT_EQ(data->windowTitle(), QString("Brukerdata [%1]").arg(per_));
    form.close();
}

TEST_F(UserListFormTest, ClosingTheListClosesAndFreesItsWindows) {
    UserListForm form;
    form.show();
    form.Command("Rediger")->trigger();
    form.Command("Tilgang")->trigger();
    QPointer<UserDataForm> data = form.dataForm();
    QPointer<UserAccessForm> access = form.accessForm();
    ASSERT_TRUE(data && access);
    EXPECT_TRUE(data->isVisible() && access->isVisible());
    form.close();
    // Deferred deletions are processed before the checks, so windows freed through deleteLater are
    // gone and the QPointers read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(data.isNull());
    EXPECT_TRUE(access.isNull());
}

TEST_F(UserListFormTest, DocumentEntriesComeInALaterVersion) {
    UserListForm form;
    form.show();
    // Both commands give the same message that the feature comes in a later version.
    form.Command("Dokument")->trigger();
    form.Command("Dokumenter")->trigger();
    EXPECT_EQ(Messages(), (QStringList{"Varlokken 6: Kommer i en senere versjon",
                                       "Varlokken 6: Kommer i en senere versjon"}));
    form.close();
}

}  // namespace
