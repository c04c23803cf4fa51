#pragma once
// Backup files as a full disk, an interrupted copy or an older version leave them, and the
// other databases a restore test makes on the server.
#include <sys/resource.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <map>

#include "SampleRows.h"
#include "data/tools/BackupClosing.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace sqltools;

namespace backupfiles {

// Makes writing a file fail once it grows past `bytes` (also for root), for the scope.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

inline QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// Where the closing comment begins.
inline qsizetype ClosingAt(const QByteArray& script) {
    return script.lastIndexOf("\n-- Varlokken SQL: sikkerhetskopien er hel\n") + 1;
}

// The script as a version without the closing comment wrote it.
inline QByteArray AsOlderVersion(const QByteArray& script) {
    QByteArray older = script.left(ClosingAt(script));
    older.replace(sqltools::kSessionStart, sqltools::kOlderSessionStart);
    return older;
}

// A database of the test server that is dropped when the test ends, and what it holds.
class OtherDatabase {
  public:
    OtherDatabase(Connection& db, const QString& name) : db_(db), name_(name) { Drop(); }
    ~OtherDatabase() { Drop(); }
    OtherDatabase(const OtherDatabase&) = delete;
    OtherDatabase& operator=(const OtherDatabase&) = delete;

    const QString& Name() const { return name_; }
    bool Exists() {
        return db_.Query("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = " +
                         db_.Quote(name_))
                   .Scalar() == "1";
    }
    // SampleRows' state of every table, read through a session of its own.
    std::map<QString, sampletest::TableState> State() {
        ConnectParams p = db_.Params();
        p.database = name_;
        Connection other;
        if (!other.Connect(p)) return {};
        return sampletest::SchemaState(other);
    }

  private:
    void Drop() {
        static_cast<void>(
            db_.Exec("DROP DATABASE IF EXISTS " + Connection::QuoteIdentifier(name_)));
    }
    Connection& db_;
    QString name_;
};

// The scratch databases a restore into `target` may leave; none should be left.
inline QString ScratchDatabases(Connection& db, const QString& target) {
    return db
        .Query(
            "SELECT IFNULL(GROUP_CONCAT(SCHEMA_NAME), '') FROM information_schema.SCHEMATA "
            "WHERE SCHEMA_NAME IN (" +
            db.Quote("vlrestore_" + target) + ", " + db.Quote("vlrestore_old_" + target) + ", " +
            db.Quote("vltest_" + target) + ", " + db.Quote("vltest_old_" + target) + ")")
        .Scalar();
}

}  // namespace backupfiles
