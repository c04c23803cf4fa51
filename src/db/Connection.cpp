#include "db/Connection.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

using namespace frame;

namespace db {

namespace {

// Errors after which the session is gone and must be opened again.
bool IsConnectionLost(unsigned errnum) {
    switch (errnum) {
        case CR_SERVER_GONE_ERROR:
        case CR_SERVER_LOST:
        case CR_SERVER_LOST_EXTENDED:
        case ER_CONNECTION_KILLED:
        case ER_SERVER_SHUTDOWN:
        case 4031:  // ER_CLIENT_INTERACTION_TIMEOUT (newer servers)
            return true;
        default:
            return false;
    }
}

const char* kLostPrefix = "Forbindelsen til databasen ble brutt: ";

// What a refused TLS set-up means for the user.
QString TlsFailureText(const ConnectParams& params, const QString& clientText) {
    if (clientText.contains(QLatin1String("does not support")))
        return QStringLiteral(
                   "Kan ikke koble til databasen: serveren tilbyr ikke kryptert forbindelse "
                   "(TLS), som oppsettet krever (%1)")
            .arg(clientText);
    const QString authority = params.tlsCa.isEmpty()
                                  ? QStringLiteral("systemets sertifikatutstedere")
                                  : QStringLiteral("sertifikatutstederen i ") + params.tlsCa;
    return QStringLiteral(
               "Kan ikke koble til databasen: serverens sertifikat kan ikke bekreftes mot %1, "
               "og forbindelsen brukes ikke (%2)")
        .arg(authority, clientText);
}

// What a Galera node answers while it is outside the cluster's majority (ER_UNKNOWN_COM_ERROR).
constexpr unsigned kNodeNotReady = 1047;
const char* kNodeNotReadyText =
    "Databaseserveren er skilt fra flertallet i databaseklyngen og tar ikke imot endringer; "
    "ingenting ble lagret. Prøv igjen når klyngen er samlet.";

// The value column of a SHOW statement's first row ("" when there is none or it fails).
QByteArray Answer(MYSQL* m, const char* show) {
    QByteArray value;
    if (mysql_real_query(m, show, static_cast<unsigned long>(qstrlen(show))) != 0) return value;
    if (MYSQL_RES* r = mysql_store_result(m)) {
        if (MYSQL_ROW row = mysql_fetch_row(r); row && mysql_num_fields(r) > 1 && row[1])
            value = row[1];
        mysql_free_result(r);
    }
    return value;
}

QString EndpointText(const ServerEndpoint& e) {
    const bool local = e.server.isEmpty() || e.server == QLatin1String("localhost");
    if (local && !e.socket.isEmpty()) return e.socket;
    const QString host = local ? QStringLiteral("localhost") : e.server;
    return e.port ? host + QLatin1Char(':') + QString::number(e.port) : host;
}

// The escaping of mysql_real_escape_string for utf8mb4, for texts quoted while no session
// is open (the result is the same for every ASCII-compatible character set).
QByteArray EscapeOffline(const QByteArray& in) {
    QByteArray out;
    out.reserve(in.size() + 8);
    for (char c : in) {
        switch (c) {
            case '\0':
                out += "\\0";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                out += "\\'";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\032':
                out += "\\Z";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() {
    FinishPendingRead();
    CloseHandle();
}

void Connection::FinishPendingRead() {
    if (!pendingRead_) return;
    auto finish = std::move(pendingRead_);
    pendingRead_ = nullptr;
    finish();
}

Status Connection::Connect(const ConnectParams& params) {
    FinishPendingRead();
    CloseHandle();
    params_ = params;
    inTransaction_ = false;
    transactionLost_ = false;
    wanted_ = false;
    server_ = 0;
    serverLost_ = false;
    wanted_ = Open();
    return Outcome(wanted_);
}

Status Connection::Outcome(bool ok) const {
    if (ok) return {};
    return LastFailure();
}

void Connection::Disconnect() {
    FinishPendingRead();
    CloseHandle();
    wanted_ = false;
    inTransaction_ = false;
    transactionLost_ = false;
}

std::vector<ServerEndpoint> Connection::Servers() const {
    std::vector<ServerEndpoint> all{{params_.server, params_.port, params_.socket}};
    all.insert(all.end(), params_.alternatives.begin(), params_.alternatives.end());
    return all;
}

QString Connection::CurrentServer() const {
    const std::vector<ServerEndpoint> all = Servers();
    return EndpointText(all[server_ % all.size()]);
}

bool Connection::Open() {
    const std::vector<ServerEndpoint> all = Servers();
    const size_t before = server_ % all.size();
    // After a lost session the server that lost it is tried last.
    const size_t start = serverLost_ ? (before + 1) % all.size() : before;
    const bool reopening = wanted_;
    QStringList failures;
    unsigned lastErrno = 0;
    for (size_t k = 0; k < all.size(); ++k) {
        const size_t i = (start + k) % all.size();
        if (!OpenOn(all[i])) {
            failures << (all.size() > 1 ? EndpointText(all[i]) + QStringLiteral(": ") : QString()) +
                            lastError_;
            lastErrno = lastErrno_;
            continue;
        }
        server_ = i;
        serverLost_ = false;
        if (reopening && i != before && serverChanged_) serverChanged_(CurrentServer());
        return true;
    }
    SetError(failures.join(QStringLiteral("; ")), lastErrno);
    return false;
}

bool Connection::OpenOn(const ServerEndpoint& at) {
    MYSQL* m = mysql_init(nullptr);
    if (!m) {
        SetError(QStringLiteral("Kan ikke koble til databasen: tom for minne"));
        return false;
    }
    unsigned timeout = 10;
    mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const bool local = at.server.isEmpty() || at.server == QLatin1String("localhost");
    const bool socket = local && !at.socket.isEmpty();
    unsigned protocol = socket ? MYSQL_PROTOCOL_SOCKET : MYSQL_PROTOCOL_TCP;
    if (socket || !local) mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
    const QByteArray tlsCa = QFile::encodeName(params_.tlsCa);
    if (!socket) {
        if (params_.requireTls) {
            my_bool on = 1;
            mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &on);
            mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
            if (!tlsCa.isEmpty()) mysql_optionsv(m, MYSQL_OPT_SSL_CA, tlsCa.constData());
        } else {
            // TLS whenever the server offers it; a server without it is reached as before.
            mysql_ssl_set(m, nullptr, nullptr, nullptr, nullptr, nullptr);
        }
    }

    const QByteArray host = socket  ? QByteArray("localhost")
                            : local ? QByteArray("127.0.0.1")
                                    : at.server.toUtf8();
    const QByteArray user = params_.user.toUtf8();
    const QByteArray password = params_.password.toUtf8();
    const QByteArray database = params_.database.toUtf8();
    const QByteArray socketPath = at.socket.toUtf8();
    const unsigned port = socket ? 0 : (at.port ? at.port : 3306);
    if (!mysql_real_connect(m, host.constData(), user.constData(), password.constData(),
                            database.isEmpty() ? nullptr : database.constData(), port,
                            socket ? socketPath.constData() : nullptr,
                            CLIENT_MULTI_STATEMENTS | CLIENT_MULTI_RESULTS)) {
        const QString clientText = QString::fromUtf8(mysql_error(m));
        SetError(params_.requireTls && !socket && mysql_errno(m) == CR_SSL_CONNECTION_ERROR
                     ? TlsFailureText(params_, clientText)
                     : QStringLiteral("Kan ikke koble til databasen: ") + clientText,
                 mysql_errno(m));
        mysql_close(m);
        return false;
    }
    mysql_ = m;
    // A Galera node outside the cluster's majority answers but takes no work (its status
    // "wsrep_ready" is "OFF"); on other servers "wsrep_on" is OFF or missing. The questions
    // must not wait for the cluster (a server set to make every statement wait); servers
    // without the setting refuse it, which changes nothing.
    static const char noWait[] = "SET SESSION wsrep_sync_wait=0";
    if (mysql_real_query(m, noWait, sizeof noWait - 1) == 0) {
        if (MYSQL_RES* r = mysql_store_result(m)) mysql_free_result(r);
    }
    const bool galera = Answer(m, "SHOW VARIABLES LIKE 'wsrep_on'") == "ON";
    if (galera && Answer(m, "SHOW GLOBAL STATUS LIKE 'wsrep_ready'") != "ON") {
        SetError(QString::fromUtf8(kNodeNotReadyText), kNodeNotReady);
        CloseHandle();
        return false;
    }
    // The session waits for the cluster as the server is set to (the questions above did
    // not).
    static const char serverWait[] = "SET SESSION wsrep_sync_wait=DEFAULT";
    if (galera && mysql_real_query(m, serverWait, sizeof serverWait - 1) != 0) {
        NoteFailure();
        CloseHandle();
        return false;
    }
    // A value too long for its column must be refused, not cut: add strict mode to whatever
    // the server's own mode is. Zero dates stay allowed, as old databases and the documented
    // column defaults hold them, also on servers whose own mode forbids them. Backslashes
    // escape in literals: the quoting (also the one used while no session is open) writes
    // them, and with NO_BACKSLASH_ESCAPES a quoted "\'" would end the literal.
    static const char modeQuery[] = "SELECT @@SESSION.sql_mode";
    if (mysql_real_query(m, modeQuery, sizeof modeQuery - 1) != 0) {
        NoteFailure();
        CloseHandle();
        return false;
    }
    QStringList modes;
    if (MYSQL_RES* r = mysql_store_result(m)) {
        if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
            modes = QString::fromUtf8(row[0]).split(',', Qt::SkipEmptyParts);
        mysql_free_result(r);
    }
    modes.removeAll(QStringLiteral("NO_ZERO_DATE"));
    modes.removeAll(QStringLiteral("NO_ZERO_IN_DATE"));
    modes.removeAll(QStringLiteral("NO_BACKSLASH_ESCAPES"));
    if (!modes.contains(QStringLiteral("STRICT_TRANS_TABLES")))
        modes << QStringLiteral("STRICT_TRANS_TABLES");
    if (!Run("SET SESSION sql_mode = '" + modes.join(',').toLatin1() + "'")) {
        CloseHandle();
        return false;
    }
    NoteSuccess();
    return true;
}

void Connection::CloseHandle() {
    if (mysql_) mysql_close(mysql_);
    mysql_ = nullptr;
}

st_mysql* Connection::Acquire() {
    FinishPendingRead();
    if (transactionLost_) {
        SetError(
            QStringLiteral("Transaksjonen ble avbrutt fordi forbindelsen til databasen ble "
                           "brutt; ingen av endringene i den er lagret."));
        return nullptr;
    }
    if (mysql_) return mysql_;
    if (!wanted_) {
        SetError(QStringLiteral("Ikke koblet til databasen"));
        return nullptr;
    }
    if (!Open()) return nullptr;
    return mysql_;
}

void Connection::NoteFailure() {
    if (!mysql_) return;
    NoteError(mysql_errno(mysql_), QString::fromUtf8(mysql_error(mysql_)));
}

void Connection::NoteError(unsigned errnum, const QString& text) {
    if (IsConnectionLost(errnum)) {
        SetError(kLostPrefix + text, errnum);
        CloseHandle();
        serverLost_ = true;
        if (inTransaction_) transactionLost_ = true;
    } else if (errnum == kNodeNotReady && text.contains(QLatin1String("WSREP"))) {
        // The node left the cluster's majority: nothing it was sent is saved, and the next
        // operation is sent to the next server that is ready.
        SetError(QString::fromUtf8(kNodeNotReadyText), errnum);
        CloseHandle();
        serverLost_ = true;
        if (inTransaction_) transactionLost_ = true;
    } else {
        SetError(RefusalText(errnum, text), errnum);
    }
}

QString Connection::RefusalText(unsigned errnum, const QString& serverText) {
    // "SELECT command denied to user 'kari'@'localhost' for table `firma`.`entries`",
    // "... for column 'passwd' in table 'users'", "Access denied for user ... to database 'x'"
    static const QRegularExpression table(
        QStringLiteral("(?:for|in) table [`']?(?:[^`']*[`']?\\.[`']?)?([^`'.]+)[`']?$"));
    static const QRegularExpression column(QStringLiteral("for column '([^']+)'"));
    static const QRegularExpression database(QStringLiteral("to database '(.+)'$"));
    QString what;
    if (errnum == 1142 || errnum == 1143) {
        const QRegularExpressionMatch t = table.match(serverText);
        if (!t.hasMatch()) return serverText;
        what = t.captured(1);
        if (const QRegularExpressionMatch c = column.match(serverText); c.hasMatch())
            what += QStringLiteral(" (") + c.captured(1) + QLatin1Char(')');
    } else if (errnum == 1213) {
        // A deadlock, or on a cluster another node's commit of the same rows came first.
        return QStringLiteral(
            "En annen arbeidsstasjon endret de samme dataene samtidig, og endringen ble ikke "
            "lagret. Prøv igjen.");
    } else if (errnum == 1044) {
        const QRegularExpressionMatch d = database.match(serverText);
        if (!d.hasMatch()) return serverText;
        what = QStringLiteral("databasen ") + d.captured(1);
    } else {
        return serverText;
    }
    return QStringLiteral("Du har ikke tilgang til ") + what;
}

void Connection::NoteSuccess() {
    lastError_.clear();
    lastErrno_ = 0;
}

void Connection::SetError(const QString& text, unsigned errnum) {
    lastError_ = text;
    lastErrno_ = errnum;
}

void Connection::AfterStatement() {
    insertId_ = mysql_insert_id(mysql_);
    const my_ulonglong affected = mysql_affected_rows(mysql_);
    affectedRows_ = affected == static_cast<my_ulonglong>(-1) ? 0 : affected;
    const char* info = mysql_info(mysql_);
    if (info)
        lastInfo_ = info;
    else
        lastInfo_.clear();
}

// Sends a statement text and reads every result, stopping at the first error.
bool Connection::Run(const QByteArray& sql) {
    MYSQL* m = mysql_;
    if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) {
        NoteFailure();
        return false;
    }
    for (;;) {
        if (MYSQL_RES* r = mysql_store_result(m)) {
            mysql_free_result(r);
        } else if (mysql_field_count(m) != 0) {
            NoteFailure();
            return false;
        } else {
            AfterStatement();
        }
        const int next = mysql_next_result(m);
        if (next < 0) break;
        if (next > 0) {
            NoteFailure();
            return false;
        }
    }
    NoteSuccess();
    return true;
}

Status Connection::Exec(const QString& sql) { return ExecUtf8(sql.toUtf8()); }

Status Connection::ExecUtf8(const QByteArray& sql) {
    if (!Acquire()) return LastFailure();
    return Outcome(Run(sql));
}

QueryResult Connection::Query(const QString& sql) {
    MYSQL* m = Acquire();
    if (!m) return QueryResult::Failed(LastFailure());
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(m, text.constData(), static_cast<unsigned long>(text.size())) != 0) {
        NoteFailure();
        return QueryResult::Failed(LastFailure());
    }
    QueryResult result;
    MYSQL_RES* r = mysql_store_result(m);
    if (!r && mysql_field_count(m) != 0) {
        NoteFailure();
        return QueryResult::Failed(LastFailure());
    }
    if (r) {
        const unsigned n = mysql_num_fields(r);
        MYSQL_FIELD* fields = mysql_fetch_fields(r);
        QStringList names;
        for (unsigned i = 0; i < n; ++i)
            names << QString::fromUtf8(fields[i].name, fields[i].name_length);
        result.SetColumns(names);
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            const unsigned long* lengths = mysql_fetch_lengths(r);
            QueryResult::Row values(n);
            for (unsigned i = 0; i < n; ++i) {
                if (row[i])
                    values[i] = QString::fromUtf8(row[i], static_cast<qsizetype>(lengths[i]));
            }
            result.AddRow(std::move(values));
        }
        mysql_free_result(r);
    } else {
        AfterStatement();
    }
    // Further results of a multi-statement text are read and dropped.
    bool ok = true;
    for (int next; (next = mysql_next_result(m)) >= 0;) {
        if (next > 0) {
            NoteFailure();
            ok = false;
            break;
        }
        if (MYSQL_RES* extra = mysql_store_result(m)) mysql_free_result(extra);
    }
    if (!ok) return QueryResult::Failed(LastFailure());
    NoteSuccess();
    result.SetOk(true);
    return result;
}

QByteArray Connection::QuoteUtf8(const QByteArray& in) const {
    QByteArray out;
    AppendQuotedUtf8(out, in.constData(), in.size());
    return out;
}

void Connection::AppendQuotedUtf8(QByteArray& out, const char* data, qsizetype size) const {
    if (!mysql_) {
        out += '\'' + EscapeOffline(QByteArray::fromRawData(data, size)) + '\'';
        return;
    }
    // Escaped in place at the end of `out`: no buffer of its own for every value.
    const qsizetype at = out.size();
    out.resize(at + size * 2 + 2);
    out[at] = '\'';
    const unsigned long n = mysql_real_escape_string(mysql_, out.data() + at + 1, data,
                                                     static_cast<unsigned long>(size));
    if (n == static_cast<unsigned long>(-1)) {
        out.truncate(at);
        out += '\'' + EscapeOffline(QByteArray::fromRawData(data, size)) + '\'';
        return;
    }
    out[at + static_cast<qsizetype>(n) + 1] = '\'';
    out.truncate(at + static_cast<qsizetype>(n) + 2);
}

QString Connection::Escape(const QString& text) const {
    const QByteArray quoted = QuoteUtf8(text.toUtf8());
    return QString::fromUtf8(quoted.constData() + 1, quoted.size() - 2);
}

QString Connection::Quote(const QString& text) const {
    return QLatin1Char('\'') + Escape(text) + QLatin1Char('\'');
}

QString Connection::QuoteOrNull(const QString& text) const {
    return text.isNull() ? QStringLiteral("NULL") : Quote(text);
}

QString Connection::QuoteLike(const QString& pattern) const {
    // Backslash is LIKE's escape character: double it so that it matches itself.
    QString p = pattern;
    p.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return Quote(p);
}

QString Connection::QuoteIdentifier(const QString& name) {
    const QStringList parts = name.split(QLatin1Char('.'));
    QStringList quoted;
    for (QString part : parts) {
        part.replace(QLatin1Char('`'), QLatin1String("``"));
        quoted << QLatin1Char('`') + part + QLatin1Char('`');
    }
    return quoted.join(QLatin1Char('.'));
}

Status Connection::Begin() {
    if (inTransaction_) {
        SetError(QStringLiteral("En transaksjon er allerede startet"));
        return LastFailure();
    }
    if (auto r = Exec(QStringLiteral("START TRANSACTION")); !r) return r;
    inTransaction_ = true;
    return {};
}

Status Connection::BeginSnapshot() {
    if (inTransaction_) {
        SetError(QStringLiteral("En transaksjon er allerede startet"));
        return LastFailure();
    }
    // REPEATABLE READ for this transaction only; the snapshot is taken at once, not at the
    // first read, so every table is read as it was at this moment.
    if (auto r = Exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ; "
                                     "START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"));
        !r)
        return r;
    inTransaction_ = true;
    return {};
}

Status Connection::Commit() {
    if (transactionLost_) {
        Acquire();  // sets the message
        const QString message = lastError_;
        inTransaction_ = false;
        transactionLost_ = false;
        SetError(message);
        return LastFailure();
    }
    Status done = Exec(QStringLiteral("COMMIT"));
    inTransaction_ = false;
    transactionLost_ = false;
    return done;
}

Status Connection::Rollback() {
    if (transactionLost_) {
        // The server dropped the transaction with the session: nothing of it was kept.
        inTransaction_ = false;
        transactionLost_ = false;
        NoteSuccess();
        return {};
    }
    Status done = Exec(QStringLiteral("ROLLBACK"));
    inTransaction_ = false;
    return done;
}

long long Connection::LastMatchedRows() const {
    // "Rows matched: 1  Changed: 0  Warnings: 0"
    const qsizetype at = lastInfo_.indexOf("matched:");
    if (at < 0) return -1;
    bool ok = false;
    const long long n = lastInfo_.mid(at + 8).trimmed().split(' ').value(0).toLongLong(&ok);
    return ok ? n : -1;
}

unsigned long Connection::ThreadId() const { return mysql_ ? mysql_thread_id(mysql_) : 0; }

QString Connection::TlsCipher() const {
    const char* cipher = mysql_ ? mysql_get_ssl_cipher(mysql_) : nullptr;
    return cipher ? QString::fromLatin1(cipher) : QString();
}

QString Connection::ServerVersion() const {
    return mysql_ ? QString::fromUtf8(mysql_get_server_info(mysql_)) : QString();
}

}  // namespace db
