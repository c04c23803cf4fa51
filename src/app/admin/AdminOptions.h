#pragma once

#include <QString>
#include <QStringList>

#include "db/Connection.h"
#include "frame/Result.h"

namespace admin {

// The command line of varlokken-admin: options shared by every subcommand,
// the subcommand and what follows it.
struct AdminOptions {
    db::ConnectParams server;  // database stays empty; see database below
    QString database = "varlokken";
    bool databaseGiven = false;  // --database was on the command line
    QString command;
    QStringList arguments;  // after the subcommand, for the subcommand to read
    bool help = false;
};

// Reads "--name value" and "--name=value" options before and after the
// subcommand. Fails for an unknown option, a missing value, a bad port or a
// database name that is not a plain name.
frame::Result<AdminOptions> ParseAdminOptions(const QStringList& args);

// A database name the tool accepts: letters, digits, "_", "$" and "-", at most 64.
bool IsPlainDatabaseName(const QString& name);

// The text of --help for the shared options.
QString AdminOptionsHelp();

}  // namespace admin
