#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "data/tools/BackupFileCheck.h"

namespace db {
class Connection;
}
namespace db {
struct ConnectParams;
}

namespace sqltools {

struct RestoreOptions {
    // The database to restore into; empty: the one the backup came from, or, when the file
    // does not say (a table backup of an older version), `fallbackTarget`.
    QString target;
    QString fallbackTarget;
    // Asked with the checked file (whole, or of an older version without the closing
    // comment) before anything is loaded; false stops the restore. Not set: it goes on.
    std::function<bool(const BackupFileCheck&)> accept;
    // The whole restore as bytes of the file: the check, then the load.
    ByteProgress progress;
    // A restore test: load into a scratch database ("vltest_<target>") and stop there;
    // `inspect` sees it before it is dropped. The target is never touched.
    bool testOnly = false;
    std::function<void(db::Connection& db, const QString& scratch)> inspect;
};

struct RestoreReport {
    bool ok = false;
    // Why not, ending with the database being unchanged.
    QString error;
    QString target;
    bool cancelled = false;  // `accept` said no
    BackupFileCheck check;
    int tables = 0;
    qint64 rows = 0;
    // What did not come back after the tables were swapped in (views, accounts).
    QStringList notes;
};

// Restores a backup file all or nothing: checks the file, loads every table into a scratch
// database on the same server (through sessions of its own with the account of `server`),
// and only when all of it loaded swaps the tables into the target with one RENAME TABLE;
// then the views and accounts of the file. A damaged or failing file, a lost connection or a
// killed restore leave the target exactly as it was; scratch databases of a killed restore
// are removed by the next one.
RestoreReport RestoreBackup(const db::ConnectParams& server, const QString& path,
                            const RestoreOptions& options);

}  // namespace sqltools
