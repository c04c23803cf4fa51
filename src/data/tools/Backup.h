#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "frame/Result.h"

namespace db {
class Connection;
}

namespace sqltools {

// What a backup wrote, or why it failed.
struct BackupReport {
    bool ok = false;
    QString error;  // why it failed; empty when ok
    int tables = 0;
    qint64 rows = 0;
    QStringList views;
    QStringList missingTables;  // catalogue tables the database does not have
    QStringList accounts;
    QStringList skippedAccounts;  // accounts (or the account list) the connection may not read
};

// The tables of a full backup: the 24 catalogue tables the database has, in catalogue
// order, then any further tables of the schema by name.
// The catalogue tables it lacks are added to `missing` (when given).
frame::Result<QStringList> FullBackupTables(db::Connection& db, QStringList* missing = nullptr);

// "BASE TABLE" or "VIEW" for a table of the connected schema, "" when there is none.
frame::Result<QString> TableKind(db::Connection& db, const QString& name);

// The whole connected database as a script at `path`: the database itself, every table
// with its rows, the views and the accounts that hold grants on it, all read in one
// consistent snapshot, then the closing comment (table row counts and SHA-256). Written to a
// new file of random name beside it, readable by this user only (mode 0600, which the backup
// keeps), and renamed over `path` only when complete; on failure `path` is untouched.
BackupReport WriteFullBackup(db::Connection& db, const QString& path);

// One table (or view) with its rows, without a header comment, the same way (in one
// snapshot, with the closing comment). A name that is
// not a table of the connected schema fails without a file.
BackupReport WriteTableBackup(db::Connection& db, const QString& table, const QString& path);

}  // namespace sqltools
