/*
 * Runs the log-on over the data module's connection. RunFromDialog and RunSaved both end in
 * Connect. Connect connects, starting the workstation's private server when the first server entry
 * is local, and creates a missing database and its tables where allowed. It then reads the user's
 * row into the log-on values, opens the lookups and prepares every table in a fixed order.
 * Progress goes through the LogonProgress callbacks, which Connect also lends to the data module
 * for the length of the call. Ctx().logon() carries the outcome: ConnectState is 0 while running,
 * 1 when connected and -1 on failure, and LogonInProgress is cleared before Connect returns.
 */
#include "app/logon/ConnectSequence.h"

#include <QDate>

#include "app/logon/LocalServer.h"
#include "app/logon/NameAtHost.h"
#include "app/logon/SavedLogon.h"
#include "app/logon/ServerAddress.h"
#include "data/DataModule.h"
#include "data/Grants.h"
#include "data/Rights.h"
#include "data/schema/Schema.h"
#include "data/schema/Views.h"
#include "db/QueryResult.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace data;

namespace logon {

namespace {

// Only this failure of the first connect attempt, a named database the server lacks, leads on to
// CreateMissingDatabase; every other connect failure counts as Failed.
constexpr unsigned kUnknownDatabase = 1049;  // ER_BAD_DB_ERROR

// A blank or whitespace-only database field means LocalServer's default schema.
QString DatabaseOf(const LogonRequest& request) {
    const QString db = request.database.trimmed();
    return db.isEmpty() ? LocalServer::DefaultSchema() : db;
}

// A blank user name means the OS user, which is "root" whenever the program runs as root.
QString UserOf(const LogonRequest& request) {
    const QString user = request.userName.trimmed();
    return user.isEmpty() ? LocalServer::OsUser() : user;
}

void WriteLog(const QString& text) { Ctx().log().WriteLog(text); }

}  // namespace

ConnectSequence::ConnectSequence(DataModule& dm) : dm_(dm) {}

// A blank or whitespace-only server name is shown as "localhost".
QString ConnectSequence::ServerDisplayName(const QString& serverName) {
    const QString name = serverName.trimmed();
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

// Each progress callback may be empty; Text and Advance then do nothing.
void ConnectSequence::Text(const QString& text) const {
    if (progress_.text) progress_.text(text);
}

void ConnectSequence::Advance() const {
    if (progress_.advance) progress_.advance();
}

// This path advances the bar twice before Connect, and Connect adds up to five more steps on
// success.
bool ConnectSequence::RunFromDialog(LogonRequest& request) {
    LogonValues& logon = Ctx().logon();
    logon.ConnectState = 0;
    logon.LogonInProgress = true;
    Advance();

    if (progress_.showPanel) progress_.showPanel();
    // The parsed fields are written back into `request`, so that the dialog sees the user, server
    // and database actually used.
    const LogonFields fields =
        ParseNameAtHost({request.userName, request.serverName, request.database});
    request.userName = fields.userName;
    request.serverName = fields.serverName;
    request.database = fields.database;
    // The log-on, including the password, is saved before the connect attempt, so it is saved even
    // when the connection then fails.
    if (request.remember) {
        WriteSavedLogon(Ctx().config(), {request.userName, request.password, request.database,
                                         request.serverName, request.loadIniFromServer});
    }
    Text(QStringLiteral("kobler til %1@%2:%3")
             .arg(UserOf(request), ServerDisplayName(request.serverName), DatabaseOf(request)));
    Advance();
    return Connect(request);
}

// remember is set only when a user name was saved; otherwise the OS user stands in for the name
// and remember stays false.
LogonRequest SavedRequest(ConfigStore& config) {
    const SavedLogon saved = ReadSavedLogon(config);
    LogonRequest r;
    r.userName = saved.userName.isEmpty() ? LocalServer::OsUser() : saved.userName;
    r.password = saved.password;
    r.serverName = saved.serverName;
    r.database = saved.database;
    r.loadIniFromServer = saved.loadIniFromServer;
    r.remember = !saved.userName.isEmpty();
    return r;
}

// Unlike RunFromDialog, this path shows no panel or progress text before Connect and leaves the
// parsed name@host fields as they were saved.
bool ConnectSequence::RunSaved() {
    LogonValues& logon = Ctx().logon();
    logon.ConnectState = 0;
    logon.LogonInProgress = true;
    return Connect(SavedRequest(Ctx().config()));
}

bool ConnectSequence::Connect(const LogonRequest& request) {
    LogonValues& logon = Ctx().logon();
    // The state is reset here as well, so a direct call to Connect also starts from 0.
    logon.ConnectState = 0;
    logon.LogonInProgress = true;
    const QString server = ServerDisplayName(request.serverName);
    // The data module's log-on steps report through the same progress.
    dm_.SetProgress(progress_.text, progress_.advance);
    // The destructor clears the data module's callbacks on every return path, so the module keeps
    // no callbacks to the progress owner after this call.
    struct ProgressReset {
        DataModule& dm;
        ~ProgressReset() { dm.SetProgress({}, {}); }
    } reset{dm_};

    WriteLog(QStringLiteral("Kobler til databaseserver"));
    // The busy cursor stays up until Connect returns, success or failure.
    BusyCursor busy;
    const ConnectResult result = ConnectToServer(request);
    if (result != ConnectResult::Connected) {
        // Declined has already been shown to the user, so only Failed shows and logs the
        // connection's reason; both end with ConnectState -1.
        if (result == ConnectResult::Failed) {
            // The message, then the connection's reason on the next line.
            ShowError(
                dm_.connection().LastFailure().In(QStringLiteral("Kan ikke koble til ") + server));
            WriteLog(QStringLiteral("DB: Kan ikke koble til ") + server);
            if (!dm_.connection().LastError().isEmpty())
                WriteLog(QStringLiteral("DB: ") + dm_.connection().LastError());
        }
        logon.ConnectState = -1;
        logon.LogonInProgress = false;
        return false;
    }
    logon.ConnectState = 1;
    Advance();

    // ReadUser runs before OpenTables because OpenTables depends on CurrentCompanyId, which
    // ReadUser may set from the user's row.
    ReadUser(UserOf(request));
    logon.CurrentServer = server;
    logon.CurrentPassword = request.password;
    Advance();

    WriteLog(QStringLiteral("Henter oppslag"));
    dm_.OpenLookups();
    Advance();

    OpenTables(request.loadIniFromServer);
    Advance();

    // A server that went away on the way leaves the program without data: say so.
    if (!dm_.connection().IsConnected()) {
        ShowError(dm_.connection().LastFailure().In(
            QStringLiteral("Forbindelsen til %1 ble brutt under påloggingen.").arg(server)));
        WriteLog(QStringLiteral("DB: Forbindelsen til %1 ble brutt under påloggingen").arg(server));
        logon.ConnectState = -1;
    }
    logon.LogonInProgress = false;
    WriteLog(QStringLiteral("Innlogging ferdig"));
    Advance();
    // True only when nothing after the connect set the state back to -1.
    return logon.ConnectState == 1;
}

// The kind of the first parsed server entry decides between the private local server and the
// remote servers; params start with the request's user, password and database.
ConnectSequence::ConnectResult ConnectSequence::ConnectToServer(const LogonRequest& request) {
    Connection& db = dm_.connection();
    const QString database = DatabaseOf(request);
    const std::vector<ServerAddress> servers = ParseServerList(request.serverName);
    const bool local = servers.front().kind == ServerAddress::Kind::Local;
    ConnectParams params;
    params.user = UserOf(request);
    params.password = request.password;
    params.database = database;
    if (local) {
        // This LocalServer object ends with the method, but the server it starts runs detached.
        // Start returns at once when a server for that folder already runs and answers.
        LocalServer server(LocalServer::FolderOf(Ctx().config()), WriteLog);
        Text(QStringLiteral("Starter lokal databaseserver ..."));
        if (Status started = server.Start(); !started) {
            WriteLog(QStringLiteral("FEIL: lokal databaseserver: ") + started.error().text);
            db.SetError(started.error().text);
            return ConnectResult::Failed;
        }
        // For the local server, its socket parameters replace the whole parameter set; the same
        // user, password and database go into them.
        params = server.Params(params.user, params.password, database);
    } else {
        // TLS settings from the configuration apply only to remote servers.
        SetServers(servers, params);
        const DatabaseTls tls = ReadDatabaseTls(Ctx().config());
        params.requireTls = tls.required;
        params.tlsCa = tls.caFile;
    }

    // "Koble til database" connects again over the same connection and datasets.
    dm_.CloseAll();
    db.Disconnect();
    if (db.Connect(params)) {
        if (!local)
            WriteLog(QStringLiteral("DB: koblet til databaseserveren ") + db.CurrentServer());
        // With ask set, a remote database that has no tables is only filled after the user agrees.
        EnsureTables(local, true, database, ServerDisplayName(request.serverName));
        return ConnectResult::Connected;
    }
    if (db.LastErrno() != kUnknownDatabase) return ConnectResult::Failed;
    return CreateMissingDatabase(params, local, ServerDisplayName(request.serverName));
}

// A local server gets the database without asking; a remote one asks, with No as the default
// answer. The method connects without a database, creates it, disconnects and connects again with
// the database named. A failed CREATE has already been shown, so it returns Declined rather than
// Failed.
ConnectSequence::ConnectResult ConnectSequence::CreateMissingDatabase(const ConnectParams& params,
                                                                      bool local,
                                                                      const QString& server) {
    Connection& db = dm_.connection();
    const QString database = params.database;
    if (local) {
        WriteLog(QStringLiteral("Lokal databaseserver: oppretter databasen ") + database);
    } else if (!AskYesNo(QStringLiteral("Databasen %1 finnes ikke på %2. Opprette den?")
                             .arg(database, server),
                         false)) {
        WriteLog(QStringLiteral("DB: Databasen %1 finnes ikke på %2").arg(database, server));
        return ConnectResult::Declined;
    }
    ConnectParams withoutDatabase = params;
    withoutDatabase.database.clear();
    // The database is cleared because the server refuses a connection that names a database which
    // does not exist yet.
    if (!db.Connect(withoutDatabase)) return ConnectResult::Failed;
    if (!db.Exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") +
                 Connection::QuoteIdentifier(database) +
                 QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"))) {
        const QString why = db.LastError();
        ShowError(QStringLiteral("Kan ikke opprette databasen %1: %2").arg(database, why));
        WriteLog(QStringLiteral("FEIL: kan ikke opprette databasen %1: %2").arg(database, why));
        db.Disconnect();
        return ConnectResult::Declined;
    }
    WriteLog(QStringLiteral("Databasen %1 er opprettet på %2").arg(database, server));
    db.Disconnect();
    if (!db.Connect(params)) return ConnectResult::Failed;
    // ask is false: the user has just chosen to create this database, so its tables are created
    // without a second question.
    EnsureTables(local, false, database, server);
    return ConnectResult::Connected;
}

// Returns unchanged when the count query fails, returns no row or finds any table; only a database
// with zero tables is filled. A failed CreateSchema is shown and logged but does not undo the
// connection.
void ConnectSequence::EnsureTables(bool local, bool ask, const QString& database,
                                   const QString& server) {
    Connection& db = dm_.connection();
    const QueryResult r = db.Query(QStringLiteral(
        "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=DATABASE()"));
    if (!r.ok() || r.IsEmpty() || r.Text(0, 0).toInt() > 0) return;
    if (!local && ask &&
        !AskYesNo(QStringLiteral("Databasen %1 på %2 har ingen tabeller. Opprette tabellene?")
                      .arg(database, server),
                  true)) {
        WriteLog(QStringLiteral("ADVARSEL: databasen %1 på %2 har ingen tabeller")
                     .arg(database, server));
        return;
    }
    Text(QStringLiteral("Oppretter tabellene ..."));
    WriteLog(QStringLiteral("Oppretter tabellene i databasen ") + database);
    const schema::SchemaReport report = schema::CreateSchema(db);
    if (!report.ok) {
        ShowError(QStringLiteral("Kan ikke opprette tabellene i databasen %1: %2")
                      .arg(database, report.error));
        WriteLog(QStringLiteral("FEIL: kan ikke opprette tabellene i databasen %1: %2")
                     .arg(database, report.error));
    }
}

// Empty both when the view query fails, which is logged, and when the view has no row.
QString ConnectSequence::OwnPassword() {
    const QueryResult own = dm_.connection().Query(QStringLiteral("SELECT passwd FROM ") +
                                                   Connection::QuoteIdentifier(kOwnUserView));
    if (!own.ok()) {
        WriteLog(QStringLiteral("FEIL: kan ikke lese eget passord: ") + own.error().text);
        return QString();
    }
    return own.IsEmpty() ? QString() : own.Text(0, 0);
}

// The first read happens before the user's rights are known. Values come from the row matching the
// user name; without a row every id is 0 and every text empty. CurrentCompanyId is kept when the
// row's company is 0. After the rights are read, the column lists of users and groups are chosen
// for later reads.
void ConnectSequence::ReadUser(const QString& userName) {
    LogonValues& logon = Ctx().logon();
    WriteLog(QStringLiteral("Henter brukerdata"));
    Text(QStringLiteral("Henter brukerdata for ") + userName);
    Table& users = dm_.UsersTable();
    // Only an administrator's account reads the staff's secrets; each user reads their own
    // through the view.
    users.SetColumns(OpenColumns(QStringLiteral("users")));
    users.Close();
    // The table is closed: setting its filter reads nothing.
    static_cast<void>(
        users.SetFilterSql(QStringLiteral("username=") + dm_.connection().Quote(userName)));
    const Status opened = users.Open();
    const bool found = opened && !users.IsEmpty();
    // A failed open is only logged. Administrator mode is switched on only when the open succeeded
    // and no row matched the name.
    if (!opened) {
        WriteLog(QStringLiteral("FEIL: kan ikke lese brukerdata for %1: %2")
                     .arg(userName, opened.error().text));
    } else if (!found) {
        logon.AdminMode = true;
        Text(QStringLiteral("Administratormodus ..."));
    }
    if (found) users.First();
    auto text = [&](const char* column) {
        return found ? users.AsString(QLatin1String(column)) : QString();
    };
    auto number = [&](const char* column) {
        return found ? static_cast<int>(users.AsInteger(QLatin1String(column))) : 0;
    };
    logon.CurrentUserId = number("id");
    logon.CurrentGroupId = number("defaultgroup");
    logon.CurrentInitials = text("initials");
    logon.CurrentUserName = text("username");
    logon.CurrentRealName = text("realname");
    logon.CurrentDepartment = text("department");
    if (const int company = number("companyid"); company != 0) logon.CurrentCompanyId = company;
    // The password comes through the view only when a row was found; with no row it stays empty.
    logon.CurrentUserPasswd = found ? OwnPassword() : QString();
    logon.UserRights = text("parameter");
    users.Close();
    // HasAdminRight reads the UserRights just set from the row's parameter column. An
    // administrator gets an empty column list for users and groups, and everyone else gets the
    // restricted one.
    const bool administrator = HasAdminRight(logon, QStringLiteral("users"));
    users.SetColumns(administrator ? QStringList() : OpenColumns(QStringLiteral("users")));
    dm_.GroupsTable().SetColumns(administrator ? QStringList()
                                               : OpenColumns(QStringLiteral("groups")));
    // The user list then shows the users of the user's own default group (a closed table
    // only keeps the filter).
    static_cast<void>(users.SetFilterSql(QStringLiteral("defaultgroup=") +
                                         QString::number(logon.CurrentGroupId)));
}

// The order matters in three places. The company ini is applied only after ReadUser found a
// company and the request asked for it. BeforeLogonCalendar fires before the calendar table is
// prepared. The last product table choice is applied before the product table is prepared.
void ConnectSequence::OpenTables(bool loadIniFromServer) {
    WriteLog(QStringLiteral("Henter tabeller"));
    Text(QStringLiteral("Henter tabeller ..."));
    dm_.PrepareTable(dm_.UsersTable());
    dm_.PrepareTable(dm_.GroupsTable());
    dm_.PrepareTable(dm_.CompanyTable());
    if (loadIniFromServer && Ctx().logon().CurrentCompanyId != 0) dm_.ApplyCompanyIniFromServer();
    dm_.PrepareQuery(dm_.ContactQuery(), QStringLiteral("contact"));
    dm_.BeforeLogonCalendar().Fire();
    dm_.PrepareTable(dm_.CalendarTable());
    // The last product table choice is applied here, before the product table is prepared.
    dm_.ApplyLastProductTable();
    dm_.PrepareTable(dm_.ProductTable());
    dm_.PrepareTable(dm_.ProductGroupTable());
    dm_.PrepareTable(dm_.PackageTable());
    dm_.PrepareTable(dm_.ProjectTable());
    dm_.PrepareTable(dm_.SubProjectTable());
    dm_.PrepareTable(dm_.NewsTable());
    dm_.PrepareQuery(dm_.DocumentQuery(), QStringLiteral("document"));
    dm_.PrepareTable(dm_.AssetTable());
    dm_.PrepareTable(dm_.BannerTable());
    dm_.PrepareQuery(dm_.JobsQuery(), QStringLiteral("jobs"));
    dm_.PrepareQuery(dm_.ItemsQuery(), QStringLiteral("items"));
    dm_.PrepareTable(dm_.OrderTable());
    dm_.PrepareTable(dm_.AccountTable());
    // Opened by PrepareTable below, which reports a failure.
    static_cast<void>(dm_.EntriesTable().SetFilterSql(
        DataModule::EntriesYearFilter(QDate::currentDate().year())));
    dm_.PrepareTable(dm_.EntriesTable());
    dm_.PrepareTable(dm_.POTable());
    dm_.PrepareTable(dm_.OfferTable());
    dm_.PrepareTable(dm_.InvoiceTable());
}

}  // namespace logon
