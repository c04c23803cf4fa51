#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

#include "db/QueryResult.h"
#include "frame/Result.h"

struct st_mysql;

namespace db {

// One database server: server "" or "localhost" with a socket is reached over the Unix
// socket; otherwise by TCP at server:port (port 0 means 3306).
struct ServerEndpoint {
    QString server;
    unsigned port = 0;
    QString socket;
};

// Where and as whom to connect: the server (as ServerEndpoint), and the servers to try after
// it, in order, when it does not answer (a cluster's other nodes).
struct ConnectParams {
    QString server;
    unsigned port = 0;
    QString socket;
    QString database;
    QString user;
    QString password;
    std::vector<ServerEndpoint> alternatives;
    // Over TCP: false uses TLS whenever the server offers it; true refuses the connection
    // unless TLS is set up and the server's certificate verifies, for the server's name,
    // against `tlsCa` (a PEM file; empty: the system's authorities). A Unix socket needs none.
    bool requireTls = false;
    QString tlsCa;
};

// The program's one database connection, on MariaDB Connector/C, with character set
// utf8mb4 and strict mode (a value that does not fit is an error, never silently cut).
// Every session is opened without NO_BACKSLASH_ESCAPES, whatever the server's own mode: the
// quoting escapes with backslashes, also while no session is open.
//
// Failures are reported through the returned Status or QueryResult, whose Error holds the
// server's text and number (also kept as LastError()/LastErrno()). When the
// server goes away, the failing operation reports "Forbindelsen til databasen ble brutt: ..."
// and the next operation connects again with the same parameters; a failed statement is
// never sent again on its own. A transaction cut by a lost connection is reported as lost at
// Commit, and every statement in between is refused, so none runs outside its transaction.
//
// With several servers (ConnectParams::alternatives) a connect takes the first that answers
// and is ready; after a lost session the next one takes the server after the lost one first,
// and the lost one last. A Galera node outside the cluster's majority counts as not ready: it
// is left like a lost server (its refusal says why), so the next operation moves on.
class Connection {
  public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    frame::Status Connect(const ConnectParams& params);
    void Disconnect();
    bool IsConnected() const { return mysql_ != nullptr; }
    const ConnectParams& Params() const { return params_; }
    // The password a reconnect uses, after the account's password was changed.
    void SetPassword(const QString& password) { params_.password = password; }

    // Statements that return no rows; one text may hold several statements separated by ";".
    // Stops at the first failing statement (the ones before it have run).
    frame::Status Exec(const QString& sql);
    // As Exec, for a statement text already in UTF-8.
    frame::Status ExecUtf8(const QByteArray& sql);
    // Rows of a statement (the first result when the text holds several statements).
    QueryResult Query(const QString& sql);

    // The SQL literal for a text: 'escaped' with the connection's own escaping. A NUL, a
    // quote, a backslash or any UTF-8 sequence reaches the server unchanged.
    QString Quote(const QString& text) const;
    // As Quote, but a null QString gives NULL.
    QString QuoteOrNull(const QString& text) const;
    // A LIKE pattern as an SQL literal: "%" and "_" stay wildcards; every other character,
    // a backslash included, matches itself.
    QString QuoteLike(const QString& pattern) const;
    // As Quote, for UTF-8 text or bytes (kept byte for byte).
    QByteArray QuoteUtf8(const QByteArray& bytes) const;
    // As QuoteUtf8, appended to `out` (for writers of many values).
    void AppendQuotedUtf8(QByteArray& out, const char* data, qsizetype size) const;
    // The text escaped for use between single quotes (no quotes added).
    QString Escape(const QString& text) const;
    // A table or column name in backquotes ("schema.table" quotes each part).
    static QString QuoteIdentifier(const QString& name);

    // The text of a server refusal the user reads: "Du har ikke tilgang til <table>" (with the
    // column, or "databasen <name>") for a statement the account's privileges do not allow;
    // any other server text as it is.
    static QString RefusalText(unsigned errnum, const QString& serverText);

    QString LastError() const { return lastError_; }
    // The last failure as an Error (text and number).
    frame::Error LastFailure() const { return frame::Error{lastError_, lastErrno_, QString()}; }
    unsigned LastErrno() const { return lastErrno_; }
    quint64 InsertId() const { return insertId_; }
    // Rows changed by the last statement (for UPDATE: rows whose values changed).
    quint64 AffectedRows() const { return affectedRows_; }
    // The server's "Rows matched: ..." text of the last UPDATE (empty for other statements).
    QString LastInfo() const { return QString::fromUtf8(lastInfo_); }
    // Rows an UPDATE found (changed or not), -1 when the server did not say.
    long long LastMatchedRows() const;

    frame::Status Begin();
    // A read-only transaction at REPEATABLE READ whose consistent snapshot of every InnoDB
    // table is taken at once: reads see the database as it was then, without blocking writers.
    frame::Status BeginSnapshot();
    frame::Status Commit();
    frame::Status Rollback();
    bool InTransaction() const { return inTransaction_; }

    // The server the session is on, or was last on: "host", "host:port" or a socket path.
    QString CurrentServer() const;
    // Called with CurrentServer() after a session was opened again on another server than
    // the one before (a cluster node took over).
    void SetServerChangedHandler(std::function<void(const QString&)> handler) {
        serverChanged_ = std::move(handler);
    }

    // The server's id of this session (for KILL and diagnostics), 0 when not connected.
    unsigned long ThreadId() const;
    QString ServerVersion() const;
    // The TLS cipher of the session ("" when it is not encrypted or there is none).
    QString TlsCipher() const;

    // For the dataset layer: the native handle after making sure a session exists
    // (reconnecting after a loss), nullptr with LastError() set when there is none.
    st_mysql* Acquire();
    // For the dataset layer: record the native handle's error after a failed call.
    void NoteFailure();
    void NoteError(unsigned errnum, const QString& text);
    void NoteSuccess();
    void SetError(const QString& text, unsigned errnum = 0);
    // For the dataset layer: a result whose rows are still being read. It is read to the
    // end before the connection is used for anything else.
    void SetPendingRead(std::function<void()> finish) { pendingRead_ = std::move(finish); }
    void ClearPendingRead() { pendingRead_ = nullptr; }

  private:
    bool Open();
    bool OpenOn(const ServerEndpoint& at);
    std::vector<ServerEndpoint> Servers() const;
    frame::Status Outcome(bool ok) const;
    void CloseHandle();
    bool Run(const QByteArray& sql);
    void AfterStatement();
    void FinishPendingRead();

    st_mysql* mysql_ = nullptr;
    ConnectParams params_;
    bool wanted_ = false;  // Connect succeeded once and no Disconnect since: reconnect on loss
    bool inTransaction_ = false;
    bool transactionLost_ = false;
    size_t server_ = 0;        // index in Servers() of the session's server
    bool serverLost_ = false;  // the session on server_ was lost: try the next one first
    std::function<void(const QString&)> serverChanged_;
    QString lastError_;
    unsigned lastErrno_ = 0;
    quint64 insertId_ = 0;
    quint64 affectedRows_ = 0;
    QByteArray lastInfo_;
    std::function<void()> pendingRead_;
};

}  // namespace db
