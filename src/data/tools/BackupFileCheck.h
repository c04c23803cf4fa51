#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

#include "data/tools/BackupClosing.h"

namespace sqltools {

// Bytes of a file done so far and in all, while it is read.
using ByteProgress = std::function<void(qint64 done, qint64 total)>;

// What a backup file holds and whether it is whole.
struct BackupFileCheck {
    enum class Verdict {
        Whole,       // the closing comment is there, the SHA-256 and every row count agree
        Older,       // a backup of an older version (no closing comment) that ends as it should
        Damaged,     // cut, changed, or without the closing comment it must have
        NotABackup,  // an SQL script, but not one of our backups
        Unreadable,  // the file cannot be read
    };
    Verdict verdict = Verdict::Unreadable;
    QString problem;  // why it is not Whole or Older
    QString schema;   // the database the backup came from; "" when the file does not say
    bool wholeDatabase = false;
    QList<TableRows> tables;  // as counted in the file, in its order
    qint64 bytes = 0;         // the file's size
    qint64 contentBytes = 0;  // the bytes before the closing comment (all when there is none)
    QByteArray sha256;        // hex, from the closing comment

    bool Restorable() const { return verdict == Verdict::Whole || verdict == Verdict::Older; }
    qint64 Rows() const { return RowsOf(tables); }
    // One line: what the file is ("hel sikkerhetskopi av databasen x: 24 tabeller, ...").
    QString Summary() const;
};

// Whether the file begins or ends as one of our backups do (its first and last bytes only):
// such a file is restored, any other SQL file is run as a script.
bool LooksLikeBackup(const QString& path);

// Reads the whole file once: the SHA-256 of everything before the closing comment and the
// rows of every table, compared with what the closing comment says.
BackupFileCheck CheckBackupFile(const QString& path, const ByteProgress& progress = {});

}  // namespace sqltools
