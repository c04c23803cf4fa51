// The connect sequence against the test server: its log lines and order, the log-on values
// from the users row, administrator mode, and the bad input it must survive.
#include <QDate>
#include <QTemporaryDir>

#include "LogonFixture.h"
#include "SchemaParams.h"
#include "app/logon/LocalServer.h"
#include "data/Catalogue.h"
#include "data/Grants.h"
#include "projects/ProjectsModule.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace data;
using namespace logon;

namespace {

class ConnectSequenceTest : public LogonFixture {
  protected:
    // Runs the sequence, recording progress texts and steps.
    bool Run(const LogonRequest& request) {
        // Each Run builds a fresh sequence on the same data module. Progress texts are appended to
        // texts_ and passed on to onText_ when it is set, and each advance adds one to steps_.
        ConnectSequence sequence(dm_);
        LogonProgress progress;
        progress.text = [this](const QString& t) {
            texts_ << t;
            if (onText_) onText_(t);
        };
        progress.advance = [this] { ++steps_; };
        sequence.SetProgress(progress);
        return sequence.Connect(request);
    }
    QString Q(const QString& table) const { return Schema() + "." + table; }

    QStringList texts_;
    int steps_ = 0;
    // A test can set onText_ to act at a chosen progress text while the sequence is running.
    std::function<void(const QString&)> onText_;
};

TEST_F(ConnectSequenceTest, AdministratorLogOnOpensEveryTableInOrder) {
    // The default request gives administrator mode with user id 0 and no message shown.
    ASSERT_TRUE(Run(Request()));
    const LogonValues& v = ctx_.logon();
    EXPECT_EQ(v.ConnectState, 1);
    EXPECT_FALSE(v.LogonInProgress);
    EXPECT_TRUE(v.AdminMode);
    EXPECT_EQ(v.CurrentUserId, 0);
    EXPECT_EQ(v.CurrentServer, Socket());
    EXPECT_EQ(v.CurrentPassword, Password());
    EXPECT_TRUE(prompter_->messages().empty());

    QStringList expected{"Kobler til databaseserver", "Henter brukerdata", "Henter oppslag",
                         "Henter tabeller"};
    // Tables and queries log in different wording: a table's open line names the schema-qualified
    // table, a query's names just the key. LoggedInOrder checks the whole list in this order.
    auto table = [&](const QString& key) {
        expected << "Klargjør tabellen " + key + " (LES/SKRIV)"
                 << "Åpner tabellen " + Q(key);
    };
    auto query = [&](const QString& key) {
        expected << "Klargjør tabellen (query) " + key + " (LES/SKRIV)"
                 << "Åpner Query " + key;
    };
    table("users");
    table("groups");
    table("company");
    query("contact");
    for (const char* key :
         {"calendar", "product", "productview", "package", "project", "subproject", "news"})
        table(key);
    query("document");
    table("asset");
    table("banner");
    query("jobs");
    query("items");
    for (const char* key : {"orders", "accounts", "entries", "po", "offer", "invoice"}) table(key);
    expected << "Innlogging ferdig";
    EXPECT_TRUE(LoggedInOrder(expected)) << LogMessages().join("\n").toStdString();
    EXPECT_FALSE(LogMessages().join("\n").contains("FEIL"));

    const QStringList progress{"Henter brukerdata for " + User(),
                               "Administratormodus ...",
                               "Henter firmaer for oppslag...",
                               "Henter kontakter for oppslag...",
                               "Henter brukerer for oppslag...",
                               "Henter prosjekt for oppslag...",
                               "Henter system for oppslag...",
                               "Henter tilbud for oppslag...",
                               "Henter ordre for oppslag...",
                               "Henter innkjøp for oppslag...",
                               "Henter faktura for oppslag...",
                               "Henter utstyr for oppslag...",
                               "Henter tabeller ..."};
    // Each text is searched from where the previous one was found, so the progress texts must
    // appear in this order. The loop breaks after a miss so that the next search does not start at
    // -1.
    qsizetype at = 0;
    for (const QString& t : progress) {
        at = texts_.indexOf(t, at);
        EXPECT_GE(at, 0) << t.toStdString();
        if (at < 0) break;
    }
    // The number of advance steps is held within a range rather than to an exact count.
    EXPECT_GT(steps_, 24);
    EXPECT_LE(steps_, 40);

    EXPECT_TRUE(dm_.InvoiceTable().IsActive());
    EXPECT_TRUE(dm_.LookupQuery(Lookup::Assets).IsActive());
    EXPECT_FALSE(dm_.DeviationTable().IsActive());  // not part of the log-on
    // Entries open filtered to the current calendar year.
    EXPECT_EQ(dm_.EntriesTable().FilterSql(),
              DataModule::EntriesYearFilter(QDate::currentDate().year()));
}

// The calendar's rules set its filter before the log-on opens it: the appointments only, not
// every time registration of the company.
TEST_F(ConnectSequenceTest, CalendarOpensWithTheCalendarListsFilter) {
    // Creating the projects module before Run installs the calendar's rules, whose filter the
    // log-on then opens the calendar with.
    projects::ProjectsModule projects(dm_);
    ASSERT_TRUE(Run(Request()));
    EXPECT_TRUE(dm_.CalendarTable().IsActive());
    EXPECT_TRUE(dm_.CalendarTable().FilterSql().contains("event_type<>1024 AND timetype=0"))
        << dm_.CalendarTable().FilterSql().toStdString();
}

TEST_F(ConnectSequenceTest, LogOnValuesComeFromTheUsersRow) {
    // With a users row for the account, the log-on leaves administrator mode and takes its values
    // from that row.
    AddUserRow("users=R;\r\ncompany=R;\r\n", 3);
    const int id = std::stoi(Scalar("SELECT id FROM users WHERE username='" + User() + "'"));
    // The company id is cleared first, so the expected 3 can only come from the row.
    ctx_.logon().CurrentCompanyId = 0;
    ASSERT_TRUE(Run(Request()));
    const LogonValues& v = ctx_.logon();
    EXPECT_FALSE(v.AdminMode);
    EXPECT_EQ(v.CurrentUserId, id);
    EXPECT_EQ(v.CurrentGroupId, 7);
    EXPECT_EQ(v.CurrentInitials, "ON");
    EXPECT_EQ(v.CurrentUserName, User());
    EXPECT_EQ(v.CurrentRealName, "Ola Nordmann");
    EXPECT_EQ(v.CurrentDepartment, "Salg");
    EXPECT_EQ(v.CurrentCompanyId, 3);
    EXPECT_EQ(v.CurrentUserPasswd, "webpass");
    EXPECT_EQ(v.UserRights, "users=R;\r\ncompany=R;\r\n");
    EXPECT_FALSE(texts_.contains("Administratormodus ..."));
    // The user list then shows the user's own default group.
    EXPECT_EQ(dm_.UsersTable().FilterSql(), "defaultgroup=7");
    // Read right only: open read-only; no right: closed.
    EXPECT_TRUE(dm_.CompanyTable().IsActive());
    // Read right alone opens company read-only and logs "(LES)". Orders, absent from the rights,
    // stay closed and are only logged.
    EXPECT_TRUE(dm_.CompanyTable().IsReadOnly());
    EXPECT_TRUE(Logged("Klargjør tabellen company (LES)"));
    EXPECT_FALSE(dm_.OrderTable().IsActive());
    EXPECT_TRUE(Logged("INGEN TILGANG TIL orders"));
    EXPECT_TRUE(prompter_->messages().empty());  // during the log-on: logged, not shown
}

TEST_F(ConnectSequenceTest, UserNameIsQuotedInTheUsersFilter) {
    // An account whose name holds a quote finds its own row.
    const QString account = "o'" + Schema().right(8);
    // Quotes are doubled for the SQL literals. The account is dropped right after Run and before
    // the ASSERT, so a failed log-on still removes it.
    const QString sqlName = QString(account).replace("'", "''");
    Exec("CREATE USER '" + sqlName + "'@'localhost' IDENTIFIED BY 'pw'");
    Exec("GRANT ALL ON `" + Schema() + "`.* TO '" + sqlName + "'@'localhost'");
    Exec("INSERT INTO users (username, realname, defaultgroup, parameter) VALUES ('" + sqlName +
         "', 'Kari', 4, 'users=R;')");
    LogonRequest r = Request();
    r.userName = account;
    r.password = "pw";
    const bool ok = Run(r);
    Exec("DROP USER '" + sqlName + "'@'localhost'");
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ctx_.logon().AdminMode);
    EXPECT_EQ(ctx_.logon().CurrentUserName, account);
    EXPECT_EQ(ctx_.logon().CurrentRealName, "Kari");
}

// The server enforces the rights: the user's own account, with the privileges its rights give,
// logs on without an error, opens what it may and finds the rest closed.
TEST_F(ConnectSequenceTest, AnAccountWithFewRightsLogsOnAndOpensWhatItMay) {
    const QString rights = "company=RW;\r\norders=R;\r\n";
    // The name mixes a quote with _ and %, characters that mean something in SQL quoting and in
    // account and grant patterns. The server privileges come from ApplyGrants on the same rights
    // text as the users row.
    const QString account = "f'_%" + Schema().right(8);
    const QString sqlName = QString(account).replace("'", "''");
    Exec("CREATE USER '" + sqlName + "'@'localhost' IDENTIFIED BY 'pw'");
    Exec("INSERT INTO users (username, realname, passwd, parameter) VALUES ('" + sqlName +
         "', 'Frida', 'web-pw', '" + rights + "')");
    Connection admin;
    ASSERT_TRUE(admin.Connect(testsupport::SchemaParams(db_)));
    ASSERT_TRUE(ApplyGrants(admin, account, "localhost", rights));
    LogonRequest r = Request();
    r.userName = account;
    r.password = "pw";
    const bool ok = Run(r);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ctx_.logon().AdminMode);
    EXPECT_EQ(ctx_.logon().CurrentUserPasswd, "web-pw");  // through the view of its own row
    EXPECT_TRUE(dm_.CompanyTable().IsActive());
    // RW on company opens it writable, R on orders opens it read-only, and entries without any
    // right stays closed.
    EXPECT_FALSE(dm_.CompanyTable().IsReadOnly());
    EXPECT_TRUE(dm_.OrderTable().IsActive());
    EXPECT_TRUE(dm_.OrderTable().IsReadOnly());
    EXPECT_FALSE(dm_.EntriesTable().IsActive());
    EXPECT_TRUE(Logged("INGEN TILGANG TIL entries"));
    EXPECT_FALSE(Logged("SQLERROR")) << "every look-up is filled";
    EXPECT_FALSE(Logged("FEIL")) << "nothing failed";
    EXPECT_TRUE(prompter_->messages().empty());
    // The log-on does not expose the passwd column in the users table to this account.
    EXPECT_EQ(dm_.UsersTable().FieldByName("passwd"), nullptr);
    // A statement the account may not run says so in the user's words.
    const Status refused = dm_.connection().Exec("UPDATE orders SET ordernumber = 1");
    // The server's refusal comes back as a message in the user's language, naming the table.
    EXPECT_EQ(refused.error().text, "Du har ikke tilgang til orders");
    // Its own ini text goes to its own row, through the view.
    EXPECT_TRUE(dm_.UpDateIniFiles());
    // Scalar renders a NULL column as the text "NULL", so this checks that the ini text was
    // written.
    EXPECT_NE(Scalar("SELECT inifile FROM users WHERE username='" + sqlName + "'"), "NULL");
    // The session is closed before its account is dropped.
    dm_.connection().Disconnect();
    Exec("DROP USER '" + sqlName + "'@'localhost'");
}

TEST_F(ConnectSequenceTest, ConnectsByHostAndPortToo) {
    LogonRequest r = Request();
    // A host:port server is accepted, and CurrentServer keeps it as typed.
    r.serverName = QString("127.0.0.1:%1").arg(db_.server().port);
    ASSERT_TRUE(Run(r));
    EXPECT_EQ(ctx_.logon().ConnectState, 1);
    EXPECT_EQ(ctx_.logon().CurrentServer, r.serverName);
}

// "SSL" in section VARLOKKEN_SQL: over TCP only a server with TLS and a certificate that
// verifies is used; the run's server offers none, so the log-on stops with the reason. Its
// socket needs none.
TEST_F(ConnectSequenceTest, WithSslSetATcpServerWithoutTlsIsRefused) {
    ctx_.config().WriteKey("VARLOKKEN_SQL", "SSL", "1");
    ctx_.config().WriteKey("VARLOKKEN_SQL", "SSL_CA", "/etc/varlokken/ca.pem");
    LogonRequest r = Request();
    r.serverName = QString("127.0.0.1:%1").arg(db_.server().port);
    EXPECT_FALSE(Run(r));
    // messageHeads holds only the first line; the full message carries the TLS reason after a
    // newline.
    EXPECT_EQ(prompter_->messageHeads(),
              std::vector<QString>{"FEIL: Kan ikke koble til " + r.serverName});
    EXPECT_TRUE(prompter_->messages().at(0).contains(
        "\nKan ikke koble til databasen: serveren tilbyr ikke kryptert forbindelse (TLS), som "
        "oppsettet krever"))
        << prompter_->messages().at(0).toStdString();
    EXPECT_EQ(ctx_.logon().ConnectState, -1);

    // Events are cleared so the empty-message check covers only the socket run, which the SSL
    // setting does not stop.
    prompter_->ClearEvents();
    r.serverName = Socket();
    EXPECT_TRUE(Run(r));
    EXPECT_EQ(ctx_.logon().ConnectState, 1);
    EXPECT_TRUE(prompter_->messages().empty());
}

// Several servers: the log-on takes the first that answers, says which in the log, and keeps
// the list as typed (the saved log-on and the next log-on use all of them).
TEST_F(ConnectSequenceTest, AListOfServersLogsOnToTheFirstThatAnswers) {
    LogonRequest r = Request();
    // An unknown name, a closed port and then the socket, with stray spaces. The log-on keeps the
    // trimmed list, while the connection reports the socket it actually used.
    r.serverName = " ingen-slik-server.invalid, 127.0.0.1:1 ," + Socket();
    ASSERT_TRUE(Run(r));
    EXPECT_EQ(ctx_.logon().ConnectState, 1);
    EXPECT_EQ(ctx_.logon().CurrentServer, r.serverName.trimmed());
    EXPECT_EQ(dm_.connection().CurrentServer(), Socket());
    EXPECT_TRUE(Logged("DB: koblet til databaseserveren " + Socket()));
}

TEST_F(ConnectSequenceTest, ConnectFailuresAreShownAndLeaveTheProgramWithoutData) {
    struct Case {
        const char* what;
        QString server;
        QString password;
    };
    const Case cases[] = {
        {"wrong password", Socket(), "feil-passord"},
        {"unknown server", "ingen-slik-server.invalid", Password()},
        {"nothing listens", "127.0.0.1:1", Password()},
    };
    // Events are cleared in each case, so each case's messages stand alone. Every failure must
    // leave the state disconnected and not in a log-on.
    for (const Case& c : cases) {
        prompter_->ClearEvents();
        LogonRequest r = Request();
        r.serverName = c.server;
        r.password = c.password;
        EXPECT_FALSE(Run(r)) << c.what;
        // The message, then the connection's reason on the next line.
        EXPECT_EQ(prompter_->messageHeads(),
                  std::vector<QString>{"FEIL: Kan ikke koble til " + c.server})
            << c.what;
        EXPECT_TRUE(prompter_->messages().at(0).contains("\nKan ikke koble til databasen: "))
            << c.what;
        EXPECT_TRUE(Logged("DB: Kan ikke koble til " + c.server)) << c.what;
        EXPECT_EQ(ctx_.logon().ConnectState, -1) << c.what;
        EXPECT_FALSE(ctx_.logon().LogonInProgress) << c.what;
        EXPECT_FALSE(dm_.connection().IsConnected()) << c.what;
    }
    EXPECT_FALSE(Logged("Innlogging ferdig"));
    // "Koble til database" afterwards connects over the same connection.
    EXPECT_TRUE(Run(Request()));
    EXPECT_EQ(ctx_.logon().ConnectState, 1);
}

TEST_F(ConnectSequenceTest, MissingDatabaseIsCreatedWhenTheUserSaysYes) {
    const QString name = Schema() + "_ny";
    Exec("DROP DATABASE IF EXISTS `" + name + "`");
    LogonRequest r = Request();
    r.database = name;
    prompter_->Yes();
    ASSERT_TRUE(Run(r));
    ASSERT_EQ(prompter_->events().size(), 1u);
    // The prompt names the database and server, and its default answer is No.
    EXPECT_EQ(prompter_->events()[0].text,
              "Databasen " + name + " finnes ikke på " + Socket() + ". Opprette den?");
    EXPECT_FALSE(prompter_->events()[0].defaultYes);
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema='" + name + "'"),
        "26");  // the tables, the numbering table and the view own_user
    EXPECT_TRUE(dm_.CompanyTable().IsActive());
    EXPECT_TRUE(Logged("Innlogging ferdig"));
    // The tables are closed and the session ended before the database they use is dropped.
    dm_.CloseAll();
    dm_.connection().Disconnect();
    Exec("DROP DATABASE IF EXISTS `" + name + "`");
}

TEST_F(ConnectSequenceTest, MissingDatabaseDeclinedConnectsNothing) {
    LogonRequest r = Request();
    r.database = Schema() + "_finnes_ikke";
    prompter_->No();
    // Declining shows nothing and creates no schema; the refusal is only logged.
    EXPECT_FALSE(Run(r));
    EXPECT_TRUE(prompter_->messages().empty());
    EXPECT_EQ(ctx_.logon().ConnectState, -1);
    EXPECT_TRUE(Logged("DB: Databasen " + r.database + " finnes ikke på " + Socket()));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name='" +
                     r.database + "'"),
              "0");
}

TEST_F(ConnectSequenceTest, EmptyDatabaseGetsItsTablesWhenTheUserSaysYes) {
    const QString name = Schema() + "_tom";
    Exec("CREATE DATABASE `" + name + "`");
    LogonRequest r = Request();
    r.database = name;
    prompter_->Yes();
    ASSERT_TRUE(Run(r));
    EXPECT_EQ(prompter_->events().at(0).text,
              "Databasen " + name + " på " + Socket() + " har ingen tabeller. Opprette tabellene?");
    EXPECT_TRUE(dm_.InvoiceTable().IsActive());
    dm_.CloseAll();
    dm_.connection().Disconnect();
    Exec("DROP DATABASE IF EXISTS `" + name + "`");
}

TEST_F(ConnectSequenceTest, GarbageRightsStringOpensNothingAndGoesOn) {
    // A rights text that cannot be read grants nothing: not administrator mode, yet the log-on
    // completes, keeps the text as stored, and logs every listed table as closed.
    AddUserRow("søppel;;==RWX=;;;users=Q;company");
    ASSERT_TRUE(Run(Request()));
    EXPECT_FALSE(ctx_.logon().AdminMode);
    EXPECT_EQ(ctx_.logon().ConnectState, 1);
    EXPECT_EQ(ctx_.logon().UserRights, "søppel;;==RWX=;;;users=Q;company");
    for (const char* key : {"users", "company", "orders", "invoice", "calendar"}) {
        EXPECT_FALSE(dm_.TableByKey(key).IsActive()) << key;
        EXPECT_TRUE(Logged(QString("INGEN TILGANG TIL ") + key)) << key;
    }
    EXPECT_TRUE(Logged("Innlogging ferdig"));
    EXPECT_TRUE(prompter_->messages().empty());
}

TEST_F(ConnectSequenceTest, EveryTableSwitchedOffStaysClosed) {
    const auto& entries = CatalogueEntries();
    // Every catalogue entry below kCatalogueUnknown is switched off, so the log-on prepares each
    // one, opens none, and logs no "Åpner tabellen" line.
    for (int i = 0; i < kCatalogueUnknown; ++i)
        dm_.SetTableSwitchedOff(entries[static_cast<size_t>(i)].key, true);
    ASSERT_TRUE(Run(Request()));
    for (const char* key :
         {"users", "groups", "company", "calendar", "product", "orders", "entries", "invoice"}) {
        EXPECT_TRUE(Logged(QString("Klargjør tabellen %1 (LES/SKRIV), valgt ikke åpnes.").arg(key)))
            << key;
        EXPECT_FALSE(dm_.TableByKey(key).IsActive()) << key;
    }
    for (const char* key : {"contact", "document", "jobs", "items"}) {
        EXPECT_TRUE(
            Logged(QString("Klargjør tabellen (query) %1 (LES/SKRIV), valgt ikke åpnes.").arg(key)))
            << key;
        EXPECT_FALSE(dm_.DatasetByKey(key)->IsActive()) << key;
    }
    EXPECT_FALSE(LogMessages().join("\n").contains("Åpner tabellen"));
    EXPECT_TRUE(Logged("Innlogging ferdig"));
}

TEST_F(ConnectSequenceTest, CompanyIniFromServerSkipsAnEmptyCopy) {
    AddUserRow("users=RWDIAF;\r\ncompany=RW;\r\n", 1);
    // The company row's inifile is NULL, so loading from the server must keep the local file,
    // which is checked by the Lokal key.
    Exec("INSERT INTO company (id, companyname, inifile) VALUES (1, 'Firma', NULL)");
    ctx_.config().WriteKey("STANDARD", "Lokal", "ja");
    LogonRequest r = Request();
    r.loadIniFromServer = true;
    ASSERT_TRUE(Run(r));
    EXPECT_EQ(ctx_.config().ReadKey("STANDARD", "Lokal"), "ja");
    EXPECT_TRUE(Logged("Inifilen på serveren er tom, den lokale beholdes."));

    // Once the server copy has text, its keys are read into the config.
    Exec("UPDATE company SET inifile='[STANDARD]\r\nFraServer=ja\r\n' WHERE id=1");
    ASSERT_TRUE(Run(r));
    EXPECT_EQ(ctx_.config().ReadKey("STANDARD", "FraServer"), "ja");

    // Without "Last inifil fra server" the local file is left alone.
    ctx_.config().WriteKey("STANDARD", "FraServer", "nei");
    // With loading off, the local change to FraServer survives the log-on.
    r.loadIniFromServer = false;
    ASSERT_TRUE(Run(r));
    EXPECT_EQ(ctx_.config().ReadKey("STANDARD", "FraServer"), "nei");
}

TEST_F(ConnectSequenceTest, RememberedLogOnIsSavedFromTheDialogPath) {
    LogonRequest r = Request();
    r.remember = true;
    ConnectSequence sequence(dm_);
    // The dialog path with remember saves the user, the server, the database and a password that
    // is not stored as typed.
    ASSERT_TRUE(sequence.RunFromDialog(r));
    EXPECT_EQ(ctx_.config().ReadKey("VARLOKKEN_SQL", "Username"), User());
    EXPECT_NE(ctx_.config().ReadKey("VARLOKKEN_SQL", "Password"), Password());
    EXPECT_EQ(ctx_.config().ReadKey("VARLOKKEN_SQL", "Servername"), Socket());
    EXPECT_EQ(ctx_.config().ReadKey("VARLOKKEN_SQL", "Database"), Schema());

    // The saved log-on is what autologon uses.
    dm_.CloseAll();
    // After CloseAll, the saved values alone log on again.
    ASSERT_TRUE(sequence.RunSaved());
    EXPECT_EQ(ctx_.logon().ConnectState, 1);
}

TEST_F(ConnectSequenceTest, AutologonWithAWrongSavedPasswordShowsTheFailure) {
    ctx_.config().WriteKey("VARLOKKEN_SQL", "Username", User());
    // A saved log-on with the wrong password fails, shows one message naming the socket, and ends
    // with ConnectState -1.
    ctx_.config().WriteKey("VARLOKKEN_SQL", "Password", "zfeil");
    ctx_.config().WriteKey("VARLOKKEN_SQL", "Servername", Socket());
    ctx_.config().WriteKey("VARLOKKEN_SQL", "Database", Schema());
    ConnectSequence sequence(dm_);
    EXPECT_FALSE(sequence.RunSaved());
    EXPECT_EQ(prompter_->messageHeads(),
              std::vector<QString>{"FEIL: Kan ikke koble til " + Socket()});
    EXPECT_EQ(ctx_.logon().ConnectState, -1);
}

// A private server of the test's own, stopped while the log-on opens its tables.
TEST_F(ConnectSequenceTest, ServerThatStopsDuringLogOnIsReported) {
    QTemporaryDir dir(QDir::tempPath() + "/vlstop-XXXXXX");
    // A private server in a temporary folder writes to the test's log. The operating-system user
    // logs on, and the Yes answer lets the sequence create the database.
    LocalServer server(dir.path() + "/mysql", [this](const QString& t) { ctx_.log().WriteLog(t); });
    const Status started = server.Start();
    ASSERT_TRUE(started) << started.error().text.toStdString();
    LogonRequest r;
    r.userName = LocalServer::OsUser();
    r.serverName = server.SocketPath();
    r.database = "vlstop";
    prompter_->Yes();  // create the database
    bool stopped = false;
    QString error;
    // The hook stops the server once, at the first "Henter tabeller ..." text; the stopped flag
    // keeps it from acting again.
    onText_ = [&](const QString& t) {
        if (t != "Henter tabeller ..." || stopped) return;
        const Status stop = server.Stop();
        stopped = stop.ok();
        error = stop.error().text;
    };
    EXPECT_FALSE(Run(r));
    EXPECT_TRUE(stopped) << error.toStdString();
    EXPECT_EQ(ctx_.logon().ConnectState, -1);
    EXPECT_FALSE(ctx_.logon().LogonInProgress);
    EXPECT_EQ(prompter_->messageHeads(),
              std::vector<QString>{"FEIL: Forbindelsen til " + server.SocketPath() +
                                   " ble brutt under påloggingen."});
    // The full message is longer than its head, so a reason follows.
    EXPECT_GT(prompter_->messages().at(0).size(), prompter_->messageHeads().at(0).size());
    // The failed open of invoice is logged, and the sequence still writes its closing line.
    EXPECT_TRUE(Logged("FEIL: kan ikke åpne tabellen vlstop.invoice"));
    EXPECT_TRUE(Logged("Innlogging ferdig"));
    // The server is stopped again with its result ignored, so that it is down even when the hook
    // never ran.
    static_cast<void>(server.Stop());
}

}  // namespace
