#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace admin {

// The backup and restore subcommands' own options: "--name value" or "--name=value",
// each of the allowed names at most once, and the `flags` (no value; stored as "1").
// Fails for anything else.
frame::Result<QMap<QString, QString>> ParseSubcommandOptions(const QStringList& arguments,
                                                             const QStringList& allowed,
                                                             const QStringList& flags = {});

}  // namespace admin
