#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace sqltools {

// How a backup script opens its own session. A script with a closing comment begins its
// session with kSessionStart; scripts of older versions (no closing comment) with
// kOlderSessionStart. Either may follow a header of comment lines.
inline constexpr char kSessionStart[] = "SET NAMES utf8mb4;\nSET @varlokken_backup_format = 2, ";
inline constexpr char kOlderSessionStart[] = "SET NAMES utf8mb4;\nSET @varlokken_sql_mode = ";
// The last statement of every backup script: the session settings put back.
inline constexpr char kSessionEnd[] =
    "SET SESSION sql_mode = @varlokken_sql_mode, SESSION time_zone = @varlokken_time_zone,"
    " SESSION foreign_key_checks = @varlokken_foreign_key_checks,"
    " SESSION unique_checks = @varlokken_unique_checks;\n";

struct TableRows {
    QString table;
    qint64 rows = 0;
    bool operator==(const TableRows&) const = default;
};
qint64 RowsOf(const QList<TableRows>& tables);

// The comment lines that end a backup script: the database it came from, whether it is the
// whole database or one table, every table with its row count, and the SHA-256 of every
// byte before the comment. Only comments, so the script runs unchanged anywhere.
//
//   -- Varlokken SQL: sikkerhetskopien er hel
//   -- database: varlokken
//   -- innhold: hele databasen            (or: én tabell)
//   -- tabell: company 20000
//   -- SHA-256: <64 hex digits>
struct BackupClosing {
    QString schema;
    bool wholeDatabase = true;
    QList<TableRows> tables;
    QByteArray sha256;  // hex

    // The comment, beginning with its first line and ending with a line feed.
    QByteArray Text() const;
    // The closing comment at the end of `tail` (the last bytes of a file), and where in
    // `tail` its first line begins; nothing when the tail does not end with a whole one.
    static std::optional<BackupClosing> Parse(const QByteArray& tail, qsizetype* start);
};

}  // namespace sqltools
